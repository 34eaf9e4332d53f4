/*
 * Shows a product's details in a frameless popup that fades in, fades out once the cursor has left
 * it, and opens the product's web pages. SetItem loads the pictures and picks the background;
 * OnInitDialog builds the controls once, and Fill puts the current item into them and sizes the
 * window. showEvent starts the timers that OnTimer serves, and hideEvent stops them, so hiding the
 * window is what ends a run. Changing the topmost flag also hides and shows the window, and
 * reshowing_ keeps those events from counting as real ones. SetFolders has to come before SetItem
 * and OnInitDialog, which build bitmap paths from the folder.
 */
#include "CSpecpane.h"

#include <corelink/mdStringArray.h>

#include <tlos/msgbox.h>
#include <tlos/process.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace corelink {
namespace {

constexpr char kNoProductFile[] =
    "製品情報ページを開くことができません。\nNot found file(Product).";
constexpr char kProductReadError[] =
    "製品情報ページを開くことができません。\nRead error file(Product).";

const QColor kBackgroundColour(255, 255, 200);
const QColor kLabelColour(147, 58, 2);

// Strips ASCII blanks, tabs and line ends from both ends; a full-width blank stays. Text of blanks
// alone gives an empty string.
std::string Trimmed(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The range takes in the half-width Japanese punctuation from U+FF61 and ends with the two sound
// marks, U+FF9E and U+FF9F.
bool HalfWidthKana(QChar c) {
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
}

// An empty name or a file that can't be read gives a null image. Callers rely on that: isNull
// decides the window's width and which controls are shown.
QImage LoadImage(const std::string& file) {
    if (file.empty())
        return {};
    QImageReader reader(QString::fromStdString(file));
    return reader.read();
}

// The picture scaled to fit the area, keeping its proportions, centred in it.
void DrawFitted(QPainter& p, const QRect& area, const QImage& image) {
    if (image.isNull())
        return;
    // A 400 x 200 picture in the 148 x 141 preview becomes 148 x 74. Small pictures are enlarged
    // by the same rule.
    const QSize s = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), s);
    target.moveCenter(area.center());
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, image);
}

QString Text(const SpecItem& item, int index) {
    return QString::fromStdString(item.attributes.texts[std::size_t(index)]);
}

} // namespace

// Prepares one query value: widens the half-width katakana, leaves other characters as they are,
// then passes the result to EscapeURL.
std::string ProductPageValue(const std::string& utf8) {
    // Half-width katakana go as their full-width forms, a sound mark joined where it can be.
    const QString in = QString::fromUtf8(utf8);
    QString out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (!HalfWidthKana(in[i])) {
            out += in[i];
            continue;
        }
        if (i + 1 < in.size() && (in[i + 1].unicode() == 0xFF9E || in[i + 1].unicode() == 0xFF9F)) {
            // NFKC turns half-width KA and the voiced mark into the single character GA, so both
            // are consumed. A and the voiced mark have no joined form and give two characters;
            // then A is converted alone and the mark is handled on the next turn.
            const QString joined = in.mid(i, 2).normalized(QString::NormalizationForm_KC);
            if (joined.size() == 1) {
                out += joined;
                ++i;
                continue;
            }
        }
        // A sound mark left alone is the full-width mark, not the combining one.
        if (in[i].unicode() == 0xFF9E)
            out += QChar(0x309B);
        else if (in[i].unicode() == 0xFF9F)
            out += QChar(0x309C);
        else
            out += QString(in[i]).normalized(QString::NormalizationForm_KC);
    }
    return EscapeURL(out.toStdString());
}

