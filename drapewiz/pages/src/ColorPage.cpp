// The curtain settings page: design, options and colour steps around the live preview.
#include "drapewiz/AppState.h"
#include "drapewiz/BitmapButton.h"
#include "drapewiz/DoorThumbnailList.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/EditControls.h"
#include "drapewiz/EngineOps.h"
#include "drapewiz/Histories.h"
#include "drapewiz/Pages.h"
#include "drapewiz/PreviewArea.h"
#include "drapewiz/PreviewImages.h"
#include "drapewiz/ThumbnailView.h"
#include "drapewiz/TitledPicsWnd.h"

#include "classlib/DialogUnits.h"
#include "qtforms/rt_msgbox.h"
#include "tlos/acp.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>
#include <tlos/name_order.h>

#include <algorithm>
#include <cmath>

namespace drapewiz {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

constexpr const char* kStyleNames[] = {"すべて表示", "キュート", "ナチュラル", "エレガント",
                                       "カジュアル", "和",       "シック",     "アジアン",
                                       "クラシック", "モダン"};
constexpr const char* kFabricFolder = "07ｶｰﾃﾝ･布";

CBitmapButtonEx* Tool(const char* id, const char* tip, const char* glyph, QWidget* parent) {
    auto* b = new CBitmapButtonEx(parent);
    b->setObjectName(id);
    b->setToolTip(tip);
    const ButtonBitmaps pictures = MakeButtonBitmaps(glyph, {27, 26});
    b->LoadBitmaps(pictures.normal, pictures.selected, pictures.focus, pictures.disabled);
    return b;
}

void Fill(QComboBox* c, std::initializer_list<const char*> items) {
    const QSignalBlocker block(c);
    c->clear();
    for (const char* i : items)
        c->addItem(i);
}

void Select(QComboBox* c, int index) {
    const QSignalBlocker block(c);
    if (index >= 0 && index < c->count())
        c->setCurrentIndex(index);
}

std::vector<std::string> Folders(const std::string& dir) {
    std::vector<std::string> out;
    QStringList names = QDir(Q(dir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    platform::SortFolderNames(names);
    for (const QString& n : names)
        out.push_back(n.toStdString());
    return out;
}

std::vector<std::string> Files(const std::string& dir, const char* pattern) {
    std::vector<std::string> out;
    QStringList names = QDir(Q(dir)).entryList({pattern}, QDir::Files, QDir::NoSort);
    platform::SortFolderNames(names);
    for (const QString& n : names)
        out.push_back(n.toStdString());
    return out;
}

std::string Title(const std::string& path) {
    const std::string name = platform::FileNamePart(path);
    return name.substr(0, name.rfind('.'));
}

// Template 181: the page's size and the rectangles of the controls placed from it, in dialog
// units (left, top, width, height). 1800-1803 are the kind buttons' placeholders, 334 and 1763
// the rectangles of the options list and the library window.
constexpr QSize kPageSize(395, 261);
constexpr int kComboRowHeight = 12;
struct TemplatePlace {
    int id, x, y, w, h;
};
constexpr TemplatePlace kTemplatePlaces[] = {
    {1800, 0, 7, 38, 56},     {1801, 52, 7, 38, 56},    {1802, 104, 7, 38, 56},
    {1803, 156, 7, 38, 56},   {1704, 0, 90, 208, 63},   {1705, 12, 109, 68, 10},
    {1706, 85, 107, 68, 12},  {1707, 156, 107, 43, 12}, {1708, 12, 126, 68, 10},
    {1709, 85, 124, 68, 12},  {1710, 156, 124, 43, 12}, {1717, 0, 165, 73, 84},
    {1718, 12, 181, 56, 10},  {1719, 12, 197, 56, 10},  {1720, 12, 213, 56, 10},
    {1721, 12, 229, 56, 10},  {1722, 78, 165, 130, 84}, {1723, 86, 181, 35, 10},
    {330, 128, 182, 76, 8},   {1724, 86, 200, 65, 10},  {1725, 96, 215, 37, 8},
    {1726, 141, 212, 33, 14}, {1727, 180, 215, 11, 8},  {331, 96, 228, 91, 10},
    {333, 6, 25, 62, 10},     {334, 5, 38, 198, 217},   {332, 0, 7, 210, 254},
    {1760, 0, 7, 29, 10},     {1761, 43, 7, 48, 10},    {1224, 97, 10, 60, 8},
    {1222, 160, 7, 48, 40},   {1762, 0, 25, 208, 220},  {1763, 5, 44, 197, 194},
    {1223, 0, 248, 84, 40},   {1780, 214, 7, 58, 15},   {1781, 214, 25, 181, 224},
    {1782, 214, 251, 102, 10}};

// Check boxes and radios of the page keep the system's short gap between box and text, which
// the template's widths were drawn for.
class TemplateButtonStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* TemplateButtons() {
    static QStyle* style = new TemplateButtonStyle;
    return style;
}

QString ShownText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

// The width a label or button needs for its whole text in its own font, 0 for other widgets.
int TextWidth(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QMargins m = l->contentsMargins();
        return fm.size(0, l->buddy() ? ShownText(l->text()) : l->text()).width() + m.left() +
               m.right() + 2 * l->margin();
    }
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || b->text().isEmpty())
        return 0;
    const int text = fm.size(Qt::TextShowMnemonic, ShownText(b->text())).width();
    const QStyle* st = b->style();
    if (qobject_cast<const QCheckBox*>(b))
        return text + st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
               st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    if (qobject_cast<const QRadioButton*>(b))
        return text + st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
               st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    return text + 4; // a push button's bevel
}

} // namespace

