/*
 * Lets the user lay, preview and remove a texture on the selected shape, one of its face groups or
 * a part. Form_Load backs up the target and, for a shape, fills the controls from its present
 * texture; Preview and OK change the real target through ApplyTexture, so Cancel and the title bar
 * go back to that backup. Snapshots of the controls, one for the whole shape and one per face
 * group, serve the Restore button. Many control signals also fire when the dialog sets values
 * itself, so the order of assignments matters in several methods.
 */
#include "materials/Tex_MainForm.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/FileSelectForm.h"
#include "materials/KtbFile.h"
#include "materials/MaterialForms.h"
#include "materials/TextureDialogKit.h"
#include "materials/TextureMapping.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shell/FormEvents.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include "../../lighting/src/LightFormKit.h"
#include "materials/MaterialsState.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/process.h>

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
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <initializer_list>

namespace tessaline::Tex_MainForm {

namespace {
constexpr int kFrameSide = 128;
// Index just behind the ordinary methods, of which the list has to hold four for AddSpecialMethod
// to act. The entry is used for a shape for which Kxi_ChkShapeHoldTCoord reports 1.
constexpr int16_t kSpecialIndex = 4;
const QString kSpecial = QStringLiteral("特殊");

// Trimming the result removes the blank that an empty first or last part leaves: an empty series
// and the name Oak give Oak.
QString Joined(std::initializer_list<QString> parts) {
    QStringList kept;
    for (const QString& p : parts)
        kept << p;
    return kept.join(u' ').trimmed();
}
} // namespace

Dialog::Dialog() : Form(QStringLiteral("Tex_MainForm")) {}

bool Dialog::ShapeTarget() const {
    return TextureDialogKit::SelectedTarget().IsShape();
}
bool Dialog::PartTarget() const {
    return TextureDialogKit::SelectedTarget().IsPart();
}
// The check box can be ticked while the list has no choice, so both are tested.
bool Dialog::FaceGroupTarget() const {
    return ShapeTarget() && PrimitiveCheck->isChecked() && PrimitiveCombo->currentIndex() >= 0;
}
// -1 addresses the whole shape or part, an index of 0 or more one face group of the shape.
TextureDialogKit::TextureTarget Dialog::Target() const {
    return TextureDialogKit::SelectedTarget(FaceGroupTarget() ? PrimitiveCombo->currentIndex() : -1);
}
// The values are matched to the struct by position, so their order must follow its declaration.
TextureDialogKit::MappingFields Dialog::Fields() const {
    return {MethodCombo,      DirectionCombo, RotateCombo, ReverseCombo, ModulationCheck,
            TransparencyCheck, SealCheck,     HDivText,    VDivText,     WidthText,
            HeightText};
}
bool Dialog::SpecialSelected() const {
    return MethodCombo->count() > kSpecialIndex && MethodCombo->currentIndex() == kSpecialIndex;
}

// Signals are connected last. The handlers reach controls from several groups, such as OKCmd from
// the text fields, so none may run before all controls exist.
void Dialog::CreateControls() {
    setWindowTitle(QStringLiteral("テクスチャ設定"));
    auto* top = new QHBoxLayout(this);
    auto* page = new QVBoxLayout;
    top->addLayout(page, 1);
    CreatePlacementGrid(page);
    CreateSizeFields(page);
    CreateSurfaceChoices(page);
    CreateProductInfo(page);
    CreatePreviewAndButtons(top);
    ConnectControlEvents();
}

// The file, method, direction, rotation and reversal.
void Dialog::CreatePlacementGrid(QBoxLayout* page) {
    auto* grid = new QGridLayout;
    // The buddy is passed in, so each control is created before its label; the label's shortcut
    // key then leads to the control.
    const auto label = [&](const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(buddy);
        return l;
    };
    const auto combo = [this](const char* name, const QStringList& items) {
        return TextureDialogKit::NewCombo(this, name, items);
    };
    filenameText = new QLineEdit(this);
    filenameText->setObjectName(QStringLiteral("filenameText"));
    FileLabel = label(QStringLiteral("ファイル名(&F):"), filenameText);
    ReferenceCmd = new QPushButton(QStringLiteral("参照(&E)..."), this);
    ReferenceCmd->setObjectName(QStringLiteral("ReferenceCmd"));
    grid->addWidget(FileLabel, 0, 0);
    grid->addWidget(filenameText, 0, 1, 1, 2);
    grid->addWidget(ReferenceCmd, 0, 3);
    MethodCombo = combo("MethodCombo", TextureDialogKit::MethodNames());
    MethodLabel = label(QStringLiteral("方法(&M):"), MethodCombo);
    DirectionCombo = combo("DirectionCombo", TextureDialogKit::DirectionNames());
    DirectionLabel = label(QStringLiteral("方向(&D):"), DirectionCombo);
    grid->addWidget(MethodLabel, 1, 0);
    grid->addWidget(MethodCombo, 1, 1);
    grid->addWidget(DirectionLabel, 1, 2);
    grid->addWidget(DirectionCombo, 1, 3);
    RotateCombo = combo("RotateCombo", TextureDialogKit::RotationNames());
    Label1 = label(QStringLiteral("回転(&T):"), RotateCombo);
    Label1->setObjectName(QStringLiteral("Label1"));
    ReverseCombo = combo("ReverseCombo", TextureDialogKit::ReversalNames());
    Label2 = label(QStringLiteral("反転(&R):"), ReverseCombo);
    Label2->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(RotateCombo, 2, 1);
    grid->addWidget(Label2, 2, 2);
    grid->addWidget(ReverseCombo, 2, 3);
    page->addLayout(grid);
}

// The repeat count or size.
void Dialog::CreateSizeFields(QBoxLayout* page) {
    auto* sizes = new QGroupBox(this);
    auto* s = new QGridLayout(sizes);
    SizeModeOption.Add(0, new QRadioButton(QStringLiteral("反復回数指定(&I)"), sizes));
    SizeModeOption.Add(1, new QRadioButton(QStringLiteral("サイズ指定(&S)"), sizes));
    SizeModeOption(0).setChecked(true);
    // The label goes out through caption_out because it is later switched on and off together with
    // its field.
    const auto field = [&](const char* name, const QString& caption, QLabel*& caption_out) {
        auto* e = new QLineEdit(QStringLiteral("1"), sizes);
        e->setObjectName(QString::fromLatin1(name));
        caption_out = new QLabel(caption, sizes);
        caption_out->setBuddy(e);
        return e;
    };
    HDivText = field("HDivText", QStringLiteral("横(&X):"), HDivLabel);
    VDivText = field("VDivText", QStringLiteral("縦(&Y):"), VDivLabel);
    WidthText = field("WidthText", QStringLiteral("幅(&W):"), WidthLabel);
    HeightText = field("HeightText", QStringLiteral("高さ(&L):"), HeightLabel);
    // Starting text; ResetDialog replaces it when TextureDialogKit names a unit.
    UnitLabel.Add(1, new QLabel(QStringLiteral("mm"), sizes));
    UnitLabel.Add(2, new QLabel(QStringLiteral("mm"), sizes));
    s->addWidget(&SizeModeOption(0), 0, 0, 1, 2);
    s->addWidget(HDivLabel, 1, 0);
    s->addWidget(HDivText, 1, 1);
    s->addWidget(VDivLabel, 2, 0);
    s->addWidget(VDivText, 2, 1);
    s->addWidget(&SizeModeOption(1), 0, 2, 1, 3);
    s->addWidget(WidthLabel, 1, 2);
    s->addWidget(WidthText, 1, 3);
    s->addWidget(&UnitLabel(1), 1, 4);
    s->addWidget(HeightLabel, 2, 2);
    s->addWidget(HeightText, 2, 3);
    s->addWidget(&UnitLabel(2), 2, 4);
    page->addWidget(sizes);
}

// Shading, transparency, seal and the face to texture.
void Dialog::CreateSurfaceChoices(QBoxLayout* page) {
    const auto check = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        page->addWidget(c);
        return c;
    };
    ModulationCheck = check("ModulationCheck", QStringLiteral("テクスチャに陰影を付ける(&H)"));
    TransparencyCheck = check("TransparencyCheck", QStringLiteral("黒色を透明にする(&B)"));
    SealCheck = check("SealCheck", QStringLiteral("シール貼付け(&K)"));
    auto* faces = new QHBoxLayout;
    PrimitiveCheck = new QCheckBox(QStringLiteral("面に貼る(&A):"), this);
    PrimitiveCheck->setObjectName(QStringLiteral("PrimitiveCheck"));
    PrimitiveCombo = TextureDialogKit::NewCombo(this, "PrimitiveCombo", {});
    // Starts disabled to match the unticked PrimitiveCheck. PrimitiveCheck_Click reads this
    // enabled state to tell which way it is switching, so the two must stay in step.
    PrimitiveCombo->setEnabled(false);
    faces->addWidget(PrimitiveCheck);
    faces->addWidget(PrimitiveCombo, 1);
    page->addLayout(faces);
}

