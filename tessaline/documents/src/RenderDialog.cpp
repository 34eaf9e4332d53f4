/*
 * Runs a modal wizard that picks a rendering program and its light settings, and hands the result
 * back in a RenderInfo. Execute finds the usable programs, may answer without showing the dialog,
 * and otherwise loads the settings, shows a page and waits. The pages share one Choices record,
 * reached through Kept(), which outlives a single call; click handlers and ReadPage write to it,
 * and InitControls and UpdateFrames bring the controls in line with it. Edition 0 walks pages 0, 2
 * and 3, edition 1 walks pages 1, 2, 4 and, with the interior lights on, 3. Only FinishDialog
 * marks the result as valid.
 */
#include "documents/RenderDialog.h"

#include "channel/AppState.h"
#include "channel/CommandForm_pending.h"
#include "documents/DocumentsState.h"
#include "documents/MaterialRequests.h"
#include "shell/AppInfo.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/qw_main/pictures.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/named_objects.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace tessaline {

namespace {

constexpr const char* kServiceKey = "SOFTWARE\\Vardello\\Rendering Service";
constexpr int kWidth = 500, kPageHeight = 384;
// The dialog's designed height of 6450 twips at 15 twips a pixel.
constexpr int kHeight = 6450 / 15;

} // namespace

// Returns 1 for the edition that offers a choice of programs on page 1, and 0 for the one that
// starts on page 0. A test value of 0 or 1 takes precedence; any other value leaves the decision
// to the application.
int32_t RenderDialog::Edition() {
    if (Docs().Render.EditionForTests == 0 || Docs().Render.EditionForTests == 1)
        return Docs().Render.EditionForTests;
    return App().IsTessaformSolo() ? 1 : 0;
}

namespace {

QString ProgramPicture(const char* file) {
    return KxRegist().ProgramDir() + QString::fromUtf8(file);
}

// Resizes the label to the picture. A null pixmap clears the picture but leaves the designed size,
// so the layout holds when a bitmap is missing.
void SetPicture(QLabel* label, const QPixmap& pixmap) {
    label->setPixmap(pixmap);
    if (!pixmap.isNull())
        label->resize(pixmap.size());
}

void SetPicture(PictureBox& box, const QPixmap& pixmap) {
    if (!pixmap.isNull()) {
        box.resize(pixmap.size());
        box.Image() = pixmap.toImage();
    }
    box.Refresh();
}

// Reads a value that must be there and of its type; writes the default back otherwise.
QString StringValueOrDefault(int32_t key, const char* name, const char* def) {
    QString text;
    if (Kxi_RegCheckValue(key, name) != 0 || EngineRegistry::GetValueText(key, name, text) != KX_OK) {
        Kxi_RegSetValueString(key, name, def);
        return QString::fromUtf8(def);
    }
    return text;
}

// The counterpart for numbers: a missing value or one that cannot be read as a long is replaced in
// the registry too, so the next read finds the default.
int32_t LongValueOrDefault(int32_t key, const char* name, int32_t def) {
    int32_t v = 0;
    if (Kxi_RegCheckValue(key, name) != 0 || Kxi_RegGetValueLong(key, name, &v) != KX_OK) {
        Kxi_RegSetValueLong(key, name, def);
        return def;
    }
    return v;
}

// The label belongs to `parent`, which deletes it, so callers may ignore the returned pointer.
QLabel* PlacedLabel(QWidget* parent, const QString& text, int x, int y, int w = 460, int h = 18) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}
} // namespace

RenderDialog::RenderDialog()
    : Form(QStringLiteral("RenderDialog")), BasePicture(QStringLiteral("BasePicture")),
      TitleImage(QStringLiteral("TitleImage")), RenderOption(QStringLiteral("RenderOption")),
      LightOption(QStringLiteral("LightOption")), RadioColor(QStringLiteral("RadioColor")),
      RadioLight(QStringLiteral("RadioLight")), RadioTime(QStringLiteral("RadioTime")),
      RadioBack(QStringLiteral("RadioBack")), RadioInLight(QStringLiteral("RadioInLight")),
      LightNote(QStringLiteral("LightNote")), SliderLabel(QStringLiteral("SliderLabel")),
      InteriorImage(QStringLiteral("InteriorImage")),
      ExteriorImage(QStringLiteral("ExteriorImage")),
      InteriorFrame(QStringLiteral("InteriorFrame")),
      ExteriorFrame(QStringLiteral("ExteriorFrame")) {}

// The record lives in the documents state, not in the dialog, so the choices survive from one
// Execute call to the next.
RenderDialog::Choices& RenderDialog::Kept() {
    return Docs().Render.KeptChoices;
}

// ---- the programs --------------------------------------------------------------------------