std::string WrapThumbnailTitle(const std::string& title) {
    // Lines of 9 bytes of the system code page; a double-byte character never straddles two.
    std::string out, line;
    size_t bytes = 0;
    const auto flush = [&] {
        out += line + "\n";
        line.clear();
        bytes = 0;
    };
    for (size_t i = 0; i < title.size();) {
        const auto c = uint8_t(title[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = title.substr(i, len);
        const size_t b = acp::EncodedLength(ch);
        i += len;
        if (bytes + b > 9)
            flush();
        line += ch;
        bytes += b;
        if (bytes == 9) {
            // A sound mark right after a full line joins it.
            if (title.compare(i, 3, "ﾞ") == 0 || title.compare(i, 3, "ﾟ") == 0) {
                line += title.substr(i, 3);
                i += 3;
            }
            flush();
        }
    }
    if (!line.empty())
        flush();
    return out;
}

CCrtColorPage::CCrtColorPage(QWidget* parent) : QWizardPage(parent) {
    setObjectName("CCrtColorPage");
    // The page stands on its dialog template: every control at its rectangle in dialog units
    // of the template's font.
    setFont(ui::DialogFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    units_ = ui::DialogBaseUnitsOverride().value_or(ui::BaseUnitsOf(font()));
    const QRect page = MapDialogRect({0, 0, kPageSize.width(), kPageSize.height()});
    setMinimumSize(page.size());
    // Each step's controls sit on a layer over the whole page, so that they keep the page's
    // coordinates; a control inside a group box is placed relative to the box.
    const auto layer = [&] {
        auto* w = new QWidget(this);
        w->setGeometry(page);
        return w;
    };
    const auto place = [this](QWidget* w, int id, const QWidget* box = nullptr) {
        QRect r = MapDialogRect(TemplateRect(id));
        if (box)
            r.translate(-box->pos());
        w->setGeometry(r);
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
            w->setStyle(TemplateButtons());
        textPlaces_.emplace_back(w, r);
        FitText(w);
    };
    // A drop-down list's rectangle includes its open list; the closed field is one row high.
    const auto placeCombo = [this](QComboBox* c, int id, const QWidget* box = nullptr) {
        QRect dlu = TemplateRect(id);
        dlu.setHeight(std::min(dlu.height(), kComboRowHeight));
        QRect r = MapDialogRect(dlu);
        if (box)
            r.translate(-box->pos());
        c->setGeometry(r);
    };
    // A tab control: its tabs along the top of its rectangle, the pane framed below them.
    const auto placeTabs = [this](QTabBar* tabs, int id, QWidget* owner) {
        const QRect r = MapDialogRect(TemplateRect(id));
        tabs->setExpanding(false);
        tabs->setDrawBase(false);
        const int h = std::min(tabs->sizeHint().height(), r.height());
        tabs->setGeometry(r.x(), r.y(), r.width(), h);
        auto* pane = new QFrame(owner);
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setGeometry(r.x(), r.y() + h, r.width(), r.height() - h);
        pane->lower();
    };
    const auto groupBox = [&](const char* text, int id, QWidget* owner) {
        auto* box = new QGroupBox(text, owner);
        box->setObjectName(QString::number(id));
        place(box, id);
        return box;
    };

    // Step 0: the design.
    designGroup_ = layer();
    const char* kindTexts[] = {"カーテン", "ブラインド", "シェード", "スクリーン"};
    for (int i = 0; i < 4; ++i) {
        // The kind buttons take the places of their placeholders, sized to their pictures.
        const QRect at = MapDialogRect(TemplateRect(1800 + i));
        auto* b = kindButtons_[i] = new CBitmapButtonEx2(designGroup_);
        b->setObjectName(QString::number(1700 + i));
        b->setToolTip(kindTexts[i]);
        const ButtonBitmaps pictures = MakeButtonBitmaps(kindTexts[i], at.size());
        b->LoadBitmaps(pictures.normal, pictures.selected, pictures.focus, pictures.disabled);
        b->setGeometry(QRect(at.topLeft(), pictures.normal.size()));
        connect(b, &QPushButton::clicked, this, [this, i] { OnCategoryButton(i); });
    }
    QGroupBox* kindBox = groupBox("種類", 1704, designGroup_);
    variant0_ = new QRadioButton("プリーツカーテン(&D)", kindBox);
    variant0_->setObjectName("1705");
    place(variant0_, 1705, kindBox);
    variant1_ = new QRadioButton("スタイルカーテン(&Q)", kindBox);
    variant1_->setObjectName("1708");
    place(variant1_, 1708, kindBox);
    const std::pair<QComboBox**, int> combos[] = {
        {&combo1706_, 1706}, {&combo1707_, 1707}, {&combo1709_, 1709}, {&combo1710_, 1710}};
    for (const auto& [c, id] : combos) {
        *c = new QComboBox(kindBox);
        (*c)->setObjectName(QString::number(id));
        placeCombo(*c, id, kindBox);
    }
    connect(variant0_, &QRadioButton::clicked, this, [this] {
        if (!SwallowedRadio())
            OnVariant(0);
    });
    connect(variant1_, &QRadioButton::clicked, this, [this] {
        if (!SwallowedRadio())
            OnVariant(1);
    });
    connect(combo1706_, &QComboBox::currentIndexChanged, this, [this](int i) { OnFirstCombo(i); });
    connect(combo1709_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && i != first_) {
            first_ = i;
            if (CDrapewizardBase* s = SheetOf(this))
                s->record().sets[0].firstChoice = i;
            OnSetActive();
        }
    });
    connect(combo1707_, &QComboBox::currentIndexChanged, this, [this](int i) { OnSecondCombo(i); });
    connect(combo1710_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && i != second_) {
            second_ = i;
            if (CDrapewizardBase* s = SheetOf(this))
                s->record().sets[0].secondChoice = i;
            OnSetActive();
        }
    });
    QGroupBox* openBox = groupBox("開閉状態", 1717, designGroup_);
    const char* openTexts[] = {"両端寄せ(&O)", "右寄せ(&R)", "左寄せ(&L)", "閉じる(&E)"};
    for (int i = 0; i < 4; ++i) {
        auto* r = openRadios_[i] = new QRadioButton(openTexts[i], openBox);
        r->setObjectName(QString::number(1718 + i));
        place(r, 1718 + i, openBox);
        connect(r, &QRadioButton::clicked, this, [this, i] {
            if (!SwallowedRadio())
                OnOpenState(i);
        });
    }
    QGroupBox* mountBox = groupBox("取り付け方", 1722, designGroup_);
    automatic_ = new QRadioButton("自動(&U)", mountBox);
    automatic_->setObjectName("1723");
    place(automatic_, 1723, mountBox);
    auto* automaticNote = new QLabel("※窓枠サイズに自動調整", mountBox);
    automaticNote->setObjectName("330");
    place(automaticNote, 330, mountBox);
    ceilingMount_ = new QRadioButton("天井に付ける(&F)", mountBox);
    ceilingMount_->setObjectName("1724");
    place(ceilingMount_, 1724, mountBox);
    auto* ceiling = new CEditKFCall(mountBox);
    ceiling->setObjectName("1726");
    ceiling->rangeCheck = [this](CEditKFCall* edit) { OnCeilingCheckRequest(edit); };
    ceiling->installEventFilter(this);
    ceilingEdit_ = ceiling;
    place(ceilingEdit_, 1726, mountBox);
    ceilingLabel_ = new QLabel("天井高(&W):", mountBox);
    ceilingLabel_->setObjectName("1725");
    ceilingLabel_->setBuddy(ceilingEdit_);
    place(ceilingLabel_, 1725, mountBox);
    ceilingUnit_ = new QLabel("mm", mountBox);
    ceilingUnit_->setObjectName("1727");
    place(ceilingUnit_, 1727, mountBox);
    embedCheck_ = new QCheckBox("上部を天井に埋め込む(&J)", mountBox);
    embedCheck_->setObjectName("331");
    place(embedCheck_, 331, mountBox);
    connect(automatic_, &QRadioButton::clicked, this, [this] {
        if (!SwallowedRadio())
            OnMounting(0);
    });
    connect(ceilingMount_, &QRadioButton::clicked, this, [this] {
        if (!SwallowedRadio())
            OnMounting(1);
    });
    connect(embedCheck_, &QCheckBox::clicked, this, [this] { ApplyEmbedCeiling(); });
    connect(ceilingEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value == ceiling_ || !ready_)
            return;
        ceiling_ = value;
        if (CDrapewizardBase* s = SheetOf(this))
            s->record().sets[0].ceilingHeight = value;
        // The rebuild takes the focus to the preview; typing goes on in the edit, its caret
        // where the selection began.
        const bool typing = ceilingEdit_->hasFocus();
        const int start = ceilingEdit_->hasSelectedText() ? ceilingEdit_->selectionStart()
                                                          : ceilingEdit_->cursorPosition();
        if (!IsCeilingHeightInvalid())
            OnSetActive();
        if (typing) {
            ceilingEdit_->setFocus();
            ceilingEdit_->deselect();
            ceilingEdit_->setCursorPosition(start);
        }
    });

    // Step 1: the options.
    optionsGroup_ = layer();
    optionTabs_ = new QTabBar(optionsGroup_);
    optionTabs_->setObjectName("332");
    placeTabs(optionTabs_, 332, optionsGroup_);
    attach_ = new QCheckBox("取り付ける(&X)", optionsGroup_);
    attach_->setObjectName("333");
    place(attach_, 333);
    options_ = new mdDoorThumbnailList(157, 79, optionsGroup_);
    options_->controlId = 1804;
    options_->setObjectName("1804");
    options_->captionLines = 1;
    place(options_, 334);
    connect(optionTabs_, &QTabBar::currentChanged, this, [this](int t) { OnOptionTab(t); });
    connect(attach_, &QCheckBox::clicked, this, [this] { OnAttachCheck(); });
    options_->notify = [this](int code, int) {
        if (code == kNotifyLeftPress)
            OnOptionPressed();
    };

    // Step 2: colours and textures.
    colourGroup_ = layer();
    colourRadio_ = new QRadioButton("色(&C)", colourGroup_);
    colourRadio_->setObjectName("1760");
    place(colourRadio_, 1760);
    textureRadio_ = new QRadioButton("テクスチャ(&T)", colourGroup_);
    textureRadio_->setObjectName("1761");
    place(textureRadio_, 1761);
    styleCombo_ = new QComboBox(colourGroup_);
    styleCombo_->setObjectName("1222");
    for (const char* n : kStyleNames)
        styleCombo_->addItem(n);
    placeCombo(styleCombo_, 1222);
    auto* styleLabel = new QLabel("スタイル絞り込み(&Y):", colourGroup_);
    styleLabel->setObjectName("1224");
    styleLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    styleLabel->setBuddy(styleCombo_);
    place(styleLabel, 1224);
    libraryTabs_ = new QTabBar(colourGroup_);
    libraryTabs_->setObjectName("1762");
    placeTabs(libraryTabs_, 1762, colourGroup_);
    library_ = new CTitledPicsWndDlg(colourGroup_);
    library_->controlId = 1171;
    library_->setObjectName("1171");
    library_->owns = true;
    library_->cellWidth = library_->cellHeight = 94;
    library_->autoLayout = false;
    library_->margin = 6;
    place(library_, 1763);
    vaneCombo_ = new QComboBox(colourGroup_);
    vaneCombo_->setObjectName("1223");
    vaneCombo_->addItem("ハネすべてに貼り付ける");
    vaneCombo_->addItem("ハネ1枚ずつに貼り付ける");
    placeCombo(vaneCombo_, 1223);
    connect(colourRadio_, &QRadioButton::clicked, this, [this] { OnLibraryChoice(0); });
    connect(textureRadio_, &QRadioButton::clicked, this, [this] { OnLibraryChoice(1); });
    connect(libraryTabs_, &QTabBar::currentChanged, this, [this](int t) { OnLibraryTab(t); });
    connect(styleCombo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && i != style_) {
            style_ = i;
            ReloadLibrary();
        }
    });
    connect(vaneCombo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            vane_ = i;
    });
    library_->notify = [this](int code, int) {
        // A library item pressed or dragged out waits for its place on the preview.
        if (code == kNotifyLeftDrag) {
            preview_->savedMode = preview_->mouseMode;
            preview_->mouseMode = 8;
            preview_->carryingTexture = texture_ == 1;
            preview_->UpdateCursor();
        } else if (code == kNotifyLeftPress || (code == kNotifySelChange && step_ == 2)) {
            if (preview_->mouseMode != 9)
                preview_->savedMode = preview_->mouseMode;
            preview_->mouseMode = 9;
            preview_->carryingTexture = texture_ == 1;
            preview_->UpdateCursor();
        }
    };

    // The preview with its tools.
    preview_ = new CPreviewArea(this);
    place(preview_, 1781);
    preview_->blocked = [this] { return step_ == 0 && IsCeilingHeightInvalid(); };
    preview_->drop = [this](const QPoint& p) { DropMaterial(p); };
    // On the options step the turn also scrolls the options list.
    preview_->wheelTurned = [this](QWheelEvent* ev) {
        if (step_ != 1)
            return;
        QWheelEvent passed(options_->mapFromGlobal(ev->globalPosition()), ev->globalPosition(),
                           ev->pixelDelta(), ev->angleDelta(), ev->buttons(), ev->modifiers(),
                           ev->phase(), ev->inverted(), ev->source());
        QCoreApplication::sendEvent(options_, &passed);
    };
    preview_->rotationPart = [this] {
        const CDrapewizardBase* sheet = SheetOf(this);
        return sheet ? const_cast<CDrapewizardBase*>(sheet)->record().sets[0].previewParts[0]
                     : int32_t(0);
    };
    undo_ = Tool("1189", "元に戻す", "undo", this);
    redo_ = Tool("1190", "やりなおし", "redo", this);
    // The six tool buttons in one row over the preview: slots 28 pixels apart from 169 pixels
    // left of its right edge, 30 pixels above its top.
    std::vector<CBitmapButtonEx*> tools = {undo_, redo_};
    for (CBitmapButtonEx* b : preview_->CreateToolButtons(this))
        tools.push_back(b);
    const QRect area = preview_->geometry();
    for (size_t i = 0; i < tools.size(); ++i) {
        tools[i]->setGeometry(QRect(
            QPoint(area.x() + area.width() - 169 + int(i) * 28, area.y() - 30), QSize(27, 26)));
        tools[i]->raise();
    }
    connect(undo_, &QPushButton::clicked, this, [this] { UndoColor(); });
    connect(redo_, &QPushButton::clicked, this, [this] { RedoColor(); });
    // The page sees these keys before its controls, so they work wherever the focus is (a list
    // would take them as type-ahead); on the colour step only.
    undoKey_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this, [this] { UndoColor(); });
    redoKey_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this, [this] { RedoColor(); });
    for (QShortcut* k : {undoKey_, redoKey_}) {
        k->setContext(Qt::WidgetWithChildrenShortcut);
        k->setEnabled(step_ == 2);
    }
    front_ = new QPushButton("正面から見る(&G)", this);
    front_->setObjectName("1780");
    place(front_, 1780);
    connect(front_, &QPushButton::clicked, this, [this] {
        if (previewCreated_)
            OnSetActive();
    });
    curtainOnly_ = new QCheckBox("カーテンだけプレビューする(&S)", this);
    curtainOnly_->setObjectName("1782");
    place(curtainOnly_, 1782);
    connect(curtainOnly_, &QCheckBox::clicked, this, [this] {
        UpdateStepControls();
        ApplyCurtainOnlyPreview();
    });
}