// ShowTextureAttributes fills the five boxes by index; a change to the order of the captions has
// to be made there too.
void Dialog::CreateProductInfo(QBoxLayout* page) {
    auto* info = new QGridLayout;
    static const char16_t* const captions[] = {u"メーカー名:", u"名称:", u"型番:", u"金額:", u"備考:"};
    for (int16_t i = 0; i < 5; ++i) {
        auto* box = AttrText.Add(i, new QLineEdit(this));
        box->setReadOnly(true);
        info->addWidget(new QLabel(QString::fromUtf16(captions[i]), this), i, 0);
        info->addWidget(box, i, 1);
    }
    page->addLayout(info);
    GoCGICmd = new QPushButton(QStringLiteral("製品情報ページを開く(&O)..."), this);
    GoCGICmd->setObjectName(QStringLiteral("GoCGICmd"));
    page->addWidget(GoCGICmd);
}

void Dialog::CreatePreviewAndButtons(QBoxLayout* top) {
    auto* right = new QVBoxLayout;
    top->addLayout(right);
    // The picture is placed inside this frame by its own proportions.
    auto* frame = new QWidget(this);
    frame->setFixedSize(kFrameSide, kFrameSide);
    TextureImage = new QLabel(frame);
    TextureImage->setObjectName(QStringLiteral("TextureImage"));
    // The label stretches its picture to its own size, so the proportions come from the rectangle
    // that FitPreview sets.
    TextureImage->setScaledContents(true);
    TextureImage->setGeometry(0, 0, kFrameSide, kFrameSide);
    right->addWidget(frame);
    using TextureDialogKit::AddButton;
    PreviewCmd = AddButton(this, right, "PreviewCmd", QStringLiteral("プレビュー(&P)"));
    RemoveCmd = AddButton(this, right, "RemoveCmd", QStringLiteral("解除(&C)"));
    RestoreCmd = AddButton(this, right, "RestoreCmd", QStringLiteral("元に戻す(&U)"));
    TextureDialogKit::AddOkAndCancel(*this, right, OKCmd, CancelCmd);
}