// Builds the product page's address from the base address in the file "Product" and six values of
// the item. The address is written only when Ok is returned; on the other results the caller's
// string is left as it was.
ProductPageStatus ProductPageAddress(const std::string& dataFolder, const SpecItem& item,
                                     std::string& address) {
    const QString path = QString::fromStdString(dataFolder + "/Product");
    if (!QFileInfo::exists(path))
        return ProductPageStatus::NoFile;
    QFile f(path);
    // The path exists at this point, so a folder of that name or a file that won't open counts as
    // a read error, not as a missing file.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return ProductPageStatus::ReadError;
    // At most 128 bytes are used, so a longer base address would be cut. An empty file is no
    // error: the base is then empty and the address starts with "?maker=".
    QByteArray base = f.read(128);
    if (base.isEmpty() && f.error() != QFileDevice::NoError)
        return ProductPageStatus::ReadError;
    // The address ends at the first zero byte or line end.
    for (qsizetype i = 0; i < base.size(); ++i)
        if (base[i] == '\0' || base[i] == '\r' || base[i] == '\n') {
            base.truncate(i);
            break;
        }
    const auto& t = item.attributes.texts;
    // The four catalogue texts are trimmed before escaping, while the page value and page number
    // go in as they are. The base address is not escaped.
    address = base.toStdString() + "?maker=" + ProductPageValue(Trimmed(t[11])) +
              "&number=" + ProductPageValue(Trimmed(t[13])) +
              "&series=" + ProductPageValue(Trimmed(t[1])) +
              "&name=" + ProductPageValue(Trimmed(t[12])) +
              "&pg=" + ProductPageValue(item.pageValue) +
              "&pn=" + ProductPageValue(item.pageNumber);
    return ProductPageStatus::Ok;
}

// A large picture decides the width even when there is no preview picture. Without a notice the
// height is 220 - 24 = 196. The remarks start at x 460, so they lie outside the 451-pixel layout.
SpecBackground SpecBackgroundFor(bool hasPicture, bool hasLargePicture, bool hasNotice) {
    // The full width holds the large picture, the middle one the preview; the strip for the
    // notice takes the lower 24 pixels.
    if (hasLargePicture)
        return hasNotice ? SpecBackground{"dtbase1.bmp", 800, 220}
                         : SpecBackground{"dtbase1.bmp", 800, 196};
    if (hasPicture)
        return hasNotice ? SpecBackground{"dtbase2.bmp", 624, 220}
                         : SpecBackground{"dtbase5.bmp", 624, 196};
    return hasNotice ? SpecBackground{"dtbase4.bmp", 451, 220}
                     : SpecBackground{"dtbase6.bmp", 451, 196};
}

namespace {
// The 4 x 4 size is just a start value; Fill sets the real size from background_.
classlib::DialogTemplate SpecTemplate() {
    classlib::DialogTemplate t;
    t.caption = QStringLiteral("製品情報");
    t.size = QSize(4, 4);
    return t;
}

struct LabelPlace {
    int id;
    const char* text;
    int x, y;
    bool right;
};
// Labels beside their values; 130 names the size.
constexpr LabelPlace kLabels[] = {
    {117, "メーカー", 164, 30, false}, {122, "品 名", 164, 48, false},
    {124, "色･材質", 164, 66, false},  {126, "型 番", 164, 84, false},
    {128, "価 格", 164, 102, false},   {130, "サイズ", 164, 120, true},
    {133, "消費電力", 164, 138, false}, {135, "発電力", 164, 156, true},
    {115, "備 考", 460, 30, false},
};
// Control id and top edge of each value. The tops repeat those in kLabels, so a row has to be
// moved in both tables.
constexpr std::pair<int, int> kValues[] = {{116, 30}, {121, 48}, {123, 66}, {125, 84},
                                           {127, 102}, {129, 120}, {132, 138}, {134, 156}};

// The stem is the bitmap name without its state digit and extension: "dtmaker" leads to
// dtmaker0.bmp, dtmaker1.bmp and dtmaker3.bmp. The id is both the control's and the command's.
struct ButtonPlace {
    int id;
    const char* stem;
    QRect rect;
};
const ButtonPlace kButtons[] = {
    {CSpecpane::kMakerPage, "dtmaker", QRect(8, 152, 72, 18)},
    {CSpecpane::kMagazine, "dtmagazine", QRect(84, 152, 72, 18)},
    {CSpecpane::kShowroom, "dtshowrm", QRect(8, 174, 72, 18)},
    {CSpecpane::kCampaign, "dtcamp", QRect(84, 174, 72, 18)},
    {CSpecpane::kZoom, "dtzoom", QRect(644, 172, 64, 18)},
    {CSpecpane::kClose, "dtclose", QRect(0, 0, 64, 18)},
};
} // namespace