std::vector<InstalledRenderer> RenderDialog::ReadInstalledRenderers() {
    auto& reg = KxRegist();
    const QString base = QString::fromLatin1(kServiceKey);
    QStringList names;
    reg.EnumKeys(0, base, names);
    std::vector<InstalledRenderer> list;
    for (const QString& name : names) {
        const uint32_t key = reg.OpenReg(0, base + QLatin1Char('\\') + name);
        if (!key)
            continue;
        int32_t type = 0, number = 0;
        QString text;
        QString path;
        if (reg.GetReg(key, QStringLiteral("InstallPath"), type, text, number) &&
            type == KxRegistClass::kTypeString && !text.isEmpty()) {
            path = text;
            const QString file = QW_UTIL::GetFileNamePart(path);
            // The ray-trace renderer is always the one of this installation.
            if (file.toLower() == QStringLiteral("zezavazu.exe"))
                path = reg.ProgramDir() + file;
        }
        // The check runs on the path after the replacement above, so a ray-trace entry counts only
        // if this installation has the file.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            InstalledRenderer r;
            r.Key = name;
            r.InstallPath = path;
            if (reg.GetReg(key, QStringLiteral("RenderName"), type, text, number) &&
                type == KxRegistClass::kTypeString)
                r.RenderName = text;
            if (reg.GetReg(key, QStringLiteral("Sort"), type, text, number) &&
                type == KxRegistClass::kTypeLong)
                r.Sort = number;
            list.push_back(r);
        }
        // Reached for each key that was opened, including those whose entry was not taken.
        reg.CloseReg(key);
    }
    // An exchange sort in ascending order: 3, 1, 2 becomes 1, 3, 2 after the first pass and 1, 2,
    // 3 after the second. Writing the bound as i + 1 < size keeps it valid for an empty list,
    // where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j].Sort < list[i].Sort)
                std::swap(list[i], list[j]);
    return list;
}

// Builds the fixed table of three methods. The position of a row equals its Id, and Execute and
// ReadPage index the table by methodId, so rows must not be reordered or removed on their own.
std::vector<RenderMethod> RenderDialog::BuildMethodTable(
    int32_t edition, const std::vector<InstalledRenderer>& list) {
    const QString install = KxRegist().InstallDir();
    std::vector<RenderMethod> t(3);
    t[0] = {0, QStringLiteral("ZeZavazu"), QStringLiteral("レイトレースレンダリング"),
            QStringLiteral("program/ZeZavazu.exe"), QString(), QStringLiteral("TavrinthRender"),
            false};
    t[1] = {1, QStringLiteral("Rendrix"), QStringLiteral("レンダリングサービスPrismora"),
            QStringLiteral("Rendrix/Rendrix.exe"), QString(),
            QStringLiteral("CasarelDesignerRendrix"), false};
    // This row is never marked available here, which disables and hides its option in
    // InitControls. It shares its running mark with row 0, so one running program blocks both.
    t[2] = {2, QStringLiteral("KnRender"), QStringLiteral("新レンダリング"),
            QStringLiteral("program/ZeZavazu.exe"), QString(), QStringLiteral("TavrinthRender"),
            false};
    for (auto& m : t)
        m.FullPath = install + m.RelativePath;
    // An unset install folder would leave relative paths that name files of the current folder.
    auto found = [](const QString& path) {
        return QFileInfo(path).isAbsolute() && QFileInfo::exists(path);
    };
    // Offered in edition 1 only; in edition 0 the row stays unavailable even if the program file
    // exists.
    t[0].Available = edition == 1 && found(t[0].FullPath);
    for (const InstalledRenderer& r : list)
        if (r.Key == QStringLiteral("Rendrix")) {
            // A registered path replaces the one derived from the install folder. Without a
            // registry entry the derived path stays and can still be found.
            t[1].FullPath = r.InstallPath;
            t[1].DisplayName = r.RenderName;
            break;
        }
    t[1].Available = found(t[1].FullPath);
    return t;
}

// Probes a named mutex: creating one that already exists reports an error code, which is read as
// "running". Any other error counts as running as well.
bool RenderDialog::IsProgramRunning(const QString& mark) {
    uint32_t error = 0;
    const platform::HANDLE h = platform::CreateMutex(mark.toStdString(), &error);
    // Closed at once, so that the probe itself does not keep the name alive and make the next
    // check report a running program.
    if (h)
        platform::CloseHandle(h);
    return error != 0;
}

// Tells whether the scene has at least one light that belongs to a part and counts as interior.
// ShowPage uses the answer to decide on the hint to place lamps.
bool RenderDialog::HasInteriorLightParts() {
    char name[KX_TEXT_CAPACITY] = {};
    bool found = false;
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name)) {
        if (Kxi_GetLightParts(l) == -1)
            continue;
        const QString text = QString::fromUtf8(name);
        // With a parts light status of 1 the name does not matter. Otherwise a light whose name
        // contains either of the two outer-wall texts is passed over.
        if (Kxi_GetPartsLightStatus() == 1 ||
            (!text.contains(QStringLiteral("地下外壁")) && !text.contains(QStringLiteral("階外壁")))) {
            found = true;
            break;
        }
    }
    // The walk ends by setting the current light to -1, also after the early break.
    Kxi_SetCurrentLight(-1);
    return found;
}

// ---- the call ------------------------------------------------------------------------------