void Dialog::ConnectControlEvents() {
    TextureDialogKit::ConnectCommandButtons(*this);
    TextureDialogKit::ConnectClicks(*this, {{GoCGICmd, [this] { GoCGICmd_Click(); }}});
    const auto on = EventConnector(this);
    // The rules run whenever their control's value changes, by the user or by the dialog.
    on(MethodCombo, qOverload<int>(&QComboBox::currentIndexChanged), "Tex_MainForm.MethodCombo_Click",
       [this](int) { MethodCombo_Click(); });
    on(PrimitiveCombo, qOverload<int>(&QComboBox::currentIndexChanged),
       "Tex_MainForm.PrimitiveCombo_Click", [this](int i) {
           // Index -1 means the choice was cleared, and there is no face group to load for it.
           if (i >= 0)
               PrimitiveCombo_Click();
       });
    // clicked comes from the user, not from setChecked. Code that checks one of these buttons must
    // therefore set sizeMode_ or call SizeModeOption_Click itself.
    for (int16_t i = 0; i < 2; ++i)
        on(&SizeModeOption(i), &QRadioButton::clicked, "Tex_MainForm.SizeModeOption_Click",
           [this, i](bool) { SizeModeOption_Click(i); });
    on(TransparencyCheck, &QCheckBox::toggled, "Tex_MainForm.TransparencyCheck_Click",
       [this](bool) { TransparencyCheck_Click(); });
    on(PrimitiveCheck, &QCheckBox::toggled, "Tex_MainForm.PrimitiveCheck_Click",
       [this](bool) { PrimitiveCheck_Click(); });
    for (QCheckBox* c : {ModulationCheck, SealCheck})
        on(c, &QCheckBox::toggled, "Tex_MainForm.Check_Click", [this](bool) { EnableOkAndPreview(); });
    // A choice of the user's in these lists is a change to apply.
    for (QComboBox* c : {DirectionCombo, MethodCombo})
        on(c, qOverload<int>(&QComboBox::activated), "Tex_MainForm.Combo_Change",
           [this](int) { EnableOkAndPreview(); });
    on(HDivText, &QLineEdit::textChanged, "Tex_MainForm.HDivText_Change",
       [this](const QString&) { EnableOkAndPreview(); });
    on(filenameText, &QLineEdit::textChanged, "Tex_MainForm.filenameText_Change",
       [this](const QString& t) {
           // Emptying the name, as ResetDialog and TakeTextureOff do, gives no texture to apply.
           if (!t.isEmpty())
               EnableOkAndPreview();
       });
    // The result is not used on leaving a field; OKCmd_Click checks all four again and stops on a
    // bad one.
    for (QLineEdit* e : {HDivText, VDivText, WidthText, HeightText})
        lightkit::OnLeave(e, QStringLiteral("Tex_MainForm.Text_LostFocus"), [this, e] { CheckField(e); });
}

void Dialog::EnableOkAndPreview() {
    OKCmd->setEnabled(true);
    PreviewCmd->setEnabled(true);
}

void Dialog::ResetDialog() {
    MaterialForms::LowerTreeWindow();
    // The full frame is remembered once, before FitPreview first changes the label; after that the
    // label has the size of a picture, not of the frame.
    if (!frameTaken_) {
        previewFrame_ = TextureImage->geometry();
        frameTaken_ = true;
    }
    MethodCombo->setCurrentIndex(0);
    DirectionCombo->setCurrentIndex(0);
    RotateCombo->setCurrentIndex(0);
    ReverseCombo->setCurrentIndex(0);
    // Set by hand, because checking the button in code does not run SizeModeOption_Click.
    sizeMode_ = 0;
    SizeModeOption(0).setChecked(true);
    ApplySizeModeFields();
    HDivText->setText(QStringLiteral("1"));
    VDivText->setText(QStringLiteral("1"));
    WidthText->setText(rt::Format(1.0f, Shell().UnitFormat));
    HeightText->setText(rt::Format(1.0f, Shell().UnitFormat));
    filenameText->clear();
    ClearPicture();
    if (const QString unit = TextureDialogKit::UnitName(); !unit.isEmpty())
        for (int16_t i = 1; i <= 2; ++i)
            UnitLabel(i).setText(unit);
    // The buttons go last: the fields set above run rules that enable them.
    for (QWidget* w : std::initializer_list<QWidget*>{OKCmd, RemoveCmd, PreviewCmd, SealCheck, GoCGICmd})
        w->setEnabled(false);
}