void CCrtColorPage::FitText(QWidget* w) {
    // The installed Japanese face is wider than the template's for some texts: such a control
    // grows from its template rectangle to its whole text, to the left when right-aligned.
    const auto at = std::find_if(textPlaces_.begin(), textPlaces_.end(),
                                 [w](const auto& p) { return p.first == w; });
    if (at == textPlaces_.end())
        return;
    QRect r = at->second;
    const int need = TextWidth(w);
    if (need > r.width()) {
        const auto* l = qobject_cast<const QLabel*>(w);
        if (l && (l->alignment() & Qt::AlignRight))
            r.setLeft(r.right() + 1 - need);
        else
            r.setWidth(need);
    }
    w->setGeometry(r);
}

QRect CCrtColorPage::MapDialogRect(const QRect& dlu) const {
    return ui::MapDialogRect(dlu, units_);
}

QRect CCrtColorPage::TemplateRect(int id) {
    for (const auto& p : kTemplatePlaces)
        if (p.id == id)
            return {p.x, p.y, p.w, p.h};
    return {};
}

int CCrtColorPage::mouseMode() const {
    return preview_->mouseMode;
}

void CCrtColorPage::EndLibraryDrag() {
    preview_->mouseMode = 1;
    preview_->UpdateModeButtons();
}

CCrtColorPage::~CCrtColorPage() {
    if (previewCreated_)
        TearDownPreview();
}

void CCrtColorPage::SelectCategoryBlock() {
    block_ = &blocks_[category_ >= 0 && category_ <= 2 ? category_ : 3];
}

void CCrtColorPage::initializePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    if (!initialised_) {
        colourHistoryPath_ = GetHistoryPath(kColorHistoryFile);
        textureHistoryPath_ = GetHistoryPath(kTextureHistoryFile);
        if (!colourHistoryPath_.empty())
            ReadHistoryFile(colourHistoryPath_, colourHistory_);
        if (!textureHistoryPath_.empty())
            ReadHistoryFile(textureHistoryPath_, textureHistory_);
        LoadPageFromParams();
        // Pleated curtains are made of fabric; the others start from plain colours.
        const int code = sheet->record().kindCode;
        texture_ = code == 0 || code == 1 ? 1 : 0;
        initialised_ = true;
    }
    OnSetActive();
}

void CCrtColorPage::CreatePreview() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    if (!previewRecord_)
        previewRecord_ = std::make_unique<PreviewRecord>();
    previewCreated_ = sheet->OpenPagePreview(*previewRecord_, *preview_);
}

void CCrtColorPage::TearDownPreview() {
    previewCreated_ = false;
    if (CDrapewizardBase* sheet = SheetOf(this); sheet && previewRecord_)
        sheet->ClosePagePreview(*previewRecord_, *preview_);
}

void CCrtColorPage::OnSetActive() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    ready_ = false;
    if (!previewCreated_)
        CreatePreview();
    sheet->builder().LoadTemplateParts(0);
    SetPreviewCamera();
    LoadPageFromParams();
    RefreshDesignControls();
    FillOptionLists();
    ReloadLibrary();
    ready_ = true;
    PostRebuild(0x8426);
    UpdateStepHeader();
    UpdateStepControls();
    preview_->setFocus();
}

void CCrtColorPage::PostRebuild(int code) {
    QMetaObject::invokeMethod(
        this, [this, code] { OnDeferredRebuild(code); }, Qt::QueuedConnection);
}

void CCrtColorPage::OnDeferredRebuild(int code) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || (code != 0x8426 && code != 0x8427))
        return;
    if (code == 0x8426)
        SetPreviewCamera();
    rebuilding_ = true;
    ApplyBoxOption(0);
    ApplyLaceOption(0);
    ApplyOthersOption(0);
    ApplyCurtainOnlyPreview();
    sheet->builder().ApplyColors();
    preview_->update();
    UpdateUndoButtons();
    rebuilding_ = false;
}

void CCrtColorPage::UpdateUndoButtons() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    const CCrtBaseData& set = sheet->record().sets[0];
    undo_->SetDrawState(CanUndoColor(set) ? 0 : 3);
    redo_->SetDrawState(CanRedoColor(set) ? 0 : 3);
}

// --- parameter transfer --------------------------------------------------------------------

