/*
 * Runs the modal dialog that lays a picture texture on the selected shape, one of its face groups,
 * or the selected part. Form_Load reads the textures, takes an engine backup and starts an undo
 * recording; entry_ then says which entry the controls show, and a Snapshot keeps each entry as it
 * was first shown. OK and Preview both go through ApplyTextureFile, which changes the real target
 * at once, so Cancel has to put the opening backup back. OK ends the recording and Cancel drops
 * it. Many handlers are called directly as well as by signals, because Qt does not emit activated,
 * clicked or textEdited when code changes a control.
 */
#include "materials/Tex_MainProForm.h"

#include "materials/FileSelectForm.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/MaterialForms.h"
#include "materials/TextureDialogKit.h"
#include "materials/TextureMapping.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shell/FormEvents.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include "../../lighting/src/LightFormKit.h"
#include "materials/MaterialsState.h"
#include "shell/ShellState.h"

#include <algorithm>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tessaline::Tex_MainProForm {

namespace {
// Side in pixels of the square preview frame; a picture is fitted inside it and need not fill it.
constexpr int kPreview = 96;
// The fifth item of MethodCombo, index 4. It stands for a shape that holds its own texture
// coordinates, and is added or removed as entries are shown, so code must check the item count
// before using index 4.
const QString kSpecial = QStringLiteral("特殊");

// The captions of the controls, found by the control their mnemonic leads to.
void EnableCaptions(const QWidget& dialog, std::initializer_list<const QWidget*> controls, bool on) {
    // A label without a buddy, such as a unit label, gives a null pointer here and matches none of
    // the controls, so its state is left alone.
    for (QLabel* caption : dialog.findChildren<QLabel*>())
        if (std::find(controls.begin(), controls.end(), caption->buddy()) != controls.end())
            caption->setEnabled(on);
}

QString UnitText(float v) {
    return rt::Format(v, Shell().UnitFormat);
}
float Number(const QLineEdit* e) {
    return static_cast<float>(rt::Val(e->text()));
}
// The first 14 characters and "...": a character beyond the basic plane counts once and is
// never cut in two.
QString ShortName(const QString& name) {
    // Counting happens on UCS-4, not on UTF-16 units. A name of 14 characters comes back
    // unchanged; one of 15 becomes 14 characters plus the dots, 17 in all.
    const QList<uint> characters = name.toUcs4();
    if (characters.size() <= 14)
        return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), 14) +
           QStringLiteral("...");
}
} // namespace

Dialog::Dialog() : Form(QStringLiteral("Tex_MainProForm")) {}

bool Dialog::ShapeTarget() const {
    return TextureDialogKit::SelectedTarget().IsShape();
}
bool Dialog::PartTarget() const {
    return TextureDialogKit::SelectedTarget().IsPart();
}
// Entry 0 is the whole shape (or the part), entry i face group i - 1.
TextureDialogKit::TextureTarget Dialog::Target() const {
    // Entry 3 gives face group 2, and entry 0 gives -1, which stands for the whole target. Callers
    // that change the target therefore depend on entry_ being right at the time of the call.
    return TextureDialogKit::SelectedTarget(entry_ >= 1 ? entry_ - 1 : -1);
}
// The members are filled by position, so the order has to match MappingFields. The same set is
// used to show a mapping in LoadTextureSettings and to read it back in ApplyMapping.
TextureDialogKit::MappingFields Dialog::Fields() const {
    return {MethodCombo,      DirectionCombo, RotateCombo, ReverseCombo, ModulationCheck,
            TransparencyCheck, SealCheck,     HDivText,    VDivText,     WidthText,
            HeightText};
}

void Dialog::CreateControls() {
    setWindowTitle(QStringLiteral("テクスチャ設定"));
    // Close rows and margins keep the pages and the commands inside the designed size.
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    top->addLayout(left, 1);
    MainTabStrip = new QTabBar(this);
    MainTabStrip->setObjectName(QStringLiteral("MainTabStrip"));
    // Each tab carries a number as its data because the tabs are not in page order: the second tab
    // carries 3 and the third carries 1. Its position in the strip must not be used in place of
    // that number.
    const std::pair<const char16_t*, int> tabs[] = {
        {u"サイズ/位置", 0}, {u"反射/発光", 3}, {u"透明/鏡面", 1}, {u"その他", 2}};
    for (const auto& [caption, tag] : tabs)
        MainTabStrip->setTabData(MainTabStrip->addTab(QString::fromUtf16(caption)), tag);
    left->addWidget(MainTabStrip);
    TabFrames = new QStackedWidget(this);
    left->addWidget(TabFrames, 1);
    for (int16_t i = 0; i < 4; ++i) {
        TabFrame.Add(i, new QWidget(TabFrames));
        TabFrames->addWidget(&TabFrame(i));
    }
    auto* page = new QVBoxLayout(&TabFrame(0));
    CreatePlacementGrid(page);
    CreateSurfaceChecks(page);
    CreateSizeAndOffsets(page);
    CreatePreviewAndButtons(top);
    // This dereferences the layout of all four pages, so each needs one by now. Page 0 got its
    // layout above; CreateSpecialPages is called at the end of CreatePreviewAndButtons, which is
    // why the loop comes after it.
    for (int16_t i = 0; i < 4; ++i) {
        TabFrame(i).layout()->setContentsMargins(4, 4, 4, 4);
        TabFrame(i).layout()->setSpacing(2);
    }
    // Signals are connected last, so the initial states set while building do not reach handlers
    // that use buttons not yet created.
    ConnectControlEvents();
}