// Rows of PrimitiveCombo, entries of faces_ and the engine's face group numbers share one index,
// so they are rebuilt together.
void Dialog::FillFaceGroupList() {
    const CurrentSelectionState& s = CurrentSelection();
    const int32_t n = Kxi_GetPrimitiveListNum(s.ShapeModel, s.ShapeNumber);
    {
        // Filling chooses no face group yet.
        const QSignalBlocker quiet(PrimitiveCombo);
        PrimitiveCombo->clear();
        for (int32_t i = 0; i < n; ++i) {
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetPrimitiveName(s.ShapeModel, s.ShapeNumber, i, name);
            PrimitiveCombo->addItem(QString::fromUtf8(name));
        }
        PrimitiveCombo->setCurrentIndex(-1);
    }
    // Starts with an unsaved snapshot for each face group; a negative count from the engine is
    // treated as 0.
    faces_.assign(size_t(std::max<int32_t>(n, 0)), {});
}

void Dialog::Form_Load() {
    Materials().TexMainForm.clickOKCmd = false;
    ResetDialog();
    const CurrentSelectionState& s = CurrentSelection();
    if (ShapeTarget()) {
        // The backup must come before all changes, including the removal further down, since it is
        // what Cancel restores.
        status_ = Kxi_BackupShape(s.ShapeModel, s.ShapeNumber);
        const int32_t texture = Kxi_GetShapeTexture(s.ShapeModel, s.ShapeNumber);
        FillFaceGroupList();
        // Without a texture the buttons stay disabled as ResetDialog left them, and no snapshot of
        // the whole shape is taken.
        if (texture == -1)
            return;
        // Enabled before the settings load, because ShowTextureAttributes may leave Remove as it
        // finds it.
        for (QPushButton* b : {OKCmd, PreviewCmd, RemoveCmd, GoCGICmd})
            b->setEnabled(true);
        if (LoadTextureSettings(texture)) {
            if (Kxi_ChkShapeHoldTCoord(s.ShapeModel, s.ShapeNumber) == 1) {
                // The entry has to exist before its index can be chosen. Choosing it locks the
                // mapping controls through MethodCombo_Click.
                AddSpecialMethod();
                MethodCombo->setCurrentIndex(kSpecialIndex);
            }
            // Taken after the special method is chosen, so whole_.method is 4 for such a shape and
            // later tests can rely on it.
            SaveSnapshot(whole_);
        } else {
            // The picture is gone: the shape's own texture comes off, the face groups keep
            // theirs; Cancel brings it back from the backup.
            TakeTextureOff(TextureDialogKit::RemoveOwnTexture);
        }
    } else if (PartTarget()) {
        // The fields are not filled from a part's present texture, and no snapshot is made of
        // them.
        PrimitiveCheck->setEnabled(false);
        status_ = Kxi_BackupParts(s.SelectedPart);
    }
}

void Dialog::ClearPicture() {
    TextureImage->clear();
}

// Works from the remembered full frame, so pictures shown one after another do not make the
// preview smaller and smaller.
void Dialog::FitPreview(int32_t w, int32_t h) {
    TextureImage->setGeometry(TextureDialogKit::FittedPicture(previewFrame_, w, h));
}