void CCrtColorPage::LoadPageFromParams() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtDataList& r = sheet->record();
    CCrtBaseData& set = r.sets[0];
    category_ = r.category;
    if (category_ == 0) {
        if (r.kindCode >= 0 && r.kindCode <= 2)
            r.curtainVariant = r.kindCode;
        variant_ = r.curtainVariant > 1 ? 1 : 0;
    } else {
        variant_ = category_ == 1   ? r.blindVariant
                   : category_ == 2 ? r.shadeVariant
                                    : r.screenVariant;
    }
    first_ = category_ != 0 || variant_ == 1 ? set.firstChoice : r.curtainVariant == 1 ? 1 : 0;
    second_ = set.secondChoice;
    open_ = set.openState;
    mounting_ = set.mounting;
    ceiling_ = int(set.ceilingHeight);
    embed_ = std::fabs(set.embedDepth - 150.0) <= 0.1;
    if (optionTab_ == 1) {
        if (category_ == 2)
            optionTab_ = 0;
        else if (category_ == 3 && variant_ == 0 && std::fabs(set.sillHeight) <= 0.1) {
            set.others.on = false;
            optionTab_ = 0;
        }
    }
    boxOn_ = set.box.on;
    laceOn_ = set.lace.on;
    othersOn_ = set.others.on;
    boxFile_ = set.box.file.empty() ? std::string() : GetWizardPath(set.box.file);
    laceFile_ = set.lace.file.empty() ? std::string() : GetWizardPath(set.lace.file);
    othersFile_ = set.others.file.empty() ? std::string() : GetWizardPath(set.others.file);
}

void CCrtColorPage::StorePageToParams() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtDataList& r = sheet->record();
    CCrtBaseData& set = r.sets[0];
    r.category = category_;
    int code = 0;
    if (category_ == 0) {
        code = variant_ == 1 ? 2 : first_ != 0 ? 1 : 0;
        r.curtainVariant = code;
    } else {
        (category_ == 1   ? r.blindVariant
         : category_ == 2 ? r.shadeVariant
                          : r.screenVariant) = variant_;
        code = category_ * 10 + (variant_ == 1 ? 1 : 0);
    }
    r.kindCode = set.kindCode = code;
    set.firstChoice = category_ != 0 || variant_ == 1 ? first_ : 0;
    set.secondChoice = second_;
    set.openState = open_;
    set.mounting = mounting_;
    set.ceilingHeight = ceiling_;
    set.embedDepth = embed_ ? 150.0 : 0.0;
    set.box.on = boxOn_;
    set.lace.on = laceOn_;
    set.others.on = othersOn_;
    set.box.file = boxFile_.empty() ? std::string() : GetWizardRelativePath(boxFile_);
    set.lace.file = laceFile_.empty() ? std::string() : GetWizardRelativePath(laceFile_);
    set.others.file = othersFile_.empty() ? std::string() : GetWizardRelativePath(othersFile_);
}

// --- steps ---------------------------------------------------------------------------------

bool CCrtColorPage::validatePage() {
    if (step_ == 0 && IsCeilingHeightInvalid()) {
        ReportCeilingRange();
        return false;
    }
    ResetMouseMode();
    if (step_ == 2) {
        StorePageToParams();
        return true;
    }
    ++step_;
    UpdateStepHeader();
    UpdateStepControls();
    preview_->setFocus();
    return false;
}

void CCrtColorPage::ResetMouseMode() {
    preview_->mouseMode = 1;
    preview_->UpdateModeButtons();
}

bool CCrtColorPage::OnWizardBack() {
    // Going back checks the ceiling as going on does, and says why it stays.
    if (step_ == 0 && IsCeilingHeightInvalid()) {
        ReportCeilingRange();
        return true;
    }
    ResetMouseMode();
    if (step_ > 0) {
        --step_;
        UpdateStepHeader();
        UpdateStepControls();
        preview_->setFocus();
        return true;
    }
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return false;
    StorePageToParams();
    StoreCurtainKindParams(sheet->record());
    CCrtDataList& r = sheet->record();
    r.ceilingHeight = r.sets[0].ceilingHeight;
    r.embedDepth = r.sets[0].embedDepth;
    if (previewCreated_)
        TearDownPreview();
    return false;
}

void CCrtColorPage::UpdateStepHeader() {
    static const char* const titles[] = {"デザインの設定", "オプション設定",
                                         "色・テクスチャの設定"};
    static const char* const subtitles[] = {
        "作成するカーテンの種類を選択し、取り付け方を設定します。",
        "レール、上飾り、カーテンボックス、レースカーテンなどを設定します。\n"
        "色や柄は、後で変更できます。",
        "色あるいはテクスチャを3Dのサンプルビューにドラッグ＆ドロップしてください。"};
    setTitle(titles[step_]);
    setSubTitle(subtitles[step_]);
    if (QWizard* w = wizard())
        w->setWindowTitle("カーテン作成");
}

void CCrtColorPage::UpdateStepControls() {
    designGroup_->setVisible(step_ == 0);
    optionsGroup_->setVisible(step_ == 1);
    colourGroup_->setVisible(step_ == 2);
    openRadios_[3]->hide();
    const CDrapewizardBase* sheet = SheetOf(this);
    const int code = sheet ? const_cast<CDrapewizardBase*>(sheet)->record().kindCode : 0;
    undo_->setVisible(step_ == 2);
    redo_->setVisible(step_ == 2);
    for (QShortcut* k : {undoKey_, redoKey_})
        if (k)
            k->setEnabled(step_ == 2);
    textureRadio_->setEnabled(code != 2);
    styleCombo_->setEnabled(code != 2 && texture_ == 1);
    vaneCombo_->setEnabled(code == 10 || code == 11);
    // Step 0's own rules.
    QWidget* all[] = {combo1706_,     combo1707_,     combo1709_,    combo1710_,
                      openRadios_[0], openRadios_[1], openRadios_[2]};
    for (QWidget* w : all) {
        w->setVisible(true);
        w->setEnabled(false);
    }
    const auto on = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws)
            w->setEnabled(true);
    };
    const auto hide = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws)
            w->setVisible(false);
    };
    QWidget* const* o = reinterpret_cast<QWidget* const*>(openRadios_);
    if (category_ == 0 && variant_ == 0 && first_ != 0) {
        on({combo1706_, o[0], o[1], o[2]});
        hide({combo1707_});
    } else if (category_ == 0 && variant_ == 0) {
        on({combo1706_, combo1707_, o[0], o[1], o[2]});
        if (second_ == 0)
            hide({o[2]});
    } else if (category_ == 0) {
        on({combo1709_, combo1710_});
        if (tassel_ != 0)
            hide({combo1707_});
        if (first_ == 0 || first_ == 1 || first_ == 4)
            hide({combo1710_});
    } else if (category_ == 1) {
        on(variant_ == 0 ? std::initializer_list<QWidget*>{combo1706_, combo1707_}
                         : std::initializer_list<QWidget*>{combo1709_});
        hide({combo1710_});
    } else {
        on({variant_ == 0 ? combo1706_ : combo1709_});
        if (category_ == 3)
            on({o[0], o[1]});
        hide({combo1707_, combo1710_, o[2]});
    }
    const bool ceiling = mounting_ == 1;
    ceilingLabel_->setEnabled(ceiling);
    ceilingEdit_->setEnabled(ceiling);
    ceilingUnit_->setEnabled(ceiling);
    embedCheck_->setEnabled(ceiling);
}