// The preview's callback asks for a repaint when there is something new to draw. It looks the
// control up each time, because there is none until OnInitDialog has run.
CSpecpane::CSpecpane(QWidget* parent)
    : TemplateDialog(SpecTemplate(), parent), preview_([this] {
          if (QWidget* p = Control(kPreview))
              p->update();
      }) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("CSpecpane"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackgroundColour);
    setPalette(pal);
    setAutoFillBackground(true);
    noticeFont_ = font();

    // The link handlers drop the topmost flag first; otherwise the popup would stay above the page
    // it opens. The item's own link wins, and the address built from the Product file is used when
    // it is empty.
    OnCommandId(kMakerPage, [this] {
        DropTopmost();
        if (!item_.link.empty())
            Open(kMakerPage, item_.link);
        else
            OpenProductPage();
    });
    OnCommandId(kShowroom, [this] {
        DropTopmost();
        Open(kShowroom, item_.showroomLink);
    });
    OnCommandId(kCampaign, [this] {
        DropTopmost();
        Open(kCampaign, item_.campaignLink);
    });
    OnCommandId(kMagazine, [this] {
        DropTopmost();
        Open(kMagazine, item_.magazineLink);
    });
    OnCommandId(kClose, [this] {
        hide();
        if (isModal())
            EndDialog(classlib::IDCANCEL);
    });
    OnCommandId(kZoom, [this] {
        if (large_.isNull())
            return;
        // The window is made on the first zoom and then kept. It is given the address of the
        // member large_, which stays the same when SetItem assigns another picture to it.
        if (!bigWin_) {
            bigWin_ = std::make_unique<CBigWin>();
            bigWin_->SetPictureFiles(bitmapFolder_);
            bigWin_->SetPicture(&large_);
        }
        bigWin_->SetAnchor(x() + 638, frameGeometry().bottom());
        if (bigWin_->CreateView())
            bigWin_->ShowView(1);
    });
    // Hides the popup and its zoom window when the user changes to another application. With this
    // as the context object, Qt drops the connection when the popup is destroyed.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationInactive && isVisible()) {
            if (bigWin_)
                bigWin_->ShowView(0);
            hide();
        }
    });
}

CSpecpane::~CSpecpane() = default;

// Stops all four timers before reading. Reading does not start them again: SetItem can restart the
// turning, and the fade and the cursor watch come back with the next showEvent.
int CSpecpane::ReadPartAttributes(const std::string& path, PARTATTR& record) {
    StopTimers();
    return reader_.ReadPartAttributes(path, record);
}

void CSpecpane::SetFolders(const std::string& bitmapFolder, const std::string& dataFolder) {
    bitmapFolder_ = bitmapFolder;
    dataFolder_ = dataFolder;
}

// Controls are found by their id written as the object name. The result is null before
// OnInitDialog has built them, which is why the small helpers check it.
QWidget* CSpecpane::Control(int id) const {
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QString CSpecpane::ControlText(int id) const {
    auto* label = qobject_cast<QLabel*>(Control(id));
    return label ? label->text() : QString();
}

void CSpecpane::SetText(int id, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(Control(id)))
        label->setText(text);
}

void CSpecpane::ShowControl(int id, bool show) {
    if (QWidget* w = Control(id))
        w->setVisible(show);
}