// The target, file, method, direction, rotation and reversal.
void Dialog::CreatePlacementGrid(QBoxLayout* page) {
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The buddy serves twice: it makes the mnemonic move the focus to the control, and it is how
    // EnableCaptions finds the caption to grey. The control must exist before its label is made.
    const auto label = [&](const QString& caption, QWidget* buddy, int row, int column) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, column);
    };
    const auto combo = [this](const char* name, const QStringList& items) {
        return TextureDialogKit::NewCombo(this, name, items);
    };
    PrimitiveCombo = combo("PrimitiveCombo", {});
    label(QStringLiteral("貼付対象(&J):"), PrimitiveCombo, 0, 0);
    grid->addWidget(PrimitiveCombo, 0, 1, 1, 3);
    filenameText = new QLineEdit(this);
    filenameText->setObjectName(QStringLiteral("filenameText"));
    label(QStringLiteral("ファイル名(&F):"), filenameText, 1, 0);
    grid->addWidget(filenameText, 1, 1, 1, 2);
    ReferenceCmd = new QPushButton(QStringLiteral("参照(&E)..."), this);
    ReferenceCmd->setObjectName(QStringLiteral("ReferenceCmd"));
    grid->addWidget(ReferenceCmd, 1, 3);
    MethodCombo = combo("MethodCombo", TextureDialogKit::MethodNames());
    label(QStringLiteral("貼付方法(&M):"), MethodCombo, 2, 0);
    grid->addWidget(MethodCombo, 2, 1);
    DirectionCombo = combo("DirectionCombo", TextureDialogKit::DirectionNames());
    label(QStringLiteral("貼付方向(&D):"), DirectionCombo, 2, 2);
    grid->addWidget(DirectionCombo, 2, 3);
    RotateCombo = combo("RotateCombo", TextureDialogKit::RotationNames());
    label(QStringLiteral("回転(&R):"), RotateCombo, 3, 0);
    grid->addWidget(RotateCombo, 3, 1);
    ReverseCombo = combo("ReverseCombo", TextureDialogKit::ReversalNames());
    label(QStringLiteral("反転(&V):"), ReverseCombo, 3, 2);
    grid->addWidget(ReverseCombo, 3, 3);
    page->addLayout(grid);
}

void Dialog::CreateSurfaceChecks(QBoxLayout* page) {
    auto* checks = new QHBoxLayout;
    const auto check = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        checks->addWidget(c);
        return c;
    };
    ModulationCheck = check("ModulationCheck", QStringLiteral("陰影(&H)"));
    // Ticked before the signals are connected; otherwise the toggle would run EnableEdits while
    // OKCmd and PreviewCmd are still missing.
    ModulationCheck->setChecked(true);
    TransparencyCheck = check("TransparencyCheck", QStringLiteral("黒色透明(&B)"));
    SealCheck = check("SealCheck", QStringLiteral("シール貼付(&K)"));
    page->addLayout(checks);
}

// The repeat count or size, and the offsets.
void Dialog::CreateSizeAndOffsets(QBoxLayout* page) {
    // The two frames side by side, so that the page keeps to the dialog's designed height.
    auto* frames = new QHBoxLayout;
    frames->setSpacing(4);
    auto* frame = new QGroupBox(QStringLiteral("繰り返しサイズ・回数"), this);
    auto* f = new QGridLayout(frame);
    f->setContentsMargins(4, 2, 4, 2);
    f->setSpacing(2);
    // The index of a button is the value kept in sizeMode_: 0 lays the texture by repeat count, 1
    // by size. Both buttons share one parent, which makes Qt treat them as exclusive.
    SizeModeOption.Add(0, new QRadioButton(QStringLiteral("反復回数指定(&I)"), frame));
    SizeModeOption.Add(1, new QRadioButton(QStringLiteral("サイズ指定(&Z)"), frame));
    f->addWidget(&SizeModeOption(0), 0, 0);
    f->addWidget(&SizeModeOption(1), 1, 0);
    // Builds one row of caption, edit box and trailing text, and returns the edit box with the
    // trailing label, so that the caller can keep the label when its unit has to change later.
    const auto field = [](QWidget* parent, QGridLayout* g, const char* name, const QString& caption,
                          int row, const QString& after) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(caption, parent);
        l->setBuddy(e);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
        auto* a = new QLabel(after, parent);
        g->addWidget(a, row, 2);
        return std::make_pair(e, a);
    };
    const auto tight = [](QGridLayout* g) {
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(2);
        return g;
    };
    ReptEditPanel = new QWidget(frame);
    auto* rept = tight(new QGridLayout(ReptEditPanel));
    HDivText = field(ReptEditPanel, rept, "HDivText", QStringLiteral("横(&X):"), 0, QStringLiteral("回")).first;
    VDivText = field(ReptEditPanel, rept, "VDivText", QStringLiteral("縦(&Y):"), 1, QStringLiteral("回")).first;
    SizeEditPanel = new QWidget(frame);
    auto* size = tight(new QGridLayout(SizeEditPanel));
    auto w = field(SizeEditPanel, size, "WidthText", QStringLiteral("幅(&W):"), 0, QStringLiteral("mm"));
    auto h = field(SizeEditPanel, size, "HeightText", QStringLiteral("高さ(&L):"), 1, QStringLiteral("mm"));
    WidthText = w.first;
    HeightText = h.first;
    // UnitLabel 0 and 1 follow the width and height, 2 and 3 the offsets. ResetFields rewrites all
    // four with the current unit, and SizeModeOption_Click greys 2 and 3 by number, so the
    // numbering must stay.
    UnitLabel.Add(0, w.second);
    UnitLabel.Add(1, h.second);
    // Both panels take the same grid cell. SizeModeOption_Click shows one and hides the other, so
    // they never appear on top of each other once it has run.
    f->addWidget(ReptEditPanel, 2, 0);
    f->addWidget(SizeEditPanel, 2, 0);
    frames->addWidget(frame);
    auto* offsets = new QGroupBox(QStringLiteral("テクスチャ位置調整"), this);
    auto* o = new QGridLayout(offsets);
    o->setContentsMargins(4, 2, 4, 2);
    o->setSpacing(2);
    o->setRowStretch(2, 1);
    auto ox = field(offsets, o, "OffsetXText", QStringLiteral("横(&S):"), 0, QStringLiteral("mm"));
    auto oy = field(offsets, o, "OffsetYText", QStringLiteral("縦(&T):"), 1, QStringLiteral("mm"));
    OffsetXText = ox.first;
    OffsetYText = oy.first;
    UnitLabel.Add(2, ox.second);
    UnitLabel.Add(3, oy.second);
    frames->addWidget(offsets);
    page->addLayout(frames);
    page->addStretch(1);
}