void CCrtColorPage::RefreshDesignControls() {
    for (int i = 0; i < 4; ++i)
        kindButtons_[i]->SetDrawState(i == category_ ? 1 : 0);
    static const char* const labels[4][2] = {{"プリーツカーテン(&D)", "スタイルカーテン(&A)"},
                                             {"ベネシャン(&D)", "バーチカル(&Q)"},
                                             {"プレーンシェード(&D)", "シャープシェード(&Q)"},
                                             {"ロールスクリーン(&D)", "プリーツスクリーン(&Q)"}};
    const int c = std::clamp(category_, 0, 3);
    variant0_->setText(labels[c][0]);
    variant1_->setText(labels[c][1]);
    FitText(variant0_);
    FitText(variant1_);
    if (c == 0) {
        Fill(combo1706_, {"タッセルなし", "タッセルあり"});
        Fill(combo1709_, {"センタークロス", "クロスオーバー", "スカラップ M型", "スカラップ W型",
                          "スカラップ R型", "セパレーツ A", "セパレーツ B"});
    } else if (c == 1) {
        Fill(combo1706_, {"スラット幅 25mm", "スラット幅 50mm"});
        Fill(combo1709_, {"スラット幅  80mm", "スラット幅 100mm"});
    } else {
        Fill(combo1706_, {"1列", "2列", "3列", "4列"});
        Fill(combo1709_, {"1列", "2列", "3列", "4列"});
    }
    if (c == 0) {
        Fill(combo1707_, {"2枚", "1枚"});
        if (variant_ == 1 && (first_ == 2 || first_ == 3))
            Fill(combo1710_, {"3スワッグ", "4スワッグ", "5スワッグ"});
        else if (variant_ == 1 && (first_ == 5 || first_ == 6))
            Fill(combo1710_, {"1枚", "2枚", "3枚"});
        else
            Fill(combo1710_, {});
    } else if (c == 1) {
        Fill(combo1707_, {"1列", "2列", "3列", "4列"});
        Fill(combo1710_, {});
    } else {
        Fill(combo1707_, {});
        Fill(combo1710_, {});
    }
    const char* open[4] = {nullptr, nullptr, nullptr, nullptr};
    if (c == 1)
        open[0] = "開く(&O)", open[1] = "開く-右寄せ(&R)", open[2] = "開く-左寄せ(&L)";
    else if (c >= 2)
        open[0] = "開く(&O)", open[1] = "閉じる(&E)";
    else if (variant_ == 1)
        open[0] = "開く(&O)", open[1] = "開く-右寄せ(&R)", open[2] = "開く-左寄せ(&L)",
        open[3] = "閉じる(&E)";
    else if (first_ != 0)
        open[0] = "両端で固定(&O)", open[1] = "右端で固定(&R)", open[2] = "左端で固定(&L)";
    else if (second_ == 0)
        open[0] = "開く(&O)", open[1] = "閉じる(&E)";
    else
        open[0] = "開く-右寄せ(&R)", open[1] = "開く-左寄せ(&L)", open[2] = "閉じる(&E)";
    for (int i = 0; i < 4; ++i)
        if (open[i]) {
            openRadios_[i]->setText(open[i]);
            FitText(openRadios_[i]);
        }
    variant0_->setChecked(variant_ == 0);
    variant1_->setChecked(variant_ == 1);
    Select(combo1706_, variant_ == 0 ? first_ : 0);
    Select(combo1709_, variant_ == 1 ? first_ : 0);
    if (c == 0 && variant_ == 0) {
        Select(combo1707_, first_ != 0 ? 0 : second_);
        Select(combo1710_, 0);
    } else if (c == 0) {
        const bool rows = first_ == 2 || first_ == 3 || first_ == 5 || first_ == 6;
        Select(combo1707_, 0);
        Select(combo1710_, rows ? second_ : 0);
    } else if (c == 1) {
        Select(combo1707_, variant_ == 0 ? second_ : 0);
    }
    if (open_ >= 0 && open_ <= 3)
        openRadios_[open_]->setChecked(true);
    if (mounting_ == 0)
        automatic_->setChecked(true);
    else if (mounting_ == 1)
        ceilingMount_->setChecked(true);
    {
        const QSignalBlocker block(ceilingEdit_);
        ceilingEdit_->setText(QString::number(ceiling_));
    }
    embedCheck_->setChecked(embed_);
}

// --- design handlers -----------------------------------------------------------------------

void CCrtColorPage::OnCategoryButton(int category) {
    CDrapewizardBase* sheet = SheetOf(this);
    // The current category's button already shows itself selected: its press leaves it so.
    if (!sheet || category == category_)
        return;
    CCrtDataList& r = sheet->record();
    StorePageToParams();
    StoreCurtainKindParams(r);
    category_ = category;
    int code = 0;
    if (category == 0) {
        code = r.curtainVariant;
        texture_ = code == 2 ? 0 : 1;
    } else {
        const int variant = category == 1   ? r.blindVariant
                            : category == 2 ? r.shadeVariant
                                            : r.screenVariant;
        code = category * 10 + (variant == 1 ? 1 : 0);
        texture_ = 0;
    }
    r.kindCode = code;
    SelectCurtainKindAt(r, code);
    r.sets[0].kindCode = code;
    OnSetActive();
}

void CCrtColorPage::OnVariant(int variant) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || variant == variant_)
        return;
    CCrtDataList& r = sheet->record();
    StorePageToParams();
    StoreCurtainKindParams(r);
    variant_ = variant;
    int code = 0;
    if (category_ == 0) {
        code = variant == 0 ? (tassel_ != 0 ? 1 : 0) : 2;
        texture_ = 1;
    } else {
        code = category_ * 10 + variant;
    }
    r.kindCode = code;
    SelectCurtainKindAt(r, code);
    r.sets[0].kindCode = code;
    OnSetActive();
}

void CCrtColorPage::OnFirstCombo(int index) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || index < 0 || index == first_)
        return;
    CCrtDataList& r = sheet->record();
    first_ = index;
    if (category_ == 0 && variant_ == 0) {
        // The tassel is a kind of its own; the present parameters carry over to it.
        StorePageToParams();
        StoreCurtainKindParams(r);
        tassel_ = index;
        const int code = index != 0 ? 1 : 0;
        r.kindCode = code;
        SelectCurtainKindAt(r, code);
        r.sets[0].kindCode = code;
    } else {
        r.sets[0].firstChoice = index;
    }
    OnSetActive();
}

void CCrtColorPage::OnSecondCombo(int index) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || index < 0 || index == second_)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    second_ = set.secondChoice = index;
    if (category_ == 0 && variant_ == 0 && first_ == 0 && index == 0 && open_ == 2)
        open_ = set.openState = 1;
    OnSetActive();
}

void CCrtColorPage::OnOpenState(int state) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || state == open_)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    open_ = set.openState = state;
    if (state == 1 && category_ == 3 && variant_ == 0 && std::fabs(set.sillHeight) <= 0.1)
        set.others.on = othersOn_ = false;
    OnSetActive();
}

void CCrtColorPage::OnMounting(int mounting) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || mounting == mounting_)
        return;
    mounting_ = sheet->record().sets[0].mounting = mounting;
    CheckOptionMounting();
    OnSetActive();
}

void CCrtColorPage::ApplyEmbedCeiling() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    const bool before = embed_;
    embed_ = embedCheck_->isChecked();
    sheet->record().sets[0].embedDepth = embed_ ? 150.0 : 0.0;
    CheckOptionMounting();
    if (before != embed_)
        OnSetActive();
}

void CCrtColorPage::CheckOptionMounting() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    const std::string file = GetWizardRelativePath(boxFile_);
    const auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(),
                           [&](const char* n) { return platform::EqualsNoCase(file, n); });
    };
    const auto frames = {"Box/天井付ﾌﾚｰﾑ01.k3d", "Box/天井付ﾌﾚｰﾑ02.k3d"};
    bool reset = false;
    if (mounting_ == 0)
        reset = is(frames);
    else if (embed_)
        reset = !is({"Box/ｶｰﾃﾝﾎﾞｯｸｽ01.k3d", "Box/ｶｰﾃﾝﾎﾞｯｸｽ02.k3d", "Box/ｶｰﾃﾝﾎﾞｯｸｽ03.k3d",
                     "Box/ｶｰﾃﾝﾎﾞｯｸｽ04.k3d", "Box/上飾り01.k3d", "Box/上飾り02.k3d"});
    else
        reset = is(frames);
    if (!reset || boxFile_.empty())
        return;
    boxFile_ = GetWizardPath("Box/ｶｰﾃﾝﾎﾞｯｸｽ01.k3d");
    boxOn_ = set.box.on = false;
    set.box.file = "Box/ｶｰﾃﾝﾎﾞｯｸｽ01.k3d";
    if (optionTab_ == 0)
        attach_->setChecked(false);
    if (const EngineOps* e = Engine(); e && set.box.part > 0)
        e->DeletePart(set.box.part);
    set.box.part = -1;
    sheet->builder().RecalcSizes();
}

bool CCrtColorPage::SwallowedRadio() {
    if (!swallowRadio_)
        return false;
    // The click that took the focus from an invalid ceiling height only restores the controls.
    swallowRadio_ = false;
    QTimer::singleShot(0, this, [this] { RefreshDesignControls(); });
    return true;
}