void CSpecpane::SetItem(const SpecItem& item) {
    // The drawing belongs to the item it was started for.
    EndPreview();
    item_ = item;
    // While the window is hidden nothing is started here; showEvent does it. The angle is kept, so
    // a new model goes on from where the last one had turned to.
    if (isVisible()) {
        if (LivePreview()) {
            preview_.Start(item_.model, QSize(148, 141), angle_);
            SetTimer(kTurnTimer, 50);
        } else {
            KillTimer(kTurnTimer);
        }
    }
    picture_ = LoadImage(item.picture);
    large_ = LoadImage(item.largePicture);
    background_ = SpecBackgroundFor(!picture_.isNull(), !large_.isNull(), !item.notice.isEmpty());
    backgroundImage_ = LoadImage(bitmapFolder_ + "/" + background_.file);
    // Before OnInitDialog there are no controls to fill, and it calls Fill itself at the end.
    if (Control(kBackground))
        Fill();
}

// Creates the controls once, for all layouts. The background comes first because Qt stacks later
// siblings above earlier ones. Positions that depend on the window's size are set in Fill.
bool CSpecpane::OnInitDialog() {
    auto* bg = new PaintedFrame(this, kBackground, [this](QPainter& p, const QRect& r) {
        p.fillRect(r, kBackgroundColour);
        if (!backgroundImage_.isNull())
            p.drawImage(QPoint(0, 0), backgroundImage_,
                        QRect(0, 0, background_.width, background_.height));
    });
    bg->setGeometry(0, 0, 800, 220);
    auto* preview = new PaintedFrame(this, kPreview, [this](QPainter& p, const QRect& r) {
        // A live frame takes the place of the still picture. It is drawn unscaled, since the
        // engine was asked for 148 x 141, the size of this control.
        if (!preview_.Frame().isNull())
            p.drawImage(r.topLeft(), preview_.Frame());
        else
            DrawFitted(p, r, picture_);
    });
    preview->setGeometry(8, 8, 148, 141);
    auto* large = new PaintedFrame(this, kLarge, [this](QPainter& p, const QRect& r) {
        DrawFitted(p, r, large_);
    });
    large->setGeometry(644, 8, 148, 160);

    auto* title = new QLabel(this);
    title->setObjectName(QString::number(kTitle));
    title->setGeometry(164, 8, 280, 18);
    for (const LabelPlace& l : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(l.text), this);
        label->setObjectName(QString::number(l.id));
        label->setGeometry(l.x, l.y, 60, 16);
        if (l.right)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, kLabelColour);
        label->setPalette(pal);
    }
    for (const auto& [id, y] : kValues) {
        auto* value = new QLabel(this);
        value->setObjectName(QString::number(id));
        value->setGeometry(230, y, 226, 16);
    }
    for (int id = kFirstLine; id <= kLastLine; ++id) {
        auto* line = new QLabel(this);
        line->setObjectName(QString::number(id));
        // Nine lines of 16 pixels: the last starts at 48 + 8 * 16 = 176 and ends at 192, above the
        // notice at 198.
        line->setGeometry(460, 48 + (id - kFirstLine) * 16, 180, 16);
    }
    auto* notice = new CMarqueeCtrl(this);
    notice->setObjectName(QString::number(kNotice));
    notice->SetMarqueeFont(&noticeFont_, false);
    for (const ButtonPlace& b : kButtons) {
        auto* button = new CImageButtonEx2(this);
        button->CreateImageButton(b.rect, this, b.id);
        const std::string stem = bitmapFolder_ + "/" + b.stem;
        button->SetBitmaps((stem + "0.bmp").c_str(), (stem + "3.bmp").c_str(),
                           (stem + "1.bmp").c_str(), nullptr);
        // A copy for the lambda to capture by value; the click then reaches the handlers
        // registered in the constructor.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    }
    Fill();
    return true;
}