void RenderDialog::SetDefaults() {
    Choices& k = Kept();
    k.methodId = 2;
    k.keyName.clear();
    k.programPath.clear();
    k.autoLight = 0;
    k.lightColor = 1;
    k.sliderValue = 0;
    k.brightnessMode = 0;
    // Edition 0 never shows the page with the times of day, and -1 stands for "none": InitControls
    // and UpdateFrames skip values outside 0 to 2.
    k.dayTime = k.edition == 0 ? -1 : 0;
    // The preset's own background is used only while the perspective shows the installation's
    // default picture.
    int32_t kind = 0, colour = 0, mode = 0;
    QString current;
    AppState::GetBGInfo(kind, colour, mode, current);
    const QString file = QW_UTIL::GetFileNamePart(current);
    int32_t type = -1, defColour = -1;
    QString image;
    // Stays empty if the settings cannot be read or the name is too short, and backMode then
    // becomes 1. Without the isEmpty test below, startsWith would accept any file for an empty
    // base.
    QString base;
    if (documents::MaterialRequestsTable().ReadBackgroundSettings &&
        documents::MaterialRequestsTable().ReadBackgroundSettings(0, type, image, defColour)) {
        const QString name = QW_UTIL::GetFileNamePart(image);
        // Cuts a four-character ending such as ".bmp". A default of "sky.bmp" gives "sky", so a
        // current background of "sky2.bmp" also counts as the default picture; the comparison is
        // case-sensitive.
        if (name.size() > 4)
            base = name.left(name.size() - 4);
    }
    k.backMode = !base.isEmpty() && file.startsWith(base) ? 0 : 1;
}