void Dialog::CreatePreviewAndButtons(QBoxLayout* top) {
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    top->addLayout(right);
    // The picture is placed inside this frame by its own proportions.
    auto* frame = new QWidget(this);
    // The frame has no layout, so nothing overrides the geometry FitPicture gives the label. With
    // scaled contents the pixmap fills whatever rectangle the label has, and that rectangle alone
    // sets the proportions.
    frame->setFixedSize(kPreview, kPreview);
    TextureImage = new QLabel(frame);
    TextureImage->setObjectName(QStringLiteral("TextureImage"));
    TextureImage->setScaledContents(true);
    TextureImage->setGeometry(0, 0, kPreview, kPreview);
    right->addWidget(frame);
    TexNameLabel = new QLabel(this);
    TexNameLabel->setObjectName(QStringLiteral("TexNameLabel"));
    right->addWidget(TexNameLabel);
    using TextureDialogKit::AddButton;
    RestoreCmd = AddButton(this, right, "RestoreCmd", QStringLiteral("元に戻す(&U)"));
    RemoveCmd = AddButton(this, right, "RemoveCmd", QStringLiteral("解除(&C)"));
    PreviewCmd = AddButton(this, right, "PreviewCmd", QStringLiteral("プレビュー(&P)"));
    TextureDialogKit::AddOkAndCancel(*this, right, OKCmd, CancelCmd);
    CreateSpecialPages();
}

void Dialog::ConnectControlEvents() {
    TextureDialogKit::ConnectCommandButtons(*this);
    const auto on = EventConnector(this);
    // activated fires for a choice by the user and not for setCurrentIndex, so code that moves
    // this combo has to call PrimitiveCombo_Click itself.
    on(PrimitiveCombo, qOverload<int>(&QComboBox::activated), "Tex_MainProForm.PrimitiveCombo_Click",
       [this](int) { PrimitiveCombo_Click(); });
    // Unlike the other combos this one listens to currentIndexChanged, so a change made by code
    // also runs the method rules and enables OK and Preview. ResetFields blocks the signal for
    // that reason.
    on(MethodCombo, qOverload<int>(&QComboBox::currentIndexChanged),
       "Tex_MainProForm.MethodCombo_Click", [this](int) {
           MethodCombo_Click();
           EnableEdits();
       });
    for (int16_t i = 0; i < 2; ++i)
        on(&SizeModeOption(i), &QRadioButton::clicked, "Tex_MainProForm.SizeModeOption_Click",
           [this, i](bool) { SizeModeOption_Click(i); });
    // The seal option depends on black transparency: clearing the latter unticks the seal and
    // greys it. toggled also fires when code sets the box, so the rule holds while settings are
    // loaded or restored.
    on(TransparencyCheck, &QCheckBox::toggled, "Tex_MainProForm.TransparencyCheck_Click",
       [this](bool ticked) {
           EnableEdits();
           if (!ticked)
               SealCheck->setChecked(false);
           SealCheck->setEnabled(ticked);
       });
    for (QCheckBox* c : {ModulationCheck, SealCheck})
        on(c, &QCheckBox::toggled, "Tex_MainProForm.Check_Click", [this](bool) { EnableEdits(); });
    for (QComboBox* c : {DirectionCombo, RotateCombo, ReverseCombo})
        on(c, qOverload<int>(&QComboBox::activated), "Tex_MainProForm.Combo_Change",
           [this](int) { EnableEdits(); });
    // Emptying the name does not in itself enable OK and Preview; typing any character does.
    on(filenameText, &QLineEdit::textEdited, "Tex_MainProForm.filenameText_Change",
       [this](const QString& t) {
           if (!t.isEmpty())
               EnableEdits();
       });
    for (QLineEdit* e : {HDivText, VDivText, WidthText, HeightText, OffsetXText, OffsetYText}) {
        on(e, &QLineEdit::textEdited, "Tex_MainProForm.Text_Change",
           [this](const QString&) { EnableEdits(); });
        lightkit::OnLeave(e, QStringLiteral("Tex_MainProForm.Text_LostFocus"),
                          [this, e] { CheckField(e); });
    }
}

// Marks that there is something to apply. It enables the OK and Preview buttons, not the edit
// boxes.
void Dialog::EnableEdits() {
    OKCmd->setEnabled(true);
    PreviewCmd->setEnabled(true);
}