void CCrtColorPage::OnCeilingCheckRequest(QLineEdit* edit) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    QWidget* next = QApplication::focusWidget();
    if (next && next == sheet->button(QWizard::CancelButton) && !sheet->recheck) {
        // The quit question comes first; answered No, the check runs then.
        sheet->skippedCheck = edit;
        return;
    }
    sheet->skippedCheck = nullptr;
    const bool invalid = IsCeilingHeightInvalid();
    const bool kindButton =
        std::find(std::begin(kindButtons_), std::end(kindButtons_), next) != std::end(kindButtons_);
    // A kind button the focus went to, by the Tab key too, gets its look back; a radio clicked
    // from the invalid edit only gives the focus (a Tab onto it is no click).
    if (invalid && kindButton) {
        QTimer::singleShot(0, this, [this] { RefreshDesignControls(); });
    } else if (invalid && !lastKeyTab_) {
        QWidget* radios[] = {variant0_,      variant1_,      openRadios_[0], openRadios_[1],
                             openRadios_[2], openRadios_[3], automatic_,     ceilingMount_};
        if (std::find(std::begin(radios), std::end(radios), next) != std::end(radios))
            swallowRadio_ = true;
    }
    lastKeyTab_ = false;
    if (invalid)
        QTimer::singleShot(0, this, [this] {
            if (invalid_)
                ReportCeilingRange();
        });
    else
        sheet->recheck = false;
}

bool CCrtColorPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        lastKeyTab_ = IsTabKeyPress(event);
    return QWizardPage::eventFilter(watched, event);
}

void CCrtColorPage::ReportCeilingRange() {
    if (CDrapewizardBase* sheet = SheetOf(this))
        sheet->recheck = false;
    rt::MsgBox(QString("入力値が作成可能な形状の許容範囲を超えました。\n"
                       "入力値は %1 ～ %2 の範囲で指定してください。")
                   .arg(static_cast<long long>(ceilingLower_))
                   .arg(1000000),
               platform::MB_ICONEXCLAMATION, "入力値範囲オーバー");
    ceilingEdit_->setFocus();
    ceilingEdit_->selectAll();
}

bool CCrtColorPage::IsCeilingHeightInvalid() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return false;
    const CCrtDataList& r = sheet->record();
    ceilingLower_ = int(r.height + r.sillHeight);
    invalid_ = ceiling_ < ceilingLower_ || ceiling_ > 1000000;
    return invalid_;
}

// --- options -------------------------------------------------------------------------------

void CCrtColorPage::FillOptionLists() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    const CCrtBaseData& set = sheet->record().sets[0];
    boxFiles_.clear();
    laceFiles_.clear();
    othersFiles_.clear();
    std::vector<std::string> box;
    if (!(mounting_ == 1 && embed_))
        for (int i = 1; i <= 6; ++i) {
            char up[64], standard[64];
            std::snprintf(up, sizeof up, "Box/ｶｰﾃﾝﾚｰﾙ%02d上.k3d", i);
            std::snprintf(standard, sizeof standard, "Box/ｶｰﾃﾝﾚｰﾙ%02d標準.k3d", i);
            box.push_back(up);
            box.push_back(standard);
        }
    for (const char* n : {"Box/ｶｰﾃﾝﾎﾞｯｸｽ01.k3d", "Box/ｶｰﾃﾝﾎﾞｯｸｽ02.k3d", "Box/ｶｰﾃﾝﾎﾞｯｸｽ03.k3d",
                          "Box/ｶｰﾃﾝﾎﾞｯｸｽ04.k3d", "Box/上飾り01.k3d", "Box/上飾り02.k3d"})
        box.push_back(n);
    if (mounting_ == 1 && embed_)
        for (const char* n : {"Box/天井付ﾌﾚｰﾑ01.k3d", "Box/天井付ﾌﾚｰﾑ02.k3d"})
            box.push_back(n);
    for (const std::string& n : box)
        boxFiles_.push_back(GetWizardPath(n));
    if (category_ == 0)
        for (int i = 1; i <= 17; ++i) {
            char n[64];
            std::snprintf(n, sizeof n, "Lace/ﾚｰｽｶｰﾃﾝ%02d.k3d", i);
            laceFiles_.push_back(GetWizardPath(n));
        }
    const int code = set.kindCode;
    const bool floorRoll = code == 30 && std::fabs(set.sillHeight) <= 0.1 && open_ == 0;
    const char* const* others = nullptr;
    static const char* const tilt[] = {"Others/01ﾁﾙﾄ_300ﾐﾘ.k3d", "Others/02ﾁﾙﾄ_500ﾐﾘ.k3d",
                                       "Others/03ﾁﾙﾄ_1000ﾐﾘ.k3d"};
    static const char* const baton[] = {"Others/01ﾊﾞﾄﾝ_300ﾐﾘ.k3d", "Others/02ﾊﾞﾄﾝ_700ﾐﾘ.k3d",
                                        "Others/03ﾊﾞﾄﾝ_1000ﾐﾘ.k3d"};
    static const char* const pull[] = {"Others/01ﾌﾟﾙ_100ﾐﾘ.k3d", "Others/02ﾌﾟﾙ_150ﾐﾘ.k3d",
                                       "Others/03ﾌﾟﾙ_200ﾐﾘ.k3d"};
    if (code == 10)
        others = tilt;
    else if (code == 11)
        others = baton;
    else if (code == 30 && !floorRoll)
        others = pull;
    if (others)
        for (int i = 0; i < 3; ++i)
            othersFiles_.push_back(GetWizardPath(others[i]));

    const QSignalBlocker block(optionTabs_);
    while (optionTabs_->count() > 0)
        optionTabs_->removeTab(0);
    options_->ClearCategories();
    optionGroupTab_.clear();
    const std::pair<const std::vector<std::string>*, const char*> groups[] = {
        {&boxFiles_, "レール/上飾り/カーテンボックス"},
        {&laceFiles_, "レースカーテン"},
        {&othersFiles_, "その他"}};
    for (int g = 0; g < 3; ++g) {
        if (groups[g].first->empty())
            continue;
        options_->AddListCategory(groups[g].second, *groups[g].first);
        optionTabs_->addTab(groups[g].second);
        optionGroupTab_.push_back(g);
    }
    optionTab_ = std::max(std::min(optionTab_, optionTabs_->count() - 1), 0);
    optionTabs_->setCurrentIndex(optionTab_);
    ShowOptionGroup(optionTab_);
}

void CCrtColorPage::ShowOptionGroup(int tab) {
    if (tab < 0 || tab >= int(optionGroupTab_.size()))
        return;
    const int group = optionGroupTab_[size_t(tab)];
    if (group == 0)
        options_->SetSizesAndSelectCategory(157, 79, tab, 153, 64);
    else if (group == 1)
        options_->SetSizesAndSelectCategory(106, 79, tab, 102, 64);
    else
        options_->SetSizesAndSelectCategory(106, 143, tab, 102, 128);
    const std::string& file = group == 0 ? boxFile_ : group == 1 ? laceFile_ : othersFile_;
    const bool on = group == 0 ? boxOn_ : group == 1 ? laceOn_ : othersOn_;
    const int item = std::max(options_->FindItem(file), 0);
    options_->redFrame = on;
    {
        const QSignalBlocker block(options_);
        options_->SetCurSel(options_->count() > 0 ? item : -1);
    }
    options_->EnsureVisible(item);
    attach_->setChecked(on);
}

void CCrtColorPage::OnOptionTab(int tab) {
    if (tab < 0 || tab == optionTab_)
        return;
    optionTab_ = tab;
    ShowOptionGroup(tab);
}

void CCrtColorPage::OnAttachCheck() {
    if (optionTab_ >= int(optionGroupTab_.size()))
        return;
    const bool on = attach_->isChecked();
    options_->redFrame = on;
    options_->update();
    const int group = optionGroupTab_[size_t(optionTab_)];
    if (group == 0) {
        boxOn_ = on;
        ApplyBoxOption(1);
        if (mounting_ == 1 && embed_)
            OnSetActive();
    } else if (group == 2) {
        othersOn_ = on;
        ApplyOthersOption(1);
    } else {
        laceOn_ = on;
        ApplyLaceOption(1);
    }
}

void CCrtColorPage::OnOptionPressed() {
    if (optionTab_ >= int(optionGroupTab_.size()))
        return;
    const std::string file = options_->GetItemPath(options_->GetCurSel());
    if (file.empty() || !platform::FileExists(file))
        return;
    attach_->setChecked(true);
    options_->redFrame = true;
    const int group = optionGroupTab_[size_t(optionTab_)];
    if (group == 0) {
        boxOn_ = true;
        boxFile_ = file;
        ApplyBoxOption(1);
        if (mounting_ == 1 && embed_)
            OnSetActive();
    } else if (group == 2) {
        othersOn_ = true;
        othersFile_ = file;
        ApplyOthersOption(1);
    } else {
        laceOn_ = true;
        laceFile_ = file;
        ApplyLaceOption(1);
    }
}