// Needs the controls of OnInitDialog, as several lookups here are used without a null check. It
// can run again for each new item.
void CSpecpane::Fill() {
    const int w = background_.width, h = background_.height;
    setFixedSize(w, h);
    Control(kBackground)->setGeometry(0, 0, w, h);
    SetText(kTitle, Text(item_, 16));
    SetText(kMaker, Text(item_, 11));
    SetText(kName, Text(item_, 12));
    SetText(kColour, Text(item_, 20));
    SetText(kModel, Text(item_, 13));
    SetText(kPrice, Text(item_, 17));
    SetText(kSize, Text(item_, 18));
    SetText(kPowerUse, item_.powerUse);
    SetText(kPowerMade, item_.powerMade);
    // The remarks run over the nine lines.
    const QString remarks = Text(item_, 19);
    const QFontMetrics fm(font());
    qsizetype at = 0;
    for (int id = kFirstLine; id <= kLastLine; ++id) {
        qsizetype n = 0;
        const int room = Control(id)->width();
        // Takes characters while the line still fits, breaking anywhere and not just between
        // words. Text left over after the last line is not shown. If not even one character fits,
        // n stays 0 and the line is empty.
        while (at + n < remarks.size() && fm.horizontalAdvance(remarks.mid(at, n + 1)) <= room)
            ++n;
        SetText(id, remarks.mid(at, n));
        at += n;
    }
    SetText(kNotice, item_.notice);
    // At a width of 800 the notice runs from 8 to 720 and the close button starts at 728, leaving
    // 8 pixels between them.
    Control(kNotice)->setGeometry(8, 198, w - 88, 18);
    ShowControl(kNotice, !item_.notice.isEmpty());
    ShowControl(kPreview, !picture_.isNull() || LivePreview());
    ShowControl(kLarge, !large_.isNull());
    ShowControl(kZoom, !large_.isNull());
    ShowControl(kShowroom, !item_.showroomLink.empty());
    ShowControl(kCampaign, !item_.campaignLink.empty());
    ShowControl(kMagazine, !item_.magazineLink.empty());
    Control(kClose)->move(w - 72, h - 22);
    update();
}

void CSpecpane::StopTimers() {
    for (int id : {kTurnTimer, kFadeInTimer, kFadeOutTimer, kWatchTimer})
        KillTimer(id);
}

void CSpecpane::EndPreview() {
    // Nothing is running and no frame is left on show, so no repaint is needed.
    if (!preview_.Running() && preview_.Frame().isNull())
        return;
    preview_.Stop();
    if (QWidget* p = Control(kPreview))
        p->update();
}

// cursor_, when set, stands in for the real mouse position, for the movement check as well as the
// cursor watch.
QPoint CSpecpane::Cursor() const {
    return cursor_ ? cursor_() : QCursor::pos();
}

void CSpecpane::ApplyOpacity() {
    if (layered_)
        layered_(opacity_);
}

void CSpecpane::OnTimer(int id) {
    switch (id) {
    case kTurnTimer:
        // 2.5 degrees every 50 ms makes a full turn in 144 ticks, about 7.2 seconds. The angle
        // stays below 360.
        angle_ += 2.5;
        if (angle_ >= 360)
            angle_ -= 360;
        // The preview repaints when the engine's frame for the new angle arrives.
        preview_.Turn(angle_);
        break;
    case kFadeInTimer: {
        // Doubles from 1: 1, 2, 4 and so on to 128, then 255 instead of 256. That is nine ticks of
        // 40 ms, about 0.4 seconds.
        opacity_ = opacity_ <= 0 ? 1 : std::min(255, opacity_ * 2);
        ApplyOpacity();
        const QPoint moved = Cursor() - fadeStart_;
        // Moving the mouse more than 5 pixels from where the fade began cancels the popup: an
        // offset of (3, 4) is exactly 5 and stays, (4, 4) is about 5.7 and hides. hideEvent then
        // stops the timers.
        if (moveCheck_ && std::hypot(moved.x(), moved.y()) > 5) {
            hide();
            return;
        }
        if (opacity_ >= 255)
            KillTimer(kFadeInTimer);
        break;
    }
    case kFadeOutTimer:
        // From 255 it takes ten steps to reach 5 and an eleventh to reach 0, which hides the
        // window and so ends this timer too.
        opacity_ = std::max(0, opacity_ - 25);
        ApplyOpacity();
        if (opacity_ == 0)
            hide();
        break;
    case kWatchTimer:
        if (!frameGeometry().contains(Cursor())) {
            // The watch ends itself so that the fade-out is started once, and it ends the fade-in
            // because both would change opacity_. Bringing the cursor back does not undo the
            // fade-out.
            KillTimer(kWatchTimer);
            KillTimer(kFadeInTimer);
            SetTimer(kFadeOutTimer, 40);
        }
        break;
    default:
        break;
    }
}