// Returns the chosen method, or -1 for no rendering. A startPage of 0 begins afresh and is
// replaced by the first page of the edition; any other value reopens that page with the choices of
// the previous run.
int32_t RenderDialog::Execute(RenderInfo& info, int32_t& startPage) {
    Choices& k = Kept();
    if (startPage == 0) {
        k.edition = Edition();
        SetDefaults();
        startPage = k.edition == 0 ? 0 : 1;
    }
    // Set before any return, so every exit without a choice leaves RenderType at -1.
    info.RenderType = -1;
    info.ExecMode = 0;
    info.ProgramPath.clear();
    const std::vector<RenderMethod> methods =
        BuildMethodTable(k.edition, ReadInstalledRenderers());
    // Without the service there is nothing to choose: the ray-trace renderer is returned directly,
    // with no dialog. Only the type, mode and path are filled in; the light fields of `info` keep
    // what the caller put there.
    if (k.edition == 1 && !methods[1].Available) {
        if (!methods[0].Available)
            return -1;
        info.RenderType = 0;
        info.ProgramPath = KxRegist().InstallDir() + QStringLiteral("program/ZeZavazu.exe");
        return 0;
    }
    if (k.edition == 0 && !methods[1].Available) {
        rt::MsgBox(QStringLiteral("高画質出力機能は、インストールされていません"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return -1;
    }
    RenderDialog& d = Instance();
    d.Load();
    // The order matters: LoadRenderSettings searches methods_, and InitControls shows what the
    // settings and defaults have put into the choices. Clearing finished_ prevents a result of an
    // earlier run from being taken for a new one.
    d.methods_ = methods;
    d.finished_ = false;
    d.LoadRenderSettings();
    d.ShowPage(startPage);
    d.InitControls();
    d.ShowModal(MainWindowForm::InstanceIfLoaded());
    if (d.finished_) {
        info.RenderType = k.methodId;
        info.ProgramPath = methods[size_t(k.methodId)].FullPath;
        // Only method 1 uses the execution mode; the others always report 0.
        info.ExecMode = k.methodId == 1 ? k.execMode : 0;
        info.LightColor = k.lightColor;
        info.DayTime = k.dayTime;
        // The slider runs from -5 to 5, so with a scale of 5 the brightness lies between -25 and
        // 25; a slider at -3 gives -15.
        info.Brightness = k.sliderScale * k.sliderValue;
        info.AutoLight = k.autoLight;
        info.BrightnessMode = k.brightnessMode;
        info.InteriorLight = k.interiorLight;
        info.BackMode = k.backMode;
    } else {
        info.RenderType = -1;
    }
    return info.RenderType;
}

// Takes the last used method, the execution mode and the slider scale from the Environment key. If
// the key cannot be opened, the choices stay as they are.
void RenderDialog::LoadRenderSettings() {
    Choices& k = Kept();
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    const QString type = StringValueOrDefault(key, "RenderType", "Rendrix");
    for (const RenderMethod& m : methods_)
        if (m.KeyName == type && m.Available)
            k.methodId = m.Id;
    k.execMode = LongValueOrDefault(key, "RenderExecMode", 1);
    k.sliderScale = LongValueOrDefault(key, "SliderScale", 5);
    Kxi_RegCloseKey(key);
}

// Stores the confirmed choice for the next run. keyName is filled by ReadPage on page 0 or 1, so a
// start page must have been read since the last SetDefaults.
void RenderDialog::SaveRenderSettings() {
    const Choices& k = Kept();
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    Kxi_RegSetValueString(key, "RenderType", k.keyName.toUtf8().constData());
    Kxi_RegSetValueLong(key, "RenderExecMode", k.execMode);
    int32_t scale = 0;
    // Writes the scale only if it is missing or unreadable, so a value set by hand in the registry
    // is preserved.
    if (Kxi_RegCheckValue(key, "SliderScale") != 0 ||
        Kxi_RegGetValueLong(key, "SliderScale", &scale) != KX_OK)
        Kxi_RegSetValueLong(key, "SliderScale", 5);
    Kxi_RegCloseKey(key);
}

// ---- the pages -----------------------------------------------------------------------------

void RenderDialog::CreateControls() {
    setWindowTitle(QStringLiteral("高画質出力"));
    setFixedSize(kWidth, kHeight);
    CreatePageBases();
    CreateServiceStartPage();
    CreateRenderChoicePage();
    CreateLightChoicePage();
    CreateInteriorLightPage();
    CreateExteriorLightPage();
    CreateButtons();
}

void RenderDialog::CreatePageBases() {
    for (int16_t p = 0; p < 5; ++p) {
        auto* page = BasePicture.Add(p, new QWidget(this));
        page->setGeometry(0, 0, kWidth, kPageHeight);
        page->hide();
    }
    // Only pages 0 to 2 carry a title picture; ShowPage relies on this when it indexes TitleImage.
    for (int16_t p = 0; p < 3; ++p)
        TitleImage.Add(p, new QLabel(&BasePicture(p)))->setGeometry(0, 0, kWidth, 56);
}

// Page 0: this edition's start.
void RenderDialog::CreateServiceStartPage() {
    QWidget* p0 = &BasePicture(0);
    PlacedLabel(p0, QStringLiteral("高画質イメージを作成します。"), 20, 70);
    PlacedLabel(p0, QStringLiteral("インターネットレンダリングサービスPrismoraで"), 20, 92);
    // Created without text as a holder for a picture that Form_Load puts in.
    StartImage = PlacedLabel(p0, QString(), 20, 116, 200, 120);
    StartImage->setObjectName(QStringLiteral("StartImage"));
    PrismoraImage = PlacedLabel(p0, QString(), 240, 116, 240, 60);
    PrismoraImage->setObjectName(QStringLiteral("PrismoraImage"));
    PlacedLabel(p0, QStringLiteral("※ご利用の際はインターネット接続が必要です。"), 20, 250);
    ExecModeCheck = new QCheckBox(QStringLiteral("レンダリングしながら、編集する"), p0);
    ExecModeCheck->setObjectName(QStringLiteral("ExecModeCheck"));
    ExecModeCheck->setGeometry(20, 290, 400, 20);
    MessageLabel = PlacedLabel(p0, QStringLiteral("動作が遅いと感じる時はオフにしてください。"), 40, 314);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
}

// Page 1: the sibling edition's start.
void RenderDialog::CreateRenderChoicePage() {
    QWidget* p1 = &BasePicture(1);
    PlacedLabel(p1, QStringLiteral("レンダリング方法を選択してください。"), 20, 70);
    StartImage1 = PlacedLabel(p1, QString(), 300, 90, 180, 120);
    StartImage1->setObjectName(QStringLiteral("StartImage1"));
    const char* options[3] = {"レイトレースレンダリング", "Prismora", "新レンダー"};
    for (int16_t i = 0; i < 3; ++i) {
        // The options share the page as their parent, so Qt lets only one of them be checked at a
        // time.
        auto* o = RenderOption.Add(i, new QRadioButton(QString::fromUtf8(options[i]), p1));
        o->setGeometry(20, 96 + 64 * i, 270, 20);
    }
    BuiltInLabel = PlacedLabel(p1, QStringLiteral("製品に組み込まれたレンダリング機能です。"), 40, 118, 250);
    PlacedLabel(p1, QStringLiteral("インターネットレンダリングサービス（オプション）"), 40, 182, 250);
    PlacedLabel(p1, QStringLiteral("※ご利用の際はインターネット接続が必要です。"), 40, 202, 250);
    ExecModeCheck2 = new QCheckBox(QStringLiteral("レンダリングしながら、編集する"), p1);
    ExecModeCheck2->setObjectName(QStringLiteral("ExecModeCheck2"));
    ExecModeCheck2->setGeometry(20, 290, 400, 20);
    PlacedLabel(p1, QStringLiteral("動作が遅いと感じる時はオフにしてください。"), 40, 314);
}

// Page 2: the light setting.
void RenderDialog::CreateLightChoicePage() {
    QWidget* p2 = &BasePicture(2);
    PlacedLabel(p2, QStringLiteral("レンダリング時の光源設定を選択してください。"), 20, 70);
    LightOption.Add(0, new QRadioButton(QStringLiteral("現在の光源設定"), p2))
        ->setGeometry(20, 100, 300, 20);
    LightOption.Add(1, new QRadioButton(QStringLiteral("おまかせ光源設定"), p2))
        ->setGeometry(20, 130, 300, 20);
    LightImage = PlacedLabel(p2, QString(), 40, 156, 200, 110);
    LightImage->setObjectName(QStringLiteral("LightImage"));
    PlacedLabel(p2, QStringLiteral("光源の色や明るさを簡単調整してレンダリングします。"), 40, 272);
    // These two lines speak of taking over the result later; NextButton_Click hides them when the
    // execution mode is 1.
    LightNote.Add(0, PlacedLabel(p2, QStringLiteral("ここで調整した光源設定は、レンダリング結果を"), 40, 296));
    LightNote.Add(1, PlacedLabel(p2, QStringLiteral("確認した後、光源設定パレットへ反映できます。"), 40, 316));
}

// Page 3: the colour and brightness of the interior lights, each choice in its own frame.
void RenderDialog::CreateInteriorLightPage() {
    QWidget* p3 = &BasePicture(3);
    PlacedLabel(p3, QStringLiteral("室内に配置された照明および追加光源の色合いを一括変更します。"), 12, 8, 476);
    // Colour and brightness have separate group boxes. Radio buttons exclude each other among
    // siblings, so with one common parent a brightness choice would clear the colour.
    auto* colourBox = new QGroupBox(QStringLiteral("室内照明の色"), p3);
    colourBox->setGeometry(8, 28, 484, 156);
    const char* colours[3] = {"昼光色（色温度：6500K）", "昼白色（色温度：5000K）",
                              "電球色（色温度：3500K）"};
    for (int16_t i = 0; i < 3; ++i) {
        auto* f = InteriorFrame.Add(i, new QFrame(colourBox));
        f->setFrameShape(QFrame::Box);
        f->setLineWidth(2);
        auto* img = InteriorImage.Add(i, new PictureBox(colourBox));
        // Three columns 158 pixels apart put the pictures at x = 10, 168 and 326; the last one
        // ends at 468, inside the box width of 484.
        img->setGeometry(10 + 158 * i, 24, 142, 92);
        // Pressing the mouse on a picture works like its radio button. `i` is captured by value
        // because the handler runs long after the loop has ended.
        rt::Connect(img, &PictureBox::MouseDown, this, QStringLiteral("RenderDialog.InteriorImage_Click"),
                    [this, i](int16_t, int16_t, float, float) { InteriorImage_Click(i); });
        RadioColor.Add(i, new QRadioButton(QString::fromUtf8(colours[i]), colourBox))
            ->setGeometry(6 + 158 * i, 126, 156, 20);
    }
    auto* lightBox = new QGroupBox(QStringLiteral("光源の明るさ"), p3);
    lightBox->setGeometry(8, 190, 484, 140);
    RadioLight.Add(0, new QRadioButton(QStringLiteral("通常のまま"), lightBox))->setGeometry(10, 22, 120, 20);
    RadioLight.Add(1, new QRadioButton(QStringLiteral("調整する"), lightBox))->setGeometry(10, 46, 120, 20);
    InteriorLightSlider = new QSlider(Qt::Horizontal, lightBox);
    InteriorLightSlider->setObjectName(QStringLiteral("InteriorLightSlider"));
    // Eleven positions with 0 in the middle, which leaves the brightness unchanged; Execute
    // multiplies the position by the slider scale.
    InteriorLightSlider->setRange(-5, 5);
    InteriorLightSlider->setSingleStep(1);
    InteriorLightSlider->setPageStep(1);
    InteriorLightSlider->setTickPosition(QSlider::TicksBelow);
    InteriorLightSlider->setGeometry(32, 90, 180, 24);
    SliderLabel.Add(0, PlacedLabel(lightBox, QStringLiteral("暗"), 14, 94, 16));
    SliderLabel.Add(1, PlacedLabel(lightBox, QStringLiteral("明"), 216, 94, 16));
    SliderLabel.Add(2, PlacedLabel(lightBox, QStringLiteral("▼"), 116, 72, 16));
    auto* note = PlacedLabel(lightBox,
                       QStringLiteral("まず、通常のままテストレンダリングを行い、その結果、室内\n"
                                      "光源が明るすぎたり暗すぎたりする場合は、左のスライダー\n"
                                      "で明るさを微調整し、再度レンダリングしてください。"),
                       244, 22, 232, 100);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Belongs to page 3 but is shown only when the scene has no interior lights, as ShowPage
    // finds.
    SetLightLabel = PlacedLabel(p3, QStringLiteral("※室内に照明器具を配置してください"), 12, 340);
    SetLightLabel->setObjectName(QStringLiteral("SetLightLabel"));
}

// Page 4: the exterior light, background and interior lights.
void RenderDialog::CreateExteriorLightPage() {
    QWidget* p4 = &BasePicture(4);
    PlacedLabel(p4, QStringLiteral("屋外の光源イメージを選択し、背景と室内照明の点灯状態を選択します。"), 12, 8, 476);
    auto* timeBox = new QGroupBox(QStringLiteral("屋外の光源イメージ"), p4);
    timeBox->setGeometry(8, 28, 484, 156);
    const char* times[3] = {"昼", "夕", "夜"};
    for (int16_t i = 0; i < 3; ++i) {
        auto* f = ExteriorFrame.Add(i, new QFrame(timeBox));
        f->setFrameShape(QFrame::Box);
        f->setLineWidth(2);
        auto* img = ExteriorImage.Add(i, new PictureBox(timeBox));
        img->setGeometry(10 + 158 * i, 24, 142, 92);
        rt::Connect(img, &PictureBox::MouseDown, this, QStringLiteral("RenderDialog.ExteriorImage_Click"),
                    [this, i](int16_t, int16_t, float, float) { ExteriorImage_Click(i); });
        RadioTime.Add(i, new QRadioButton(QString::fromUtf8(times[i]), timeBox))
            ->setGeometry(6 + 158 * i, 126, 150, 20);
    }
    auto* backBox = new QGroupBox(QStringLiteral("背景・室内照明"), p4);
    backBox->setGeometry(8, 190, 484, 110);
    PlacedLabel(backBox, QStringLiteral("背景 : "), 10, 24, 80);
    // The background and the lighting choices share one group box, so each pair gets its own plain
    // widget as parent. Otherwise all four buttons would form a single exclusive group.
    auto* backGroup = new QWidget(backBox);
    backGroup->setGeometry(90, 22, 390, 48);
    RadioBack.Add(0, new QRadioButton(QStringLiteral("昼／夕方／夜の背景画像を使用する"), backGroup))
        ->setGeometry(0, 0, 390, 20);
    RadioBack.Add(1, new QRadioButton(QStringLiteral("パース図の背景画像をそのまま使用する"), backGroup))
        ->setGeometry(0, 24, 390, 20);
    PlacedLabel(backBox, QStringLiteral("室内照明 : "), 10, 80, 80);
    auto* inGroup = new QWidget(backBox);
    inGroup->setGeometry(90, 78, 390, 24);
    // Index 0 means lights on and 1 means off, the reverse of a usual flag. NextButton_Click and
    // SelectPicture depend on this order.
    RadioInLight.Add(0, new QRadioButton(QStringLiteral("点灯する"), inGroup))->setGeometry(0, 0, 120, 20);
    RadioInLight.Add(1, new QRadioButton(QStringLiteral("消灯する"), inGroup))->setGeometry(130, 0, 120, 20);
}

void RenderDialog::CreateButtons() {
    BackButton = new QPushButton(QStringLiteral("<< 戻る(&B)"), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    BackButton->setGeometry(170, kPageHeight + 8, 100, 28);
    NextButton = new QPushButton(QStringLiteral("次へ(&N) >>"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    NextButton->setGeometry(276, kPageHeight + 8, 100, 28);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(388, kPageHeight + 8, 100, 28);
    rt::Connect(NextButton, &QPushButton::clicked, this, QStringLiteral("RenderDialog.NextButton_Click"),
                [this] { NextButton_Click(); });
    rt::Connect(BackButton, &QPushButton::clicked, this, QStringLiteral("RenderDialog.BackButton_Click"),
                [this] { BackButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("RenderDialog.CancelButton_Click"), [this] { CancelButton_Click(); });
    for (int16_t i = 0; i < 3; ++i) {
        // Connected to clicked, which Qt emits for user actions but not for setChecked. The
        // handlers can therefore set the buttons themselves without being called again.
        rt::Connect(&RadioColor(i), &QRadioButton::clicked, this,
                    QStringLiteral("RenderDialog.RadioColor_Click"), [this, i] { RadioColor_Click(i); });
        rt::Connect(&RadioTime(i), &QRadioButton::clicked, this,
                    QStringLiteral("RenderDialog.RadioTime_Click"), [this, i] { RadioTime_Click(i); });
    }
    for (int16_t i = 0; i < 2; ++i) {
        rt::Connect(&RadioBack(i), &QRadioButton::clicked, this,
                    QStringLiteral("RenderDialog.RadioBack_Click"), [this, i] { RadioBack_Click(i); });
        rt::Connect(&RadioInLight(i), &QRadioButton::clicked, this,
                    QStringLiteral("RenderDialog.RadioInLight_Click"),
                    [this, i] { RadioInLight_Click(i); });
        rt::Connect(&RadioLight(i), &QRadioButton::clicked, this,
                    QStringLiteral("RenderDialog.RadioLight_Click"), [this, i] { RadioLight_Click(i); });
    }
    SetDefaultButton(NextButton);
    SetCancelButton(CancelButton);
}

// Loads the pictures and then fits the frames around them. SetPicture may resize a picture box, so
// the frames must be placed afterwards.
void RenderDialog::Form_Load() {
    SetPicture(StartImage, QW_MAIN::LoadPictureIfExists(ProgramPicture("bitmap/img_select_render.bmp")));
    SetPicture(StartImage1, QW_MAIN::LoadPictureIfExists(ProgramPicture("bitmap/img_select_render.bmp")));
    SetPicture(PrismoraImage, QW_MAIN::LoadPictureIfExists(ProgramPicture("bitmap/prismora_logo.bmp")));
    SetPicture(LightImage, QW_MAIN::LoadPictureIfExists(ProgramPicture("bitmap/img_select_render_2.bmp")));
    for (int16_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        SetPicture(ExteriorImage(i), QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() +
                                                                  QStringLiteral("bitmap/easy_gaikan") + n + QStringLiteral(".bmp")));
        SetPicture(InteriorImage(i), QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() +
                                                                  QStringLiteral("bitmap/easy_naikan") + n + QStringLiteral(".bmp")));
        // Each frame rings its picture; the interior frames take the exterior frames' border.
        const int border = ExteriorFrame(i).lineWidth() * 2;
        const std::pair<QFrame*, QWidget*> rings[2] = {{&ExteriorFrame(i), &ExteriorImage(i)},
                                                       {&InteriorFrame(i), &InteriorImage(i)}};
        for (const auto& [frame, img] : rings)
            frame->setGeometry(img->x() - border, img->y() - border, img->width() + 2 * border,
                               img->height() + 2 * border);
    }
}

// Closing the window through its control menu counts as cancelling. Cancel is left alone, so this
// handler does not stop the close.
void RenderDialog::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    if (UnloadMode == vbFormControlMenu)
        finished_ = false;
}

// Copies the kept choices into the controls of all pages, not only the visible one. Values outside
// their range check no button.
void RenderDialog::InitControls() {
    const Choices& k = Kept();
    // Page 1 is seen only in edition 1, so its options need no setup in the other edition.
    if (k.edition == 1) {
        for (int16_t i = 0; i < 3; ++i)
            RenderOption(i).setEnabled(methods_[size_t(i)].Available);
        if (k.methodId >= 0 && k.methodId <= 2)
            RenderOption(int16_t(k.methodId)).setChecked(true);
        RenderOption(0).setVisible(methods_[0].Available);
        BuiltInLabel->setVisible(methods_[0].Available);
    }
    RenderOption(2).setVisible(methods_[2].Available);
    ExecModeCheck->setChecked(k.execMode == 1);
    ExecModeCheck2->setChecked(k.execMode == 1);
    ExecModeCheck->setEnabled(true);
    MessageLabel->setEnabled(true);
    LightOption(k.autoLight == 1 ? 1 : 0).setChecked(true);
    if (k.lightColor >= 0 && k.lightColor <= 2)
        RadioColor(int16_t(k.lightColor)).setChecked(true);
    if (k.brightnessMode == 0 || k.brightnessMode == 1)
        RadioLight(int16_t(k.brightnessMode)).setChecked(true);
    // The slider can be moved only while the brightness is set to be adjusted; its value is kept
    // while it is disabled.
    EnableSlider(k.brightnessMode == 1);
    InteriorLightSlider->setValue(k.sliderValue);
    if (k.dayTime >= 0 && k.dayTime <= 2)
        RadioTime(int16_t(k.dayTime)).setChecked(true);
    if (k.backMode == 0 || k.backMode == 1)
        RadioBack(int16_t(k.backMode)).setChecked(true);
    if (k.interiorLight == 0 || k.interiorLight == 1)
        RadioInLight(int16_t(k.interiorLight)).setChecked(true);
    UpdateFrames();
}

namespace {
// Returns the index of the first checked button. With none checked it returns `keep`, so an unset
// group does not overwrite the earlier choice.
int32_t SelectedIndex(const ControlArray<QRadioButton>& options, int32_t keep) {
    for (int16_t i = options.LBound(); i <= options.UBound(); ++i)
        if (options.Exists(i) && options(i).isChecked())
            return i;
    return keep;
}
} // namespace

// Stores what the given page shows in the choices. It returns false only for a start page whose
// program is already running; NextButton_Click then stays on that page.
bool RenderDialog::ReadPage(int32_t page) {
    Choices& k = Kept();
    switch (page) {
    case 0:
    case 1: {
        // Edition 0 has no options to read and always uses the service.
        if (k.edition == 0) {
            k.methodId = 1;
        } else {
            for (int16_t i : {1, 0, 2})
                if (RenderOption(i).isChecked()) {
                    k.methodId = i;
                    break;
                }
        }
        const QCheckBox* check = page == 0 ? ExecModeCheck : ExecModeCheck2;
        k.execMode = check->isChecked() ? 1 : 0;
        const RenderMethod& m = methods_[size_t(k.methodId)];
        // Checked before the key name and path are stored, so a refused program does not replace
        // those two. methodId and execMode have already changed by then.
        if (IsProgramRunning(m.RunningMark))
            return false;
        k.keyName = m.KeyName;
        k.programPath = m.FullPath;
        return true;
    }
    case 2:
        if (LightOption(1).isChecked())
            k.autoLight = 1;
        else if (LightOption(0).isChecked())
            k.autoLight = 0;
        return true;
    case 3:
        // The chosen colour is not read here, nor the time of day on page 4, because SelectPicture
        // stores both at the moment of the click.
        k.sliderValue = InteriorLightSlider->value();
        k.brightnessMode = SelectedIndex(RadioLight, k.brightnessMode);
        EnableSlider(k.brightnessMode == 1);
        return true;
    case 4:
        k.backMode = SelectedIndex(RadioBack, k.backMode);
        k.interiorLight = SelectedIndex(RadioInLight, k.interiorLight);
        return true;
    default:
        return true;
    }
}

// Makes one page visible and sets the caption, title picture and Back button to match. It stores
// no input, so the callers that leave a page run ReadPage first.
void RenderDialog::ShowPage(int32_t page) {
    const Choices& k = Kept();
    page_ = page;
    // Hidden first on every change, so the hint does not linger from an earlier visit to page 3.
    SetLightLabel->hide();
    if (page <= 2) {
        setWindowTitle(QStringLiteral("高画質出力"));
        // Page 2 has the same title in both editions, while the start pages differ by edition.
        const char* title = page == 2                ? "bitmap/title_select_render_2.bmp"
                            : k.edition == 0 ? "bitmap/title_select_render_1.bmp"
                                             : "bitmap/title_select_render.bmp";
        QLabel* t = &TitleImage(int16_t(page));
        SetPicture(t, QW_MAIN::LoadUiPicture(ProgramPicture(title)));
        // Centred after SetPicture, because that may have changed the width of the label.
        t->move((width() - t->width()) / 2, 0);
    } else {
        setWindowTitle(QStringLiteral("おまかせ光源設定"));
        // The scene is searched only for page 3, each time it is shown.
        if (page == 3 && !HasInteriorLightParts())
            SetLightLabel->show();
    }
    // Pages 0 and 1 are starting points with nothing before them.
    BackButton->setVisible(page >= 2);
    for (int16_t i = 0; i < 5; ++i)
        BasePicture(i).setVisible(i == page);
}

// The only place that sets finished_ to true. Execute tests that flag, not the dialog code, to
// decide whether the choices are handed over.
void RenderDialog::FinishDialog() {
    finished_ = true;
    SaveRenderSettings();
    done(1);
    hide();
}

// Stores the current page, then moves on or finishes. `page` is copied because ShowPage changes
// page_.
void RenderDialog::NextButton_Click() {
    Choices& k = Kept();
    const int32_t page = page_;
    if (!ReadPage(page)) {
        rt::MsgBox(QStringLiteral("既に起動中です。"), platform::MB_OK | platform::MB_ICONINFORMATION,
                   QStringLiteral("確認"));
        return;
    }
    switch (page) {
    case 0:
    case 1:
        // Only the service has light settings, so another method finishes at once. autoLight is
        // cleared so that a value from an earlier run is not passed on.
        if (k.edition == 1 && k.methodId != 1) {
            k.autoLight = 0;
            FinishDialog();
            return;
        }
        // A result of -1 ends the wizard here too, with the automatic light off and pages 2 to 4
        // skipped.
        if (CommandForm::FindWizardIndex(2, -1) == -1) {
            k.autoLight = 0;
            FinishDialog();
            return;
        }
        ShowPage(2);
        for (int16_t i = 0; i < 2; ++i)
            LightNote(i).setVisible(k.execMode != 1);
        return;
    case 2:
        // Keeping the present light ends the wizard. Automatic light goes to the interior page in
        // edition 0 and to the exterior page in edition 1.
        if (k.autoLight == 1)
            ShowPage(k.edition == 0 ? 3 : 4);
        else
            FinishDialog();
        return;
    case 3:
        FinishDialog();
        return;
    case 4:
        // 0 means the interior lights are on, so their colour and brightness are asked for next;
        // with the lights off that page would have no purpose.
        if (k.interiorLight == 0)
            ShowPage(3);
        else
            FinishDialog();
        return;
    default:
        return;
    }
}

// Follows the forward path in reverse, so the two switches must be changed together. The page is
// stored before leaving it; the result can be ignored because Back is visible only from page 2 on,
// where ReadPage returns true.
void RenderDialog::BackButton_Click() {
    const Choices& k = Kept();
    ReadPage(page_);
    switch (page_) {
    case 2:
        ShowPage(k.edition == 1 ? 1 : 0);
        break;
    case 3:
        ShowPage(k.edition == 0 ? 2 : 4);
        break;
    case 4:
        ShowPage(2);
        break;
    default:
        break;
    }
}

// Execute reports -1 after this. The choices already made stay in the kept record until a run with
// startPage 0 resets them, and nothing is written to the registry here.
void RenderDialog::CancelButton_Click() {
    finished_ = false;
    done(2);
    hide();
}

void RenderDialog::EnableSlider(bool on) {
    InteriorLightSlider->setEnabled(on);
    for (int16_t i = 0; i < 3; ++i)
        SliderLabel(i).setEnabled(on);
}

// Shows the frame of the chosen picture in each row and hides the other two. An index outside 0 to
// 2 leaves that row unchanged.
void RenderDialog::UpdateFrames() {
    const Choices& k = Kept();
    if (k.lightColor >= 0 && k.lightColor <= 2)
        for (int16_t i = 0; i < 3; ++i)
            InteriorFrame(i).setVisible(i == k.lightColor);
    if (k.dayTime >= 0 && k.dayTime <= 2)
        for (int16_t i = 0; i < 3; ++i)
            ExteriorFrame(i).setVisible(i == k.dayTime);
}

// Common handler for pictures and radio buttons. The visible page decides whether `index` means a
// colour or a time of day; on other pages only the frames are refreshed.
void RenderDialog::SelectPicture(int16_t index) {
    Choices& k = Kept();
    if (page_ == 3) {
        k.lightColor = index;
        RadioColor(index).setChecked(true);
    } else if (page_ == 4) {
        k.dayTime = index;
        RadioTime(index).setChecked(true);
        // Evening and night light the rooms; the day leaves them dark.
        k.interiorLight = index == 0 ? 1 : 0;
        RadioInLight(int16_t(k.interiorLight)).setChecked(true);
    }
    UpdateFrames();
}

void RenderDialog::ExteriorImage_Click(int16_t index) {
    SelectPicture(index);
}
void RenderDialog::InteriorImage_Click(int16_t index) {
    SelectPicture(index);
}
void RenderDialog::RadioColor_Click(int16_t index) {
    SelectPicture(index);
}
void RenderDialog::RadioTime_Click(int16_t index) {
    SelectPicture(index);
}
void RenderDialog::RadioBack_Click(int16_t index) {
    Kept().backMode = index;
}
void RenderDialog::RadioInLight_Click(int16_t index) {
    Kept().interiorLight = index;
}
void RenderDialog::RadioLight_Click(int16_t index) {
    // Stored at once rather than on leaving the page, and the slider follows immediately: index 1
    // enables it, index 0 disables it.
    Kept().brightnessMode = index;
    EnableSlider(index == 1);
}

} // namespace tessaline