void CCrtColorPage::RemoveColorUndo(int first, int last) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    for (int i = int(set.colUndo.size()) - 1; i >= 0; --i) {
        const int c = set.colUndo[size_t(i)].component;
        if (c < first || c > last)
            continue;
        set.colUndo.erase(set.colUndo.begin() + i);
        // The position counts the applied entries: only an applied entry takes one with it, so
        // an undone box colour does not undo the curtain colour before it.
        if (set.colUndoPos > i)
            --set.colUndoPos;
    }
    UpdateUndoButtons();
}

void CCrtColorPage::ApplyBoxOption(int colour) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || !ready_)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    const std::string rel = boxFile_.empty() ? std::string() : GetWizardRelativePath(boxFile_);
    if (boxOn_ && !rel.empty() && rel != set.box.file)
        RemoveColorUndo(kComponentBox, kComponentCurtainBox);
    const bool changed = boxOn_ != set.box.on || rel != set.box.file;
    const EngineOps* e = Engine();
    if (changed) {
        for (int32_t* p : {&set.box.part, &set.box.related[0], &set.box.related[1]}) {
            if (e && *p > 0)
                e->DeletePart(*p);
            *p = -1;
        }
        sheet->builder().RecalcSizes();
    }
    set.box.on = boxOn_;
    set.box.file = rel;
    bool built = false;
    if ((changed || rebuilding_) && boxOn_ && !rel.empty()) {
        sheet->builder().BuildBodyStage1();
        built = true;
        if (colour)
            sheet->builder().ApplyColors();
    }
    if (!changed && !built)
        return;
    // A box let into the ceiling changes the room around it: the room is built again and the
    // curtain placed under the new top. While only the curtain is shown there is no room to
    // build, and building one would bring it back.
    if (mounting_ == 1 && embed_ && !curtainOnly_->isChecked()) {
        int32_t& second = set.previewParts[1];
        if (e && second > 0)
            e->DeletePart(second);
        second = -1;
        sheet->builder().BuildPreviewRoom(1);
        sheet->builder().BuildBodyStage1();
    }
    preview_->update();
}

void CCrtColorPage::ApplyLaceOption(int colour) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || !ready_)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    const std::string rel = laceFile_.empty() ? std::string() : GetWizardRelativePath(laceFile_);
    if (laceOn_ && !rel.empty() && rel != set.lace.file)
        RemoveColorUndo(kComponentLace, kComponentLace);
    const bool changed = laceOn_ != set.lace.on || rel != set.lace.file;
    if (changed) {
        if (const EngineOps* e = Engine(); e && set.lace.part > 0)
            e->DeletePart(set.lace.part);
        set.lace.part = -1;
        sheet->builder().RecalcSizes();
    }
    set.lace.on = laceOn_;
    set.lace.file = rel;
    bool built = false;
    if ((changed || rebuilding_) && laceOn_ && !rel.empty()) {
        sheet->builder().BuildBodyStage2();
        built = true;
        if (colour)
            sheet->builder().ApplyColors();
    }
    if (changed || built)
        preview_->update();
}

void CCrtColorPage::ApplyOthersOption(int colour) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || !ready_)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    const std::string rel =
        othersFile_.empty() ? std::string() : GetWizardRelativePath(othersFile_);
    if (othersOn_ && !rel.empty() && rel != set.others.file)
        RemoveColorUndo(kComponentOthers, kComponentOthers);
    const bool changed = othersOn_ != set.others.on || rel != set.others.file;
    if (changed) {
        if (const EngineOps* e = Engine())
            for (int32_t p : set.others.parts)
                if (p > 0)
                    e->DeletePart(p);
        set.others.parts.clear();
        sheet->builder().RecalcSizes();
    }
    set.others.on = othersOn_;
    set.others.file = rel;
    bool built = false;
    if ((changed || rebuilding_) && othersOn_ && !rel.empty()) {
        sheet->builder().BuildBodyStage3();
        built = true;
        if (colour)
            sheet->builder().ApplyColors();
    }
    if (changed || built)
        preview_->update();
}

void CCrtColorPage::ApplyCurtainOnlyPreview() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || !ready_)
        return;
    CCrtDataList& r = sheet->record();
    const bool hide = curtainOnly_->isChecked();
    bool changed = false;
    if (hide == r.roomShown) {
        // The window goes with the room: only the curtain is left to see.
        sheet->builder().DeleteWindowPart();
        const EngineOps* e = Engine();
        for (size_t i = 1; i < r.sets[0].previewParts.size(); ++i) {
            int32_t& p = r.sets[0].previewParts[i];
            if (e && p > 0)
                e->DeletePart(p);
            p = -1;
        }
        r.roomShown = !hide;
        changed = true;
    }
    if (!hide && (changed || rebuilding_))
        sheet->builder().BuildPreviewRoom(1);
    preview_->update();
}

// --- colours and textures ------------------------------------------------------------------

void CCrtColorPage::FillLibraryTabs(bool texture) {
    CDrapewizardBase* sheet = SheetOf(this);
    const int code = sheet ? sheet->record().kindCode : 0;
    std::vector<std::string>& names = texture ? textureTabs_ : colourTabs_;
    const bool fabric = texture && code <= 1;
    if (names.empty()) {
        const std::string favourites = texture ? "99MYTX" : "99MYCOL";
        names = {favourites, "履歴"};
        const std::string root =
            texture ? (fabric ? platform::JoinPath(App().textureRoot,
                                                   std::string("Texture/") + kFabricFolder)
                              : platform::JoinPath(App().textureRoot, "Texture"))
                    : platform::JoinPath(App().colorRoot, "Color");
        for (const std::string& f : Folders(root)) {
            if (f == "99MYTX" || f == "99MYCOL" || (fabric && (f == "05その他ｶｰﾃﾝ" || f == "06布")))
                continue;
            names.push_back(f);
        }
    }
    const QSignalBlocker block(libraryTabs_);
    while (libraryTabs_->count() > 0)
        libraryTabs_->removeTab(0);
    for (size_t i = 0; i < names.size(); ++i)
        libraryTabs_->addTab(i == 0 ? QString("お気に入り") : Q(StripLeadingDigits(names[i])));
    int& current = texture ? block_->textureTab : block_->colourTab;
    if (current < 0 || current >= int(names.size())) {
        const std::string wanted = !texture ? "03赤系_C" : fabric ? "01柄ｶｰﾃﾝ" : kFabricFolder;
        const auto it = std::find(names.begin(), names.end(), wanted);
        current = it == names.end() ? 0 : int(it - names.begin());
    }
    std::vector<int>& items = texture ? block_->textureItems : block_->colourItems;
    if (items.size() != names.size())
        items.assign(names.size(), 0);
}

void CCrtColorPage::FillLibraryThumbnails(int tab, bool texture) {
    library_->RemoveAll();
    shownBlock_ = block_;
    shownTexture_ = texture;
    shownTab_ = tab;
    const std::vector<std::string>& names = texture ? textureTabs_ : colourTabs_;
    if (tab < 0 || tab >= int(names.size()))
        return;
    if ((texture ? App().textureRoot : App().colorRoot).empty())
        return;
    CDrapewizardBase* sheet = SheetOf(this);
    const int code = sheet ? sheet->record().kindCode : 0;
    const std::string& name = names[size_t(tab)];
    const auto add = [&](const std::string& full, const std::string& stored) {
        // The library's pictures fill their cell: a wide texture is cut at the right, not
        // shrunk into a strip. A file without a picture keeps an empty white cell.
        QImage picture = CreateFittedBitmap(ReadHeadBitmap(full), 64, 64, false);
        if (picture.isNull())
            picture = ScaleDibToBitmap(picture, 64, 64);
        library_->AddPicture(picture, WrapThumbnailTitle(Title(full)), stored, texture ? 1 : 0);
    };
    if (name == "履歴") {
        for (const std::string& entry : texture ? textureHistory_ : colourHistory_) {
            const std::string full = ResolveHistoryEntry(entry);
            if (platform::FileExists(full))
                add(full, full);
        }
        return;
    }
    if (!texture) {
        const std::string folder = platform::JoinPath(App().colorRoot, "Color/" + name);
        for (const std::string& f : Files(folder, "*.qwc"))
            add(platform::JoinPath(folder, f), name + "/" + f);
        return;
    }
    const std::string textures = platform::JoinPath(App().textureRoot, "Texture");
    if (code > 2 && name != "99MYTX") {
        const std::string folder = platform::JoinPath(textures, name);
        for (const std::string& sub : Folders(folder))
            for (const std::string& f : Files(platform::JoinPath(folder, sub), "*.ktb")) {
                const std::string full = platform::JoinPath(folder, sub + "/" + f);
                if (style_ != 0 && GetTextureStyle(full) != style_)
                    continue;
                add(full, name + "/" + sub + "/" + f);
            }
        return;
    }
    if (name == "99MYTX" && style_ != 0)
        return;
    const std::string folder =
        name == "99MYTX" ? platform::JoinPath(textures, name)
                         : platform::JoinPath(textures, std::string(kFabricFolder) + "/" + name);
    for (const std::string& f : Files(folder, "*.ktb")) {
        const std::string full = platform::JoinPath(folder, f);
        if (style_ != 0 && GetTextureStyle(full) != style_)
            continue;
        add(full, name + "/" + f);
    }
}

