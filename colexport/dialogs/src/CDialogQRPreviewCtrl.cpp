/*
 * Turns a text into a QR Code picture, shows it and saves it. Each setter stores its value and
 * calls Rebuild, which encodes the text anew and replaces the picture and its description
 * together. Painting, saving and GetImageInfo only read that result; a null picture is the shared
 * sign that there is no symbol, and the last two then return false.
 */
#include "colexport/CDialogQRPreviewCtrl.h"

#include "colexport/QrSymbolEncoder.h"

#include <tlos/acp.h>
#include <tlos/atomic_file.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <memory>

namespace colexport {

CDialogQRPreviewCtrl::CDialogQRPreviewCtrl(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDialogQRPreviewCtrl::SetLevel(int level) {
    m_level = level;
    Rebuild();
}
void CDialogQRPreviewCtrl::SetVersion(int version) {
    m_version = version;
    Rebuild();
}
void CDialogQRPreviewCtrl::SetModuleSize(int size) {
    m_moduleSize = size;
    Rebuild();
}
void CDialogQRPreviewCtrl::SetPayloadType(int type) {
    m_payloadType = type;
    Rebuild();
}
void CDialogQRPreviewCtrl::SetText(const std::string& text) {
    m_text = text;
    Rebuild();
}

// The old symbol is dropped first, so an empty text, a payload type other than 0, an oversized
// text or a failed encoding leaves no stale picture behind.
void CDialogQRPreviewCtrl::Rebuild() {
    m_symbol = QImage();
    m_info = {};
    const std::string payload = m_payloadType == 0 ? acp::Encode(m_text) : std::string();
    // A text the control cannot hold whole is refused rather than cut.
    if (!payload.empty() && payload.size() <= kMaxTextBytes) {
        const int module = m_moduleSize < 1 || m_moduleSize > 20 ? 1 : m_moduleSize;
        auto encoder = std::make_unique<QrSymbolEncoder>();
        if (encoder->Encode(m_level, m_version, true, -1, payload.data(), int(payload.size()))) {
            // Four light modules are added on each side. A symbol of 21 modules gives 29, and with
            // module size 3 a picture of 87 by 87 pixels.
            const int f = encoder->size + 8;
            QImage plain(f, f, QImage::Format_Mono);
            plain.setColor(0, qRgb(255, 255, 255));
            plain.setColor(1, qRgb(0, 0, 0));
            plain.fill(0);
            for (int y = 0; y < encoder->size; ++y)
                for (int x = 0; x < encoder->size; ++x)
                    if (encoder->IsDark(x, y))
                        plain.setPixel(x + 4, y + 4, 1);
            m_symbol = module == 1 ? plain : plain.scaled(f * module, f * module);
            // Holds the version and mask the encoder reports and the module size really used,
            // which is 1 when the one set was outside 1 to 20.
            m_info = {m_level, encoder->version, module, encoder->mask, f * module, f * module};
        }
    }
    update();
}

bool CDialogQRPreviewCtrl::GetImageInfo(QrImageInfo* info) const {
    if (m_symbol.isNull())
        return false;
    if (info)
        *info = m_info;
    return true;
}

// The file suffix picks the format, in either case of letters. The picture is encoded in memory
// first, so a failed encoding never touches an existing file.
bool CDialogQRPreviewCtrl::SaveImage(const std::string& path) const {
    if (m_symbol.isNull())
        return false;
    const QByteArray format = QFileInfo(QString::fromStdString(path)).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_symbol.save(&buffer, format.constData()))
        return false;
    return platform::WriteFileAtomic(path, bytes.toStdString());
}

void CDialogQRPreviewCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_symbol.isNull())
        return;
    // Centred in the client area, clipped to the inner area inside the margin.
    const QRect inner(margin, margin, width() - 2 * margin - 1, height() - 2 * margin - 1);
    p.setClipRect(inner);
    p.drawImage(margin + (width() - m_symbol.width()) / 2,
                margin + (height() - m_symbol.height()) / 2, m_symbol);
}

} // namespace colexport