void Dialog::ShowPicture(const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    // A picture claiming a huge size is read at the preview's scale, never in full.
    if (size.isValid() && !size.isEmpty())
        reader.setScaledSize(size.scaled(previewFrame_.size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage image = reader.read();
    TextureImage->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

// Returns false, with just the name cleared, when the texture has no file name or the file is
// gone. Callers that ignore the result keep the other fields as they were.
bool Dialog::LoadTextureSettings(int32_t texture) {
    char buffer[1024] = {};
    const QString path = Kxi_GetTextureFilename(texture, buffer) < 0 ? QString() : QString::fromUtf8(buffer);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        filenameText->clear();
        return false;
    }
    filenameText->setText(path);
    const QSize size = TextureDialogKit::PictureSize(path);
    FitPreview(size.width(), size.height());
    ShowPicture(path);
    TextureMapping m;
    status_ = QW_MAIN::GetTextureInfoRotated(texture, m);
    // The callback receives the texture's size mode. It calls the click handler by hand, so that
    // sizeMode_ and the enabled fields follow the checked button.
    TextureDialogKit::ShowMapping(Fields(), m, [this](int16_t mode) {
        sizeMode_ = mode;
        SizeModeOption(mode).setChecked(true);
        SizeModeOption_Click(mode);
    });
    ShowTextureAttributes(path);
    return true;
}

bool Dialog::ReadTextureAttributes(const QString& path, TextureAttributes& r) {
    // Cleared first, so a file that cannot be read does not show the details of the one before it.
    r = TextureAttributes{};
    if (path.isEmpty())
        return false;
    const KtbFile file(path);
    if (!file.IsOpen())
        return false;
    file.Text("メーカー名", r.maker);
    file.Text("シリーズ", r.series);
    file.Text("品名", r.productName);
    file.Text("型番", r.modelNumber);
    file.Long("金額", r.price);
    file.Text("特徴", r.features);
    file.Text("材質", r.material);
    file.Text("備考", r.remarks);
    // Files without a price unit are taken to be priced in yen.
    if (!file.Text("価格単位", r.priceUnit))
        r.priceUnit = QStringLiteral("円");
    return true;
}

void Dialog::ClearAttributeFields() {
    for (int16_t i = 0; i < 5; ++i)
        AttrText(i).clear();
}

void Dialog::ShowTextureAttributes(const QString& path) {
    // A file whose information could be read can be taken off again, nothing shown cannot; a
    // picture without information leaves Remove as the target set it, since the special method
    // reads Remove as the sign that the target still carries its texture.
    if (ReadTextureAttributes(path, attributes_))
        RemoveCmd->setEnabled(true);
    else if (path.isEmpty())
        RemoveCmd->setEnabled(false);
    const TextureAttributes& a = attributes_;
    AttrText(0).setText(a.maker);
    AttrText(1).setText(Joined({a.series, a.productName}));
    AttrText(2).setText(a.modelNumber);
    // 12500 with the default unit shows as 12,500円; zero or less leaves the box empty.
    AttrText(3).setText(a.price <= 0 ? QString() : rt::Format(a.price, QStringLiteral("#,##0")) + a.priceUnit);
    AttrText(4).setText(Joined({a.features, a.material, a.remarks}));
    // The same condition as in ProductPageAddress, which returns nothing without a maker.
    GoCGICmd->setEnabled(!a.maker.isEmpty());
}

// MethodCombo is not in the list: while the special method is chosen, it is the way back to an
// ordinary one.
void Dialog::SetMappingControlsEnabled(bool e) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             filenameText, ReferenceCmd, PrimitiveCombo, DirectionCombo, &SizeModeOption(0),
             &SizeModeOption(1), FileLabel, DirectionLabel, HDivLabel, VDivLabel, WidthLabel,
             HeightLabel, &UnitLabel(1), &UnitLabel(2), HDivText, VDivText, WidthText, HeightText,
             ModulationCheck, TransparencyCheck, SealCheck, Label1, Label2, RotateCombo, ReverseCombo})
        w->setEnabled(e);
    // A part has no face groups to choose.
    PrimitiveCheck->setEnabled(e && ShapeTarget());
}

// Counts and sizes exclude each other, so each mode unlocks its own fields and locks the other's.
void Dialog::ApplySizeModeFields() {
    const bool counts = sizeMode_ == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{HDivLabel, VDivLabel, HDivText, VDivText})
        w->setEnabled(counts);
    for (QWidget* w : std::initializer_list<QWidget*>{WidthLabel, HeightLabel, &UnitLabel(1),
                                                      &UnitLabel(2), WidthText, HeightText})
        w->setEnabled(!counts);
}

// The special method locks the mapping controls and stops here. For an ordinary one they are all
// enabled first and the narrower rules then switch some off again, so this order must stay.
void Dialog::MethodCombo_Click() {
    const int m = MethodCombo->currentIndex();
    if (SpecialSelected()) {
        SetMappingControlsEnabled(false);
        return;
    }
    SetMappingControlsEnabled(true);
    // Enabling every field above must not undo the size mode's choice of fields.
    ApplySizeModeFields();
    SealCheck->setEnabled(TransparencyCheck->isChecked());
    // Puts back the link between check box and list that PrimitiveCheck_Click depends on.
    PrimitiveCombo->setEnabled(PrimitiveCheck->isChecked());
    // The callback lets the method rule return to repeat counts along the same path as a click.
    TextureDialogKit::ApplyMethodRule(m, SizeModeOption(0), SizeModeOption(1), DirectionCombo,
                                      [this] { SizeModeOption_Click(0); });
}

void Dialog::SizeModeOption_Click(int16_t index) {
    // Values other than 1 count as the repeat mode, so sizeMode_ is 0 or 1 after this.
    sizeMode_ = index == 1 ? 1 : 0;
    ApplySizeModeFields();
    EnableOkAndPreview();
}

void Dialog::TransparencyCheck_Click() {
    EnableOkAndPreview();
    // A seal needs black to be transparent, so turning that off clears the seal too.
    if (!TransparencyCheck->isChecked())
        SealCheck->setChecked(false);
    SealCheck->setEnabled(TransparencyCheck->isChecked());
}