void CSpecpane::OnCancel() {
    // Escape hides the popup; a modal run ends as well.
    hide();
    if (isModal())
        EndDialog(classlib::IDCANCEL);
}

void CSpecpane::showEvent(QShowEvent* e) {
    TemplateDialog::showEvent(e);
    if (reshowing_)
        return;
    // The flag is missing after DropTopmost. Changing it hides the window in Qt, hence the second
    // show, whose nested showEvent returns early through reshowing_.
    if (!topmost_) {
        topmost_ = true;
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        reshowing_ = true;
        show();
        reshowing_ = false;
    }
    // The start point and zero opacity are set before the timers, so each showing fades in from
    // nothing and measures movement from the cursor's present place.
    fadeStart_ = Cursor();
    opacity_ = 0;
    ApplyOpacity();
    SetTimer(kWatchTimer, 200);
    SetTimer(kFadeInTimer, 40);
    if (LivePreview()) {
        preview_.Start(item_.model, QSize(148, 141), angle_);
        SetTimer(kTurnTimer, 50);
    }
}

void CSpecpane::hideEvent(QHideEvent* e) {
    // During a flag change the window comes straight back, so the timers, the zoom window and the
    // preview are left alone.
    if (!reshowing_) {
        StopTimers();
        if (bigWin_)
            bigWin_->ShowView(0);
        EndPreview();
    }
    TemplateDialog::hideEvent(e);
}

void CSpecpane::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && isMinimized()) {
        StopTimers();
        if (bigWin_)
            bigWin_->ShowView(0);
        EndPreview();
    }
    TemplateDialog::changeEvent(e);
}

void CSpecpane::wheelEvent(QWheelEvent* e) {
    const QPoint global = e->globalPosition().toPoint();
    QWidget* under = QApplication::widgetAt(global);
    // Over this popup itself the event is ignored. Passing it to one of the popup's own children
    // could bring it back here, because Qt hands an unaccepted wheel event on to the parent.
    if (!under || under->window() == this) {
        e->ignore();
        return;
    }
    QWheelEvent passed(under->mapFromGlobal(e->globalPosition()), e->globalPosition(),
                       e->pixelDelta(), e->angleDelta(), e->buttons(), e->modifiers(), e->phase(),
                       e->inverted());
    QApplication::sendEvent(under, &passed);
}

// Lets other windows come in front until the next real showEvent sets the flag again. Visibility
// is read before the flag changes, because that change hides the window; a hidden popup stays
// hidden.
void CSpecpane::DropTopmost() {
    if (!topmost_)
        return;
    topmost_ = false;
    const bool visible = isVisible();
    reshowing_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (visible)
        show();
    reshowing_ = false;
}

// An empty address does nothing. opener_, when set, takes over all commands; otherwise the maker
// page goes to OpenWebPage and the others to the system's opener.
void CSpecpane::Open(int command, const std::string& address) {
    if (address.empty())
        return;
    if (opener_)
        opener_(command, address);
    else if (command == kMakerPage)
        OpenWebPage(address, 0);
    else
        platform::ShellExecuteOpen(address);
}

void CSpecpane::OpenProductPage() {
    std::string address;
    switch (ProductPageAddress(dataFolder_, item_, address)) {
    case ProductPageStatus::NoFile:
        platform::ShowMessageBox(kNoProductFile, platform::MB_OK, "");
        return;
    case ProductPageStatus::ReadError:
        platform::ShowMessageBox(kProductReadError, platform::MB_OK, "");
        return;
    case ProductPageStatus::Ok:
        Open(kMakerPage, address);
        return;
    }
}

} // namespace corelink
