// CSpecpane: the product information window, a topmost popup that fades in and out and shows one
// item's product texts, its pictures, link buttons and an enlarged view. It is also the host of
// the part attribute reader. The library itself never opens the window; a host fills it with
// SetItem and shows it.
#pragma once

#include "engine_preview.h"
#include "part_attributes.h"

#include <classlib/TemplateDialog.h>
#include <corelink/owner_drawn.h>

#include <QImage>
#include <QPoint>

#include <functional>
#include <memory>
#include <string>

namespace corelink {

struct SpecItem {
    PARTATTR attributes;         // texts 11 maker, 12 name, 13 model number, 1 series, 16..20
    std::string picture;         // the preview picture file (empty: none)
    std::string largePicture;    // the large picture and the enlarged view's (empty: none)
    std::string link;            // the item's own page; empty: the product page is built
    std::string showroomLink, campaignLink, magazineLink;
    std::string pageValue, pageNumber; // "pg" and "pn" of the product page
    QString notice;              // the scrolling notice (empty: none)
    QString powerUse, powerMade; // consumption and generation texts
    std::string model;           // the part model file the live preview draws
    bool livePreview = false;    // the engine draws the part turning
};

// Where the product page address comes from and how it went.
enum class ProductPageStatus { Ok, NoFile, ReadError };
// The product page for the item: the base address (the first 128 bytes of "Product" in the data
// folder) with maker, model number, series and name (trimmed), page value and number, each value
// escaped as EUC-JP with half-width katakana first made full-width.
ProductPageStatus ProductPageAddress(const std::string& dataFolder, const SpecItem& item,
                                     std::string& address);
// A value of the product page's query, escaped as the maker's servers read it.
std::string ProductPageValue(const std::string& utf8);

// The background picture and the size it is drawn at, by what the item shows.
struct SpecBackground {
    const char* file;
    int width;
    int height;
};
SpecBackground SpecBackgroundFor(bool hasPicture, bool hasLargePicture, bool hasNotice);

class CSpecpane : public classlib::TemplateDialog {
public:
    static constexpr int kBackground = 104, kTitle = 105, kFirstLine = 106, kLastLine = 114;
    static constexpr int kMaker = 116, kName = 121, kColour = 123, kModel = 125, kPrice = 127,
                         kSize = 129, kPowerUse = 132, kPowerMade = 134;
    static constexpr int kNotice = 118, kMakerPage = 136, kShowroom = 137, kCampaign = 138,
                         kMagazine = 139, kClose = 140, kZoom = 141, kPreview = 143,
                         kLarge = 144;
    static constexpr int kTurnTimer = 1, kFadeInTimer = 2, kFadeOutTimer = 3, kWatchTimer = 4;

    explicit CSpecpane(QWidget* parent = nullptr);
    ~CSpecpane() override;

    // 1 on success, 0 when the model's blocks cannot be opened; the window's timers stop first.
    int ReadPartAttributes(const std::string& path, PARTATTR& record);

    void SetFolders(const std::string& bitmapFolder, const std::string& dataFolder);
    void SetItem(const SpecItem& item);
    // Hide the window when the cursor moves more than 5 pixels while it fades in.
    void ArmMoveCheck(bool on) { moveCheck_ = on; }

    // Seams: the opacity call (none: the window stays opaque), the cursor, and the opener of
    // links (none: pages go to the browser, other links to the user's opener).
    void SetLayeredFunction(std::function<void(int opacity)> f) { layered_ = std::move(f); }
    void SetCursorSource(std::function<QPoint()> f) { cursor_ = std::move(f); }
    void SetLinkOpener(std::function<void(int command, const std::string&)> f) {
        opener_ = std::move(f);
    }
    // The program that draws the live preview (empty: corelink_preview beside the library).
    void SetPreviewProgram(const QString& program) { preview_.SetProgram(program); }

    // The window's controls by id (they are placed in pixels, outside the template).
    QWidget* Control(int id) const;
    QString ControlText(int id) const;

    int Opacity() const { return opacity_; }
    double Angle() const { return angle_; }
    bool Topmost() const { return topmost_; }
    CBigWin* BigWin() const { return bigWin_.get(); }
    // The engine's drawing of the part while the live preview runs.
    bool PreviewDrawing() const { return preview_.Running(); }
    const QImage& PreviewFrame() const { return preview_.Frame(); }
    int PreviewExitCode() const { return preview_.ExitCode(); }
    SpecBackground Background() const { return background_; }
    void Command(int id) { OnCommand(id); }
    void Tick(int timer) { OnTimer(timer); }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(int id) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void Fill();
    void SetText(int id, const QString& text);
    void ShowControl(int id, bool show);
    void StopTimers();
    bool LivePreview() const { return item_.livePreview && !item_.model.empty(); }
    void EndPreview();
    void Open(int command, const std::string& address);
    void OpenProductPage();
    void DropTopmost();
    void ApplyOpacity();
    QPoint Cursor() const;

    PartAttributeReader reader_;
    EnginePreview preview_;
    SpecItem item_;
    QImage picture_, large_, backgroundImage_;
    SpecBackground background_{"dtbase4.bmp", 451, 196};
    std::string bitmapFolder_, dataFolder_;
    std::unique_ptr<CBigWin> bigWin_;
    QFont noticeFont_;
    std::function<void(int)> layered_;
    std::function<QPoint()> cursor_;
    std::function<void(int, const std::string&)> opener_;
    QPoint fadeStart_;
    int opacity_ = 0;
    double angle_ = 0;
    bool moveCheck_ = false;
    bool topmost_ = true;
    bool reshowing_ = false;
};

} // namespace corelink