void Dialog::AddSpecialMethod() {
    // Adds to a list of exactly four, so repeated calls leave a single special entry.
    if (MethodCombo->count() == kSpecialIndex)
        MethodCombo->addItem(kSpecial);
}
void Dialog::RemoveSpecialMethod() {
    // If the entry is selected, Qt moves to the one before it, which runs MethodCombo_Click and
    // unlocks the controls.
    if (MethodCombo->count() > kSpecialIndex)
        MethodCombo->removeItem(kSpecialIndex);
}

// The list's enabled state still shows the earlier mode: enabled means the user is leaving the
// face groups for the whole shape, disabled the reverse. Either way the fields are loaded again
// from the texture of the new target, if it has one.
void Dialog::PrimitiveCheck_Click() {
    ClearAttributeFields();
    const CurrentSelectionState& s = CurrentSelection();
    if (PrimitiveCombo->isEnabled()) {
        PrimitiveCombo->setEnabled(false);
        // Special belongs to the shape as a whole, so its entry is taken out while face groups are
        // edited and comes back here.
        if (whole_.method == kSpecialIndex)
            AddSpecialMethod();
        if (!ShapeTarget())
            return;
        const int32_t texture = Kxi_GetShapeTexture(s.ShapeModel, s.ShapeNumber);
        if (texture == -1) {
            // The shape has no texture of its own: the fields go back to their defaults and OK and
            // Preview are disabled again.
            ResetDialog();
            return;
        }
        EnableOkAndPreview();
        LoadTextureSettings(texture);
        if (Kxi_ChkShapeHoldTCoord(s.ShapeModel, s.ShapeNumber) == 1 && MethodCombo->count() > kSpecialIndex)
            MethodCombo->setCurrentIndex(kSpecialIndex);
        return;
    }
    PrimitiveCombo->setEnabled(true);
    if (whole_.method == kSpecialIndex)
        RemoveSpecialMethod();
    // Choosing row 0 runs PrimitiveCombo_Click, which loads the face group and takes its snapshot.
    // An index that was already set gives no signal, so the code below loads the texture in both
    // cases.
    if (PrimitiveCombo->currentIndex() < 0 && PrimitiveCombo->count() > 0)
        PrimitiveCombo->setCurrentIndex(0);
    const int32_t texture = PrimitiveCombo->currentIndex() < 0
                                ? -1
                                : Kxi_GetPrimitiveTexture(s.ShapeModel, s.ShapeNumber,
                                                          PrimitiveCombo->currentIndex());
    // Also reached with an empty list. The method and size fields keep their values as a start for
    // a new texture.
    if (texture == -1) {
        filenameText->clear();
        ClearPicture();
        return;
    }
    EnableOkAndPreview();
    LoadTextureSettings(texture);
}

void Dialog::PrimitiveCombo_Click() {
    const CurrentSelectionState& s = CurrentSelection();
    const int index = PrimitiveCombo->currentIndex();
    const int32_t texture = Kxi_GetPrimitiveTexture(s.ShapeModel, s.ShapeNumber, index);
    if (texture == -1) {
        filenameText->clear();
        ClearAttributeFields();
        ClearPicture();
    } else {
        EnableOkAndPreview();
        LoadTextureSettings(texture);
    }
    // The first visit to a face group fixes what Restore returns to; SaveSnapshot ignores later
    // calls. One without a texture is saved with an empty file name.
    if (index >= 0 && size_t(index) < faces_.size())
        SaveSnapshot(faces_[size_t(index)]);
}

// An empty name passes, because ApplyTexture then lays nothing; OK after Remove depends on this.
bool Dialog::TextureFileExists() const {
    return filenameText->text().isEmpty() || QFileInfo(filenameText->text()).isFile();
}

void Dialog::ReferenceCmd_Click() {
    QString path = filenameText->text();
    // A name that no longer leads to a file is not passed on as the starting choice.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        path.clear();
    int32_t width = 0, height = 0, offset = 0, kind = 0;
    // Nothing in the dialog has changed up to here, so backing out of the selection, or a kind
    // other than 2 and 3, leaves it as it was.
    if (FileSelectForm::ImgFileSelect(path, width, height, offset, kind, 0, 0, 1) != 1)
        return;
    if (kind != 2 && kind != 3)
        return;
    // Filling in the name enables OK and Preview through its change signal.
    filenameText->setText(path);
    ClearPicture();
    FitPreview(width, height);
    ShowPicture(path);
    ShowTextureAttributes(path);
}

void Dialog::ApplyTexture() {
    // The special mapping is not built from the fields. While Remove is enabled the target still
    // carries its texture, so the shape is brought back from its backup instead. The special
    // method has disabled PrimitiveCombo, which sends RestoreCmd_Click down its whole-shape
    // branch.
    if (SpecialSelected() && RemoveCmd->isEnabled()) {
        RestoreCmd_Click();
        return;
    }
    if (filenameText->text().isEmpty())
        return;
    const int32_t texture = TextureDialogKit::MakeTexture(
        filenameText->text(), TextureDialogKit::ReadMapping(Fields(), sizeMode_));
    // A negative result means that no texture was made, and the target stays as it is.
    if (texture >= 0)
        TextureDialogKit::LayTexture(Target(), texture);
}