void CCrtColorPage::SelectSettledItem() {
    const int tab = libraryTabs_->currentIndex();
    const std::vector<int>& items = texture_ ? block_->textureItems : block_->colourItems;
    const int item = tab >= 0 && tab < int(items.size()) ? items[size_t(tab)] : 0;
    // A changed selection is reported as a pick would be: on the colour step the next press
    // in the preview places the item.
    if (item < library_->count())
        library_->SetCurSel(library_->count() > 0 ? item : -1);
    library_->EnsureVisible(0);
    library_->EnsureVisible(item + 3);
}

void CCrtColorPage::RememberShownSelection() {
    if (!shownBlock_ || library_->count() == 0)
        return;
    std::vector<int>& items = shownTexture_ ? shownBlock_->textureItems : shownBlock_->colourItems;
    if (shownTab_ >= 0 && shownTab_ < int(items.size()))
        items[size_t(shownTab_)] = library_->GetCurSel();
}

void CCrtColorPage::ReloadLibrary() {
    CDrapewizardBase* sheet = SheetOf(this);
    // A rebuild or a new filter lists the tab again; the item the user chose stays chosen.
    RememberShownSelection();
    SelectCategoryBlock();
    if (sheet && sheet->record().kindCode == 2 && texture_ == 1)
        texture_ = 0; // the style curtain takes colours only
    textureTabs_.clear();
    FillLibraryTabs(texture_ == 1);
    const int tab = texture_ ? block_->textureTab : block_->colourTab;
    FillLibraryThumbnails(tab, texture_ == 1);
    {
        const QSignalBlocker block(libraryTabs_);
        libraryTabs_->setCurrentIndex(tab);
    }
    colourRadio_->setChecked(texture_ == 0);
    textureRadio_->setChecked(texture_ == 1);
    SelectSettledItem();
}

void CCrtColorPage::OnLibraryChoice(int texture) {
    const int tab = libraryTabs_->currentIndex();
    std::vector<int>& items = texture_ ? block_->textureItems : block_->colourItems;
    if (texture == texture_ && texture == 1)
        return;
    if (tab >= 0 && tab < int(items.size()) && texture != texture_)
        items[size_t(tab)] = library_->GetCurSel();
    texture_ = texture;
    ReloadLibrary();
    UpdateStepControls();
}

void CCrtColorPage::OnLibraryTab(int tab) {
    int& current = texture_ ? block_->textureTab : block_->colourTab;
    std::vector<int>& items = texture_ ? block_->textureItems : block_->colourItems;
    if (current >= 0 && current < int(items.size()))
        items[size_t(current)] = library_->GetCurSel();
    current = tab;
    FillLibraryThumbnails(tab, texture_ == 1);
    SelectSettledItem();
}

bool CCrtColorPage::PickAtPoint(const QPoint& pt, int32_t& part, int32_t& shape, float hit[3]) {
    const EngineOps* e = Engine();
    if (!e)
        return false;
    preview_->SyncViewSize();
    const bool parallel = e->GetProjection(0, 0) == 1;
    if (parallel)
        e->SetProjection(0, 0, 0);
    KxVec3 eye{}, dir{}, point{};
    float fov = 0, bank = 0, dist = 0;
    char name[256] = {};
    e->GetCamera(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    e->ScreenToWorld(3, float(pt.x()), float(pt.y()), &point);
    KxVec3 ray{point.x - eye.x, point.y - eye.y, point.z - eye.z};
    bool found = false;
    if (std::sqrt(ray.x * ray.x + ray.y * ray.y + ray.z * ray.z) >= 0.001f) {
        int32_t model = -2, a = 0, b = 0, c = 0;
        float distance = 0;
        part = shape = -2;
        found = e->PickRay(0, &eye, &ray, 0, &part, &model, &shape, &a, &b, &c, &distance) >= 0;
        if (found) {
            char partName[256] = {};
            e->GetPartName(part, partName);
            if (std::string(partName).rfind("透明", 0) == 0) {
                // A transparent part is looked through: pick again without it.
                const int32_t glass = part;
                e->SetPickTarget(2);
                e->SelectPartForPick(glass, -7, -1);
                e->SetPartVisible(glass, 0);
                found =
                    e->PickRay(0, &eye, &ray, 0, &part, &model, &shape, &a, &b, &c, &distance) >= 0;
                e->SetPickTarget(2);
                e->SelectPartForPick(glass, -7, -1);
                e->SetPartVisible(glass, 1);
            }
            const float len = std::sqrt(ray.x * ray.x + ray.y * ray.y + ray.z * ray.z);
            hit[0] = eye.x + ray.x / len * distance;
            hit[1] = eye.y + ray.y / len * distance;
            hit[2] = eye.z + ray.z / len * distance;
        }
    }
    if (parallel)
        e->SetProjection(0, 0, 1);
    return found;
}

void CCrtColorPage::DropMaterial(const QPoint& previewPoint) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    SelectCategoryBlock();
    int32_t part = -2, shape = -2;
    float hit[3] = {0, 0, 0};
    PickAtPoint(previewPoint, part, shape, hit);
    const std::string stored = library_->GetCurSelTag();
    if (stored.empty())
        return;
    const int kind = int(library_->GetUserValue(library_->GetCurSel()));
    const int tab = libraryTabs_->currentIndex();
    const int code = sheet->record().kindCode;
    std::string full;
    bool fromHistory = false;
    if (tab == 1) {
        full = stored;
        fromHistory = true;
    } else if (kind == 1 && code <= 2 && tab != 0) {
        full = platform::JoinPath(App().textureRoot,
                                  std::string("Texture/") + kFabricFolder + "/" + stored);
    } else if (kind == 1) {
        full = platform::JoinPath(App().textureRoot, "Texture/" + stored);
    } else {
        full = platform::JoinPath(App().colorRoot, "Color/" + stored);
    }
    const CCrt3DColorData material{kind, full};
    const int whole = (code == 10 || code == 11) && vane_ == 1 ? 0 : 1;
    const int applied = sheet->builder().ApplyColorAtPick(part, shape, hit, material, whole);
    UpdateUndoButtons();
    preview_->setFocus();
    preview_->update();
    if (kind == 1) {
        RemoveHistoryDuplicate(textureHistoryPath_, kTextureHistoryTitle, full, textureHistory_);
        AddHistoryEntry(textureHistory_, textureHistoryPath_, kTextureHistoryTitle, full);
    } else {
        RemoveHistoryDuplicate(colourHistoryPath_, kColorHistoryTitle, full, colourHistory_);
        AddHistoryEntry(colourHistory_, colourHistoryPath_, kColorHistoryTitle, full);
    }
    if (fromHistory) {
        FillLibraryThumbnails(libraryTabs_->currentIndex(), texture_ == 1);
        const QSignalBlocker block(library_);
        library_->SetCurSel(library_->count() > 0 ? 0 : -1);
        library_->EnsureVisible(0);
    }
    if (applied == 0) {
        sheet->builder().LoadTemplateParts(1);
        PostRebuild(0x8427);
    }
}

void CCrtColorPage::UndoColor() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    if (!CanUndoColor(set))
        return;
    sheet->builder().LoadTemplateParts(1);
    if (set.colUndoPos > 0)
        --set.colUndoPos;
    PostRebuild(0x8427);
}

void CCrtColorPage::RedoColor() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    if (!CanRedoColor(set))
        return;
    sheet->builder().LoadTemplateParts(1);
    if (set.colUndoPos + 1 <= int(set.colUndo.size()))
        ++set.colUndoPos;
    PostRebuild(0x8427);
}

void CCrtColorPage::keyPressEvent(QKeyEvent* e) {
    if (step_ == 2 && (e->modifiers() & Qt::ControlModifier)) {
        if (e->key() == Qt::Key_Z)
            return UndoColor();
        if (e->key() == Qt::Key_Y)
            return RedoColor();
    }
    QWizardPage::keyPressEvent(e);
}

} // namespace drapewiz