// Puts the page into the state of a target without a texture. It runs at loading and again from
// LoadEntry when the whole shape has no texture, so nothing in it may rely on being run once,
// except what previewBoxTaken_ guards.
void Dialog::ResetFields() {
    MaterialForms::LowerTreeWindow();
    for (QWidget* w : {static_cast<QWidget*>(OKCmd), static_cast<QWidget*>(RemoveCmd),
                       static_cast<QWidget*>(PreviewCmd), static_cast<QWidget*>(SealCheck),
                       static_cast<QWidget*>(GoCGICmd)})
        w->setEnabled(false);
    // The box the pictures are fitted into, as the form lays it out before any picture moved it.
    if (!previewBoxTaken_) {
        previewBox_ = TextureImage->geometry();
        previewBoxTaken_ = true;
    }
    AttrList->clear();
    {
        // The method rules run for the new method; OK and Preview stay as they are.
        const QSignalBlocker quiet(MethodCombo);
        MethodCombo->setCurrentIndex(0);
    }
    MethodCombo_Click();
    DirectionCombo->setCurrentIndex(0);
    // setChecked does not emit clicked, so the handler is called by hand to set sizeMode_ and swap
    // the panels.
    SizeModeOption(0).setChecked(true);
    SizeModeOption_Click(0);
    ReverseCombo->setCurrentIndex(0);
    RotateCombo->setCurrentIndex(0);
    HDivText->setText(QStringLiteral("1"));
    VDivText->setText(QStringLiteral("1"));
    WidthText->setText(UnitText(1));
    HeightText->setText(UnitText(1));
    ClearTextureFields();
    // When no unit name is given, the labels keep the text they already have, which is mm from
    // their creation.
    if (const QString unit = TextureDialogKit::UnitName(); !unit.isEmpty())
        for (int16_t i = 0; i < 4; ++i)
            UnitLabel(i).setText(unit);
}

// The order matters: the fields are reset, the recording starts, the texture numbers and special
// values are read, and the shape is backed up before the search below, which may already remove a
// texture from it.
void Dialog::Form_Load() {
    ResetFields();
    lastFolder_.clear();
    ReflectCommentLabel->setText(QStringLiteral("※透明の設定は、レンダリング時のみ有効です。\r\n"
                                                "※鏡面の設定は、フォンシェーディングを有効に\r\n"
                                                "　している時と、レンダリング時のみ有効です。"));
    const CurrentSelectionState& s = CurrentSelection();
    const bool shape = ShapeTarget(), part = PartTarget();
    if (shape || part) {
        Undo().BeginRecording(shape ? 9 : 8, QStringLiteral("テクスチャ設定"),
                              QStringLiteral("Tex_MainProForm.OKCmd_Click"));
        // Remembers that a recording is open. OK ends it and DropRecord cancels it, and both check
        // this flag because nothing is recorded when neither a shape nor a part is selected.
        recording_ = true;
    }
    // A shape with 3 face groups gets 4 entries: 0 for the whole shape and 1 to 3 for groups 0 to
    // 2. A shape without groups, a part, or no selection gets a single entry.
    const int32_t groups = shape ? Kxi_GetPrimitiveListNum(s.ShapeModel, s.ShapeNumber) : 0;
    const int entries = groups >= 1 ? groups + 1 : 1;
    // A value of -1 means no texture. A part keeps -1 here, since textures are read for shapes
    // only, and so it gets no special values from this pass either.
    textures_.assign(size_t(entries), -1);
    if (shape) {
        textures_[0] = Kxi_GetShapeTexture(s.ShapeModel, s.ShapeNumber);
        for (int i = 1; i < entries; ++i)
            textures_[size_t(i)] = Kxi_GetPrimitiveTexture(s.ShapeModel, s.ShapeNumber, i - 1);
    }
    special_.assign(size_t(entries), {});
    for (int i = 0; i < entries; ++i)
        if (textures_[size_t(i)] >= 0)
            special_[size_t(i)] = ReadSpecialValues(textures_[size_t(i)]);
    // This copy stays as it was at opening; RestoreCmd_Click copies it back over special_ for all
    // entries together.
    specialBackup_ = special_;
    if (shape) {
        Kxi_BackupShape(s.ShapeModel, s.ShapeNumber);
        PrimitiveCombo->addItem(QStringLiteral("形状全体"));
        for (int i = 0; i < groups; ++i) {
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetPrimitiveName(s.ShapeModel, s.ShapeNumber, i, name);
            PrimitiveCombo->addItem(QString::fromUtf8(name));
        }
        // Indexed by entry, so slot 0 exists but is not used: the snapshot of entry 0 lives in
        // whole_.
        faces_.assign(size_t(entries), {});
        // The first textured face group wins over the whole shape.
        for (;;) {
            // With textures_ {5, -1, 7} the pass picks entry 2. If its picture file is missing,
            // slot 2 becomes -1 and the next pass picks entry 0. Each pass either leaves the loop
            // or clears one slot, so the search ends.
            entry_ = 0;
            for (int i = 1; i < entries; ++i)
                if (textures_[size_t(i)] >= 0) {
                    entry_ = i;
                    break;
                }
            if (textures_[size_t(entry_)] < 0) {
                OKCmd->setEnabled(false);
                break;
            }
            if (LoadTextureSettings(textures_[size_t(entry_)])) {
                // Also when a face group is shown first: the whole shape's entry then still
                // offers the special method, which keeps the coordinates the shape holds.
                if (Kxi_ChkShapeHoldTCoord(s.ShapeModel, s.ShapeNumber) == 1) {
                    if (MethodCombo->count() == 4)
                        MethodCombo->addItem(kSpecial);
                    MethodCombo->setCurrentIndex(4);
                }
                for (QPushButton* b : {PreviewCmd, RemoveCmd, GoCGICmd, OKCmd})
                    b->setEnabled(true);
                break;
            }
            // Only the entry whose picture is gone loses its texture: the other face groups and
            // the whole shape keep theirs, and the search goes on to the next textured entry.
            textures_[size_t(entry_)] = -1;
            // Works on Target(), which follows entry_, so it must run before the next pass moves
            // entry_ on.
            RemoveCmd_Click();
        }
        // Moving the combo emits no activated signal, hence the direct call that follows. It finds
        // the chosen entry equal to entry_, so it skips StoreSpecialValues, whose pages have not
        // been filled yet, then loads the entry and takes its first snapshot.
        PrimitiveCombo->setCurrentIndex(entry_);
        PrimitiveCombo_Click();
    } else if (part) {
        // A part has no entries in the combo, so PrimitiveCombo_Click is not called and whole_
        // stays untaken. RestoreCmd_Click relies on that to leave the pages as they are.
        entry_ = 0;
        LoadEntry(false);
        Kxi_BackupParts(s.SelectedPart);
    }
    // With no entry shown (a part, or nothing selected) the reflection choice still follows the
    // brightness and highlight the page holds.
    UpdateReflectOption();
    // The size is given in twips; at 15 twips to the pixel it comes to 453 by 315 pixels.
    setFixedSize(6795 / rt::TwipsPerPixel, 4725 / rt::TwipsPerPixel);
    ShowPage(0);
}