void Dialog::ShowMissingFile() {
    TextureDialogKit::ShowMissingTextureFile(filenameText, filenameText->text());
}

// Lays the texture on the real target without an undo entry; the backup made in Form_Load is what
// takes it back.
void Dialog::PreviewCmd_Click() {
    if (!TextureFileExists()) {
        ShowMissingFile();
        return;
    }
    ApplyTexture();
    QW_MAIN::RedrawView(3, false);
}

bool Dialog::CheckField(QLineEdit* box) {
    return TextureDialogKit::CheckMappingField(*box, box == HDivText || box == VDivText, 1,
                                               Shell().UnitStep, 1e10f);
}

void Dialog::Close() {
    // Set before unloading, so Form_QueryUnload cannot take the close for a cancel and undo what
    // OK has laid.
    closing_ = true;
    UnloadWithMode(vbFormCode, true);
    QW_MAIN::RefreshAllViews();
}

void Dialog::OKCmd_Click() {
    // All four are checked whichever size mode is chosen. The first bad one gets the focus and the
    // dialog stays open.
    for (QLineEdit* box : {HDivText, VDivText, HeightText, WidthText})
        if (!CheckField(box)) {
            box->setFocus();
            return;
        }
    if (!TextureFileExists()) {
        ShowMissingFile();
        return;
    }
    // Kept for the undo entry, which is pushed after the dialog has closed.
    const bool shape = ShapeTarget();
    ApplyTexture();
    hide();
    ClearSnapshots();
    Close();
    Undo().Push(shape ? 9 : 8, 0);
    MarkModified();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    // Set at the very end; the checks above return without it, so true means that the dialog was
    // accepted.
    Materials().TexMainForm.clickOKCmd = true;
}

// Goes back to the backup for the kind of target, then selects it again and sets its handles anew.
// For a shape, the move, size and rotate switches are those the engine reports for it after the
// restore.
void Dialog::RestoreTarget() {
    const CurrentSelectionState& s = CurrentSelection();
    if (ShapeTarget()) {
        status_ = Kxi_RestoreShape(1);
        Kxi_SelectShape(s.ShapeModel, s.ShapeNumber);
        int32_t move = 0, size = 0, rotate = 0;
        Kxi_GetShapeHandleControlSW(s.ShapeModel, s.ShapeNumber, &move, &size, &rotate);
        Kxi_SetHandleControlSW(move, size, rotate);
    } else if (PartTarget()) {
        status_ = Kxi_RestoreParts(1);
        Kxi_SelectParts(s.SelectedPart);
        QW_MAIN::SetPartHandles(s.SelectedPart);
    }
}

void Dialog::CancelCmd_Click() {
    // Comes before Close, which refreshes all views and has to show the old state.
    RestoreTarget();
    ClearSnapshots();
    hide();
    Close();
    Materials().TexMainForm.clickOKCmd = false;
}

void Dialog::RemoveCmd_Click() {
    TakeTextureOff(TextureDialogKit::RemoveTexture);
}

// The caller chooses the removal: the button passes RemoveTexture, Form_Load passes
// RemoveOwnTexture. OK becomes available, and with the name emptied it lays nothing, so the
// removal stands.
void Dialog::TakeTextureOff(void (*remove)(const TextureDialogKit::TextureTarget&)) {
    remove(Target());
    filenameText->clear();
    ClearPicture();
    QW_MAIN::RedrawView(3, false);
    MarkModified();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    GoCGICmd->setEnabled(false);
    EnableOkAndPreview();
    // An empty path resets attributes_ and with it the product boxes.
    ShowTextureAttributes(QString());
    // With Remove disabled, ApplyTexture no longer takes a special texture to be still in place.
    RemoveCmd->setEnabled(false);
}

void Dialog::RestoreCmd_Click() {
    // An enabled list means that a face group is being edited, so its own snapshot is used and the
    // rest of the shape is left alone.
    if (PrimitiveCombo->isEnabled()) {
        const int index = PrimitiveCombo->currentIndex();
        if (index >= 0 && size_t(index) < faces_.size())
            RestoreSnapshot(faces_[size_t(index)]);
    } else {
        if (whole_.method == kSpecialIndex && ShapeTarget()) {
            const CurrentSelectionState& s = CurrentSelection();
            // The special mapping lives in the shape, not in the fields, so the shape itself is
            // restored. A new backup follows at once, to give a later Cancel something to go back
            // to.
            status_ = Kxi_RestoreShape(1);
            status_ = Kxi_BackupShape(s.ShapeModel, s.ShapeNumber);
        }
        RestoreSnapshot(whole_);
    }
    // Snapshots hold no product details, so these are read again from the file.
    ShowTextureAttributes(filenameText->text());
}

