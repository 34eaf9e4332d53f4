// CDialogQRPreviewCtrl: shows the QR Code symbol of a text, with a quiet zone of four modules,
// and saves the picture. Every setter renders again at once, so callers set the text last.
#pragma once

#include <QImage>
#include <QWidget>

#include <string>

namespace colexport {

// The last rendering: level, version used, module size used, mask used, picture width and
// height in pixels ((modules per side + 8) x module size).
struct QrImageInfo {
    int level = 0, version = 0, moduleSize = 0, mask = 0, width = 0, height = 0;
};

class CDialogQRPreviewCtrl : public QWidget {
public:
    // Longest text encoded; a longer text gives no symbol.
    static constexpr size_t kMaxTextBytes = 1024;

    explicit CDialogQRPreviewCtrl(QWidget* parent = nullptr);

    void SetLevel(int level);
    void SetVersion(int version);
    void SetModuleSize(int size);
    void SetPayloadType(int type);
    // The text is UTF-8; the symbol carries it in the Japanese code page, as the viewer reads it.
    void SetText(const std::string& text);

    // True when a symbol exists; `info` (when given) then receives the last rendering.
    bool GetImageInfo(QrImageInfo* info) const;
    // Writes the picture in the format of the path's extension; false when nothing was written
    // (no symbol, no encoder for the extension, a failed write).
    bool SaveImage(const std::string& path) const;
    // The rendered symbol, null when there is none.
    const QImage& Symbol() const { return m_symbol; }

    int margin = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Rebuild();

    int m_level = 1;
    int m_version = 0;
    int m_moduleSize = 2;
    int m_payloadType = 0;
    std::string m_text;
    QrImageInfo m_info;
    QImage m_symbol;
};

} // namespace colexport