// Fits into the box saved by ResetFields, not the label's current geometry; otherwise each picture
// would be fitted into the rectangle of the one before and the preview would shrink.
void Dialog::FitPicture(int32_t width, int32_t height) {
    TextureImage->setGeometry(TextureDialogKit::FittedPicture(previewBox_, width, height));
}

// Scales to the label's present size, so FitPicture has to come first when the new picture has
// other proportions. A file that cannot be decoded leaves the preview empty.
void Dialog::ShowPicture(const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    // A picture claiming a huge size is read at the preview's scale, never in full.
    if (size.isValid() && !size.isEmpty())
        reader.setScaledSize(size.scaled(TextureImage->size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage image = reader.read();
    TextureImage->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

// Returns false when the engine gives no file name or the file is not on disk. The name and folder
// are then cleared but the mapping fields keep their old values; Form_Load uses the result to pass
// over such an entry.
bool Dialog::LoadTextureSettings(int32_t texture) {
    char path[1024] = {};
    if (Kxi_GetTextureFilename(texture, path) < 0 || !QFileInfo(QString::fromUtf8(path)).isFile()) {
        filenameText->clear();
        TexNameLabel->clear();
        folder_.clear();
        return false;
    }
    const QString full = QString::fromUtf8(path);
    filenameText->setText(QFileInfo(full).fileName());
    folder_ = QFileInfo(full).path() + u'/';
    // Outlives folder_, which is cleared along with the texture fields, so that CheckTextureFile
    // can still find a bare file name typed afterwards.
    lastFolder_ = folder_;
    char name[1024] = {};
    Kxi_GetTextureName(texture, name);
    // Cuts the last extension only: wood.dark.png is shown as wood.dark.
    TexNameLabel->setText(ShortName(QFileInfo(QString::fromUtf8(name)).completeBaseName()));
    const QSize size = TextureDialogKit::PictureSize(full);
    FitPicture(size.width(), size.height());
    ShowPicture(full);
    TextureMapping m;
    QW_MAIN::GetTextureInfoRotated(texture, m);
    TextureDialogKit::ShowMapping(Fields(), m, [this](int16_t mode) {
        sizeMode_ = mode;
        SizeModeOption(mode).setChecked(true);
        SizeModeOption_Click(mode);
    });
    // Called even though ShowMapping may have changed the combo: choosing the index it already has
    // emits no signal, and the rules for seal, direction and size mode would then not run.
    MethodCombo_Click();
    float x = 0, y = 0;
    Kxi_GetTextureOffset(texture, &x, &y);
    OffsetXText->setText(UnitText(x));
    OffsetYText->setText(UnitText(y));
    ShowProductInfo(full);
    return true;
}

// Fills the page for the entry in entry_, which the caller has already set. It reads the texture
// from the engine afresh, not from textures_, so a texture laid by Preview or taken off by Remove
// shows up when the user comes back to the entry.
void Dialog::LoadEntry(bool faceGroup) {
    const CurrentSelectionState& s = CurrentSelection();
    product.ClearKeepingUnit();
    if (faceGroup) {
        // The special method belongs to the whole shape alone. Its item is taken out while a face
        // group is shown and added again below on return; the count checks keep it from being
        // removed or added twice.
        if (whole_.method == 4 && MethodCombo->count() == 5)
            MethodCombo->removeItem(4);
        if (PrimitiveCombo->currentIndex() < 1 && PrimitiveCombo->count() > 1) {
            PrimitiveCombo->setCurrentIndex(1);
            PrimitiveCombo_Click();
        }
        const int32_t t = Kxi_GetPrimitiveTexture(s.ShapeModel, s.ShapeNumber, entry_ - 1);
        if (t == -1) {
            ClearTextureFields();
            ShowProductInfo({});
            OKCmd->setEnabled(false);
        } else {
            EnableEdits();
            LoadTextureSettings(t);
        }
        return;
    }
    if (whole_.method == 4 && MethodCombo->count() == 4)
        MethodCombo->addItem(kSpecial);
    if (ShapeTarget()) {
        const int32_t t = Kxi_GetShapeTexture(s.ShapeModel, s.ShapeNumber);
        if (t == -1) {
            ResetFields();
            return;
        }
        EnableEdits();
        LoadTextureSettings(t);
        // Overrides the method that LoadTextureSettings has just shown. The index change runs
        // MethodCombo_Click, which greys the mapping controls.
        if (Kxi_ChkShapeHoldTCoord(s.ShapeModel, s.ShapeNumber) == 1 && MethodCombo->count() == 5)
            MethodCombo->setCurrentIndex(4);
    } else {
        OKCmd->setEnabled(false);
    }
}

void Dialog::PrimitiveCombo_Click() {
    // An empty combo reports -1, which is treated as entry 0.
    const int chosen = std::max(PrimitiveCombo->currentIndex(), 0);
    if (chosen != entry_)
        StoreSpecialValues();
    // StoreSpecialValues runs before this assignment, while entry_ still names the entry being
    // left.
    entry_ = chosen;
    LoadEntry(entry_ >= 1);
    ShowTransRefValues(entry_);
    ShowSpecularValues();
    // Showing an entry makes its values the ones OK may apply.
    EnableEdits();
    Snapshot& s = entry_ == 0 ? whole_ : faces_[size_t(entry_)];
    // Must come after the loading above. Capture ignores an entry already taken, so returning to
    // an entry keeps its first snapshot and not the edits made since.
    Capture(s);
}

// MethodCombo is left out on purpose of this list's use: with the special method everything listed
// is greyed, and the method is the way back to an ordinary mapping.
void Dialog::EnableMappingControls(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{filenameText, ReferenceCmd, PrimitiveCombo, DirectionCombo,
                                         &SizeModeOption(0), &SizeModeOption(1), HDivText, VDivText,
                                         WidthText, HeightText, ModulationCheck, TransparencyCheck,
                                         SealCheck, RotateCombo, ReverseCombo, OffsetXText,
                                         OffsetYText, &UnitLabel(0), &UnitLabel(1), &UnitLabel(2),
                                         &UnitLabel(3)})
        w->setEnabled(on);
    EnableCaptions(*this, {filenameText, DirectionCombo, HDivText, VDivText, WidthText, HeightText,
                           OffsetXText, OffsetYText, RotateCombo, ReverseCombo},
                   on);
}

// Index 4 greys the mapping controls and stops there. For the other methods everything is enabled
// first and then narrowed, so the seal and method rules have to come after EnableMappingControls.
void Dialog::MethodCombo_Click() {
    const int m = MethodCombo->currentIndex();
    if (m == 4) {
        EnableMappingControls(false);
        return;
    }
    EnableMappingControls(true);
    SealCheck->setEnabled(TransparencyCheck->isChecked());
    TextureDialogKit::ApplyMethodRule(m, SizeModeOption(0), SizeModeOption(1), DirectionCombo,
                                      [this] { SizeModeOption_Click(0); });
}

// Sets sizeMode_ and the panels but not the radio button, so code that calls it directly checks
// the button as well. The offsets are usable by size only, in step with ApplyMapping, which writes
// zero offsets for a repeat count.
void Dialog::SizeModeOption_Click(int16_t index) {
    sizeMode_ = index;
    ReptEditPanel->setVisible(index == 0);
    ReptEditPanel->setEnabled(index == 0);
    SizeEditPanel->setVisible(index == 1);
    SizeEditPanel->setEnabled(index == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{OffsetXText, OffsetYText, &UnitLabel(2),
                                                      &UnitLabel(3)})
        w->setEnabled(index == 1);
    EnableCaptions(*this, {OffsetXText, OffsetYText}, index == 1);
    EnableEdits();
}

bool Dialog::CheckField(QLineEdit* box) {
    // The dialog going away with the text in a field is no leaving of the field.
    if (closing_)
        return true;
    // An offset lies within one repeat of the texture.
    const bool offset = box == OffsetXText || box == OffsetYText;
    // With a UnitStep of 0 or less the smallest count or size is 0.1. For an offset the range
    // starts at 0 and ends at the size typed in the matching field: a width of 200 allows a
    // horizontal offset from 0 to 200.
    const float minimum = offset ? 0.0f : (Shell().UnitStep > 0 ? Shell().UnitStep : 0.1f);
    const float maximum = box == OffsetXText   ? Number(WidthText)
                          : box == OffsetYText ? Number(HeightText)
                                               : 1e10f;
    return TextureDialogKit::CheckMappingField(*box, box == HDivText || box == VDivText,
                                               offset ? 0.0f : 1.0f, minimum, maximum);
}

void Dialog::ReferenceCmd_Click() {
    // The file chooser starts from the present file if it exists, otherwise from an empty path.
    // The same variable then receives the user's choice.
    QString path = folder_ + filenameText->text();
    if (filenameText->text().isEmpty() || !QFileInfo(path).isFile())
        path.clear();
    int32_t width = 0, height = 0, offset = 0, kind = 0;
    if (FileSelectForm::ImgFileSelect(path, width, height, offset, kind, 0, 0, 1) != 1)
        return;
    // Any other kind is dropped without a message, before a single field of the dialog has been
    // changed.
    if (kind < 2 || kind > 4)
        return;
    const QFileInfo chosen(path);
    filenameText->setText(chosen.fileName());
    folder_ = chosen.path() + u'/';
    TexNameLabel->setText(ShortName(chosen.completeBaseName()));
    if (!folder_.isEmpty())
        lastFolder_ = folder_;
    TextureImage->clear();
    // The label must have the new proportions before ShowPicture, which reads the image at the
    // label's size.
    FitPicture(width, height);
    ShowPicture(path);
    EnableEdits();
    TakeFileSpecialValues(path, kind);
}

// Decides whether the name can be applied, and tidies it on the way. An empty name passes, since
// it means that no new texture is to be laid. A typed path is split so that folder_ holds the
// folder and the field only the file name.
bool Dialog::CheckTextureFile() {
    QString name = filenameText->text();
    if (name.isEmpty()) {
        folder_.clear();
        return true;
    }
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        const QString part = QW_UTIL::GetFolderPart(name);
        if (!part.isEmpty())
            folder_ = part;
        filenameText->setText(QW_UTIL::GetFileNamePart(name));
    }
    // A bare name is looked up in the last folder used. If there is none either, the path is
    // relative and is checked against the working directory.
    if (folder_.isEmpty())
        folder_ = lastFolder_;
    return QFileInfo(folder_ + filenameText->text()).isFile();
}

// Lays the shown mapping on the current target. With the special method no texture is made,
// because a new one would replace the coordinates the shape holds; the opening state is restored
// instead.
void Dialog::ApplyMapping() {
    if (MethodCombo->currentIndex() == 4 && RemoveCmd->isEnabled()) {
        // The restore gives the shape back its own coordinates; what the user typed on the
        // special-material pages is still what OK writes.
        QLineEdit* const pages[] = {TransText,   RefractText, ReflectText,
                                    &RefText(0), &RefText(1), EmitText};
        QString typed[std::size(pages)];
        for (size_t i = 0; i < std::size(pages); ++i)
            typed[i] = pages[i]->text();
        RestoreCmd_Click();
        for (size_t i = 0; i < std::size(pages); ++i)
            pages[i]->setText(typed[i]);
        return;
    }
    // Without a file name the target keeps what it has. Taking a texture off is the work of
    // RemoveCmd_Click, which has already done it by then.
    if (filenameText->text().isEmpty())
        return;
    const int32_t texture = TextureDialogKit::MakeTexture(
        folder_ + filenameText->text(), TextureDialogKit::ReadMapping(Fields(), sizeMode_));
    if (texture < 0)
        return;
    // The offset moves a texture laid by size only.
    if (sizeMode_ == 1)
        Kxi_SetTextureOffset(texture, Number(OffsetXText), Number(OffsetYText));
    else
        Kxi_SetTextureOffset(texture, 0, 0);
    TextureDialogKit::LayTexture(Target(), texture);
}

// All checks come before anything is applied, so a refused field leaves the target as it was and
// the dialog open, with the focus on the first mapping field that failed.
void Dialog::OKCmd_Click() {
    for (QLineEdit* box : {HDivText, VDivText, HeightText, WidthText}) {
        if (!CheckField(box)) {
            box->setFocus();
            return;
        }
        // OK takes the size as a plain number, which the field then shows.
        if (box == HeightText || box == WidthText)
            box->setText(rt::Format(Number(box)));
    }
    if (!CheckSpecialFields())
        return;
    if (!ApplyTextureFile())
        return;
    Materials().TexMainProForm.clickOKCmd = 1;
    // Set before hide(), because hiding takes the focus from a field and its leave handler would
    // otherwise check the text.
    closing_ = true;
    hide();
    whole_ = {};
    faces_.clear();
    // recording_ is still read below, so the dialog object has to outlive this call.
    UnloadWithMode(vbFormCode, true);
    QW_MAIN::RefreshAllViews();
    if (recording_)
        Undo().EndRecording();
    recording_ = false;
    MarkModified();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void Dialog::ShowMissingFile() {
    TextureDialogKit::ShowMissingTextureFile(filenameText, folder_ + filenameText->text());
}

// Shared by OK and Preview. The mapping goes first: with the special method ApplyMapping restores
// the opening special values and then puts the typed text back into the pages, and the two calls
// after it write that text.
bool Dialog::ApplyTextureFile() {
    if (!CheckTextureFile()) {
        ShowMissingFile();
        return false;
    }
    ApplyMapping();
    ApplyTransRef();
    ApplySpecularEmission();
    return true;
}

void Dialog::ClearTextureFields() {
    filenameText->clear();
    TexNameLabel->clear();
    folder_.clear();
    TextureImage->clear();
    OffsetXText->setText(QStringLiteral("0.0"));
    OffsetYText->setText(QStringLiteral("0.0"));
}

// This is no dry run: the target itself is changed, and Cancel undoes it from the opening backup.
void Dialog::PreviewCmd_Click() {
    if (!ApplyTextureFile())
        return;
    ShowProductInfo(filenameText->text().isEmpty() ? QString() : folder_ + filenameText->text());
    QW_MAIN::RedrawView(3, false);
}

// The target back from the opening backup, with the handles its own switches give it.
void Dialog::RestoreTarget() {
    const CurrentSelectionState& s = CurrentSelection();
    RestoreOpeningSpecialValues();
    if (ShapeTarget()) {
        Kxi_RestoreShape(1);
        // The three switches start at 7, the values that are used if the call does not fill them
        // in.
        int32_t a = 7, b = 7, c = 7;
        Kxi_GetShapeHandleControlSW(s.ShapeModel, s.ShapeNumber, &a, &b, &c);
        Kxi_SetHandleControlSW(a, b, c);
    } else if (PartTarget()) {
        Kxi_RestoreParts(1);
        Kxi_SelectParts(s.SelectedPart);
        QW_MAIN::SetPartHandles(s.SelectedPart);
    }
}

// Undoes the target and the result flag, but leaves the views and the undo recording to
// DropRecord. They are separate because CancelCmd_Click hides and unloads the dialog between the
// two.
void Dialog::CancelTarget() {
    RestoreTarget();
    whole_ = {};
    faces_.clear();
    Materials().TexMainProForm.clickOKCmd = 0;
}

void Dialog::DropRecord() {
    QW_MAIN::RefreshAllViews();
    if (recording_)
        Undo().CancelRecording();
    recording_ = false;
}

void Dialog::CancelCmd_Click() {
    closing_ = true;
    CancelTarget();
    hide();
    UnloadWithMode(vbFormCode, true);
    DropRecord();
}

// Takes the texture off at once, without waiting for OK; Cancel brings it back. The field is left
// empty, so a following OK lays nothing. folder_ is kept, and a bare name typed next is looked for
// there.
void Dialog::RemoveCmd_Click() {
    TextureDialogKit::RemoveTexture(Target());
    filenameText->clear();
    TexNameLabel->clear();
    TextureImage->clear();
    QW_MAIN::RedrawView(3, false);
    MarkModified();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    GoCGICmd->setEnabled(false);
    EnableEdits();
    ShowProductInfo({});
}

// Keeps the first state seen and ignores later calls. The values are given by position and must
// follow the member order of Snapshot; numbers are stored as the text shown, so restoring them
// involves no rounding.
void Dialog::Capture(Snapshot& s) {
    if (s.taken)
        return;
    s = {true,
         filenameText->text(),
         folder_,
         TexNameLabel->text(),
         MethodCombo->currentIndex(),
         DirectionCombo->currentIndex(),
         sizeMode_,
         RotateCombo->currentIndex(),
         ReverseCombo->currentIndex(),
         HDivText->text(),
         VDivText->text(),
         WidthText->text(),
         HeightText->text(),
         OffsetXText->text(),
         OffsetYText->text(),
         ModulationCheck->isChecked(),
         TransparencyCheck->isChecked(),
         SealCheck->isChecked(),
         AttrList->toPlainText()};
}

void Dialog::Restore(const Snapshot& s) {
    if (!s.taken)
        return;
    filenameText->setText(s.file);
    folder_ = s.folder;
    TexNameLabel->setText(s.name);
    // Comes before direction and size mode, because a change of method runs rules that can alter
    // both. The limit covers a missing special item: a stored 4 with four items left selects index
    // 3.
    MethodCombo->setCurrentIndex(std::min(s.method, MethodCombo->count() - 1));
    DirectionCombo->setCurrentIndex(s.direction);
    SizeModeOption(static_cast<int16_t>(s.sizeMode)).setChecked(true);
    SizeModeOption_Click(static_cast<int16_t>(s.sizeMode));
    HDivText->setText(s.hDiv);
    VDivText->setText(s.vDiv);
    WidthText->setText(s.width);
    HeightText->setText(s.height);
    ModulationCheck->setChecked(s.shade);
    // Must precede the seal: unticking this box clears SealCheck through its handler, so the
    // reverse order could lose the restored value.
    TransparencyCheck->setChecked(s.black);
    SealCheck->setChecked(s.seal);
    RotateCombo->setCurrentIndex(s.rotate);
    ReverseCombo->setCurrentIndex(s.reverse);
    if (!s.file.isEmpty())
        ShowPicture(s.folder + s.file);
    else
        TextureImage->clear();
    OffsetXText->setText(s.offsetX);
    OffsetYText->setText(s.offsetY);
    AttrList->setPlainText(s.product);
}

// Puts the shown entry back to its snapshot. An ordinary mapping returns to the controls only and
// reaches the target with the next OK or Preview, while the special-material values are written at
// once.
void Dialog::RestoreCmd_Click() {
    const CurrentSelectionState& s = CurrentSelection();
    const Snapshot& shown = entry_ >= 1 ? faces_[size_t(entry_)] : whole_;
    if (entry_ >= 1) {
        Restore(shown);
    } else {
        if (whole_.method == 4 && ShapeTarget()) {
            // For the special method the fields cannot describe the coordinates, so the shape
            // itself is restored. It is backed up again straight away, so that a later Restore or
            // Cancel still has the opening state to return to.
            Kxi_RestoreShape(1);
            Kxi_BackupShape(s.ShapeModel, s.ShapeNumber);
        }
        Restore(shown);
    }
    // Every entry's special-material values go back to the copy taken at opening, and reach the
    // engine at once. The pages show the entry's first-shown values again; an entry never shown
    // (a part, or nothing selected) has none, and its pages keep what they hold.
    special_ = specialBackup_;
    if (shown.taken) {
        ShowTransRefValues(entry_);
        ShowSpecularValues();
    }
    ApplyTransRef();
    ApplySpecularEmission();
    OKCmd->setEnabled(true);
    RemoveCmd->setEnabled(!filenameText->text().isEmpty());
}

// Closing by the window's own control counts as Cancel. OK and Cancel unload with vbFormCode and
// have done their work already, so for them this only raises the tree window that ResetFields
// lowered. Closing is not refused.
void Dialog::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    MaterialForms::RaiseTreeWindow();
    if (UnloadMode == vbFormControlMenu && !closing_) {
        closing_ = true;
        CancelTarget();
        DropRecord();
    }
}

void Dialog::Form_Unload(int16_t&) {
    QW_UICTL::SetCommandMode(TextureDialogKit::CommandModeAfterClosing());
}

void ShowModal() {
    // Cleared before showing, so the flag reads 1 afterwards only if OK went through.
    Materials().TexMainProForm.clickOKCmd = 0;
    TextureDialogKit::ShowFreshModal<Dialog>(MainWindowForm::InstanceIfLoaded());
}

} // namespace tessaline::Tex_MainProForm

namespace tessaline::MainWindow {

void EditSelectionTexture() {
    // A shape creation chosen from the menu and not yet placed ends here.
    SetModelCreateIndex(-1);
    QW_MAIN::ShowGuidance(QStringLiteral("SetTexture"));
    // The mode holds while the dialog is open; Form_Unload replaces it when the dialog closes.
    QW_UICTL::SetCommandMode(CommandMode::MaterialDialog);
    Tex_MainProForm::ShowModal();
}

} // namespace tessaline::MainWindow