void Dialog::SaveSnapshot(TextureDialogSnapshot& r) {
    // The first state saved is kept until ClearSnapshots, so later edits cannot overwrite it.
    if (r.saved)
        return;
    r.fileName = filenameText->text();
    r.method = int16_t(MethodCombo->currentIndex());
    r.direction = int16_t(DirectionCombo->currentIndex());
    r.sizeMode = SizeModeOption(0).isChecked() ? 0 : 1;
    r.hDiv = HDivText->text();
    r.vDiv = VDivText->text();
    r.width = WidthText->text();
    r.height = HeightText->text();
    r.shading = ModulationCheck->isChecked() ? 1 : 0;
    r.blackTransparent = TransparencyCheck->isChecked() ? 1 : 0;
    r.sticker = SealCheck->isChecked() ? 1 : 0;
    r.rotate = int16_t(RotateCombo->currentIndex());
    r.reverse = int16_t(ReverseCombo->currentIndex());
    r.saved = true;
}

void Dialog::RestoreSnapshot(const TextureDialogSnapshot& r) {
    if (!r.saved)
        return;
    filenameText->setText(r.fileName);
    // A saved special method falls back to the first one when its entry is not in the list. The
    // method goes before the rest, since its rule is given the direction and size mode controls
    // and may change them.
    MethodCombo->setCurrentIndex(r.method < MethodCombo->count() ? r.method : 0);
    DirectionCombo->setCurrentIndex(r.direction);
    SizeModeOption(r.sizeMode == 1 ? 1 : 0).setChecked(true);
    SizeModeOption_Click(r.sizeMode);
    HDivText->setText(r.hDiv);
    VDivText->setText(r.vDiv);
    WidthText->setText(r.width);
    HeightText->setText(r.height);
    ModulationCheck->setChecked(r.shading != 0);
    // Must come before the seal: switching transparency off clears that box, so the saved seal is
    // set last.
    TransparencyCheck->setChecked(r.blackTransparent != 0);
    SealCheck->setChecked(r.sticker != 0);
    RotateCombo->setCurrentIndex(r.rotate);
    ReverseCombo->setCurrentIndex(r.reverse);
    ClearPicture();
    if (!r.fileName.isEmpty()) {
        const QSize size = QImageReader(r.fileName).size();
        FitPreview(size.width(), size.height());
        ShowPicture(r.fileName);
    }
}

void Dialog::ClearSnapshots() {
    whole_.saved = false;
    // Cleared along with the flag, because PrimitiveCheck_Click and RestoreCmd_Click test
    // whole_.method without looking at saved.
    whole_.method = whole_.direction = whole_.rotate = whole_.reverse = 0;
    for (TextureDialogSnapshot& f : faces_)
        f.saved = false;
}

// Uses the details last read by ShowTextureAttributes, with the texture's file name as the final
// field. The result is empty without a maker, and GoCGICmd_Click then opens nothing.
QString Dialog::ProductPageAddress() const {
    const TextureAttributes& a = attributes_;
    if (a.maker.isEmpty())
        return QString();
    // Only the blanks around a value go; a full-width space or a tab is part of it.
    const auto e = [](const QString& t) {
        return QW_UTIL::UrlEncode(EngineRegistry::TrimBlanks(t));
    };
    const QString title = QW_UTIL::RemoveExtension(QW_UTIL::GetFileNamePart(filenameText->text()));
    return QW_UICTL::GetProductPageBase() + QStringLiteral("?maker=") + e(a.maker) +
           QStringLiteral("&number=") + e(a.modelNumber) + QStringLiteral("&series=") + e(a.series) +
           QStringLiteral("&name=") + e(a.productName) + QStringLiteral("&pg=Tessaline_3d&pn=") +
           QW_UTIL::UrlEncode(title);
}

void Dialog::GoCGICmd_Click() {
    const QString address = ProductPageAddress();
    if (!address.isEmpty())
        platform::ShellExecuteOpen(address.toStdString());
}

void Dialog::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    // Done for every way of closing, to match the lowering in ResetDialog.
    MaterialForms::RaiseTreeWindow();
    // Closing from the title bar is Cancel.
    if (UnloadMode == vbFormControlMenu && !closing_) {
        // The form is already on its way out here, so the restoring steps of CancelCmd_Click are
        // done without hide and Close.
        closing_ = true;
        RestoreTarget();
        ClearSnapshots();
        Materials().TexMainForm.clickOKCmd = false;
        QW_MAIN::RefreshAllViews();
    }
}

void Dialog::Form_Unload(int16_t&) {
    QW_UICTL::SetCommandMode(TextureDialogKit::CommandModeAfterClosing());
}

void ShowModal() {
    // Cleared before the dialog opens, so a flag left from an earlier OK cannot be taken for this
    // one.
    Materials().TexMainForm.clickOKCmd = false;
    TextureDialogKit::ShowFreshModal<Dialog>(MainWindowForm::InstanceIfLoaded());
}

} // namespace tessaline::Tex_MainForm

namespace tessaline::MainWindow {

void TexSettingMenu_Click() {
    Tex_MainForm::ShowModal();
}

} // namespace tessaline::MainWindow
