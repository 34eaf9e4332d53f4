// The render settings dialog and its exports: the view, the method, the roof, the output size
// by paper or by pixels, the service's points and (the long form) the sound at the end; with the
// multi-view dialog in turn. The settings go to the caller's registry key and the view ini.
#include "render_dialogs.h"

#include <hostkit/Hostkit.h>

#include <qtforms/CommonDialogs.h>
#include <tlos/msgbox.h>
#include <tlos/profile.h>
#include <tlos/registry.h>
#include <tlos/sound.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <cmath>
#include <cstring>

namespace hostkit::render {

using classlib::ControlKind;
using classlib::IDCANCEL;

// ---- arithmetic ----

int MaximumSize(bool service) {
    return service ? 10000 : 5000;
}

namespace {
// The lower bound is applied before the upper one, so the maximum has the last word. A zero or
// negative side, as an empty edit gives, comes out as 8.
Size Clamp8(Size s, int maximum) {
    s.width = std::min(std::max(s.width, 8), maximum);
    s.height = std::min(std::max(s.height, 8), maximum);
    return s;
}
} // namespace

// Works in two stages: a raw size from pixels or paper, then one shared reduction to the maximum,
// so both kinds obey the same limits. With the defaults of SizeInput but sizing 0, Ａ４ at 125 dpi
// keeps 297 - 40 = 257 mm by 210 - 40 = 170 mm, and 257 * 125 / 25.4 cuts to 1264, 170 * 125 /
// 25.4 to 836.
Size ComputeRenderSize(const SizeInput& in, int maximum) {
    Size s;
    if (in.sizing == 1) {
        s = {in.width, in.height};
    } else {
        // Landscape sides in millimetres. The row order is that of the paper list filled in
        // SetupLists, since the list position is used as the index here.
        static constexpr int paper[7][2] = {{594, 420}, {515, 364}, {420, 297}, {364, 257},
                                            {297, 210}, {257, 182}, {210, 148}};
        // A combo box with nothing selected gives -1, which becomes row 0 here instead of an index
        // outside the table.
        const int p = std::clamp(in.paper, 0, 6);
        s.width = int(double(in.dpi) * double(paper[p][0] - in.right - in.left) / 25.4);
        s.height = int(double(in.dpi) * double(paper[p][1] - in.bottom - in.top) / 25.4);
        if (in.portrait)
            std::swap(s.width, s.height);
    }
    // The longer side is set to the maximum and the other follows in proportion. Ａ２ at 600 dpi
    // with 20 mm margins gives 13086 x 8976; under a maximum of 5000 the height becomes 5000 *
    // 8976 / 13086 = 3429. The shorter side must be worked out first, because it needs the longer
    // side before that is overwritten. The 64-bit product keeps a large typed side from
    // overflowing.
    if (s.width > maximum || s.height > maximum) {
        if (s.width > s.height) {
            s.height = int(int64_t(maximum) * s.height / s.width);
            // Equal sides take the second branch, where both come out as the maximum.
            s.width = maximum;
        } else if (s.height > 0) {
            s.width = int(int64_t(maximum) * s.width / s.height);
            s.height = maximum;
        }
    }
    // Scaling can push the short side of a thin image below the minimum: 20000 x 10 under 5000
    // becomes 5000 x 2, and the 2 is raised to 8 here.
    return Clamp8(s, maximum);
}

// The result replaces the caller's width and height, and sameRatio is changed in place. Entries
// taken from the view switch the ratio link on, the fixed sizes switch it off, and entry 8 leaves
// it as it was.
Size PixelSizePreset(int entry, Size view, int maximum, Size current, int& sameRatio) {
    Size s = current;
    // Raised to at least 1 because entry 0 divides by one of them.
    const int vw = std::max(1, view.width), vh = std::max(1, view.height);
    switch (entry) {
    // The longer side of the view gets the maximum: a view of 800 x 600 under 5000 gives 5000 x
    // 600 * 5000 / 800 = 3750. A square view takes the second form and fills both sides.
    case 0:
        if (vh < vw)
            s = {maximum, int(int64_t(vh) * maximum / vw)};
        else
            s = {int(int64_t(vw) * maximum / vh), maximum};
        sameRatio = 1;
        break;
    case 1:
        s = {vw, vh}, sameRatio = 1;
        break;
    case 2:
        s = {vw / 2, vh / 2}, sameRatio = 1;
        break;
    case 3:
        s = {vw / 4, vh / 4}, sameRatio = 1;
        break;
    case 4:
        s = {maximum, maximum}, sameRatio = 0;
        break;
    case 5:
        s = {1024, 768}, sameRatio = 0;
        break;
    case 6:
        s = {800, 600}, sameRatio = 0;
        break;
    case 7:
        s = {640, 480}, sameRatio = 0;
        break;
    default:
        break;
    }
    return Clamp8(s, maximum);
}

// The answer is an item data value, not a list position. ApplyMethodPreset and this function have
// to agree: settings just written by preset 2 or 3 must come back as 2 or 3 in local mode, and
// those of preset 0 as 0 in service mode. Changing a preset's numbers in one place alone would
// make the list fall back to the user-defined entry.
int ClassifyMethod(bool service, const MethodSettings& m) {
    // Exact float comparison works for the preset because ApplyMethodPreset stores these same
    // literals. A value that differs in its last bit counts as user-defined.
    if (service)
        return m.spotlightRadius == 0.05f && m.spotlightSampling == 5.0f && m.backgroundLookup != 1
                   ? 0
                   : 1;
    // These four must hold their preset values for either local preset. Shading and renderType are
    // not looked at, so changing just those in the details still counts as a preset.
    if (m.order != 0 || m.raycast != 4 || m.mingain != 10 || m.textureBase != 0)
        return 1;
    // With antialiasing off the sampling value has no say; with type 1 it must be 2.
    if (m.antiAliasType == 0)
        return 2;
    if (m.antiAliasType == 1 && m.sampling == 2)
        return 3;
    return 1;
}

// Item data 1, the user-defined entry, falls to the default case and returns before the shared
// lines at the end, so it leaves the details as they are. Fields a preset does not name also keep
// their value, such as sampling under preset 2 or shading under all of them.
void ApplyMethodPreset(int itemData, MethodSettings& m) {
    switch (itemData) {
    case 0:
        m.order = 0;
        m.spotlightRadius = 0.05f;
        m.antiAliasType = 0;
        m.backgroundLookup = 0;
        m.spotlightSampling = 5.0f;
        break;
    case 2:
        m.renderType = 1;
        m.order = 0;
        m.antiAliasType = 0;
        break;
    case 3:
        m.renderType = 1;
        m.order = 0;
        m.antiAliasType = 1;
        m.sampling = 2;
        break;
    default:
        return;
    }
    // Shared by the three presets; ClassifyMethod tests these same three numbers in local mode.
    m.textureBase = 0;
    m.mingain = 10;
    m.raycast = 4;
}

namespace {

// These controls and those of kPaperControls lie over the same area of the dialog, and
// ShowSizingControls shows one set while hiding the other. A control added to either page of the
// template needs its id in the matching list, or it stays visible on both pages.
constexpr int kPixelControls[] = {1088, 1002, 1003, 1171, 1073, 1057, 1058};
constexpr int kPaperControls[] = {1074, 1051, 1052, 1053, 1006, 1154, 1163, 1165,
                                  1169, 1059, 1060, 1061, 1062, 1063, 1064, 1065,
                                  1066, 1067, 1068, 1069, 1070, 1071, 1072};

// Builds one layout for both forms of the dialog. The sound block is inserted between the points
// group and the buttons, which then start 68 units lower (336 instead of 268); the dialog height
// grows by the same 68, from 305 to 373. SetupLists later closes the gaps that local mode leaves.
classlib::DialogTemplate SettingsTemplate(bool sound) {
    using C = classlib::ControlTemplate;
    const unsigned N = classlib::kNumber;
    std::vector<C> c = {
        {1127, ControlKind::Static, QStringLiteral("高画質イメージを作成します。"), {7, 5, 161, 8}},
        {-1, ControlKind::Static, QStringLiteral("視点(&V):"), {7, 19, 40, 8}},
        {1049, ControlKind::DropDownList, {}, {50, 17, 118, 80}},
        {-1, ControlKind::Static, QStringLiteral("方法(&M):"), {7, 35, 40, 8}},
        {1050, ControlKind::DropDownList, {}, {50, 33, 118, 80}},
        {2129, ControlKind::GroupBox, QStringLiteral("屋根表示"), {7, 50, 161, 24}},
        {1159,
         ControlKind::RadioButton,
         QStringLiteral("表示"),
         {14, 60, 40, 10},
         classlib::kGroup},
        {1160, ControlKind::RadioButton, QStringLiteral("半透明"), {60, 60, 45, 10}},
        {1161, ControlKind::RadioButton, QStringLiteral("非表示"), {110, 60, 45, 10}},
        {1077, ControlKind::DropDownList, {}, {7, 80, 161, 60}},
        {1073, ControlKind::Static, QStringLiteral("サイズ(&Z):"), {7, 99, 45, 8}},
        {1088, ControlKind::DropDownList, {}, {55, 97, 113, 120}},
        {1002, ControlKind::Edit, {}, {55, 115, 40, 12}, N},
        {1057, ControlKind::Static, QStringLiteral("×"), {98, 117, 8, 8}},
        {1003, ControlKind::Edit, {}, {108, 115, 40, 12}, N},
        {1058, ControlKind::Static, QStringLiteral("ピクセル"), {150, 117, 20, 8}},
        {1171,
         ControlKind::CheckBox,
         QStringLiteral("パース図と同じ縦横比(&K)"),
         {7, 133, 161, 10}},
        {1059, ControlKind::Static, QStringLiteral("用紙サイズ(&Z):"), {7, 99, 45, 8}},
        {1074, ControlKind::DropDownList, {}, {55, 97, 113, 100}},
        {1060, ControlKind::Static, QStringLiteral("用紙の向き:"), {7, 117, 45, 8}},
        {1051,
         ControlKind::RadioButton,
         QStringLiteral("横(&A)"),
         {55, 115, 40, 10},
         classlib::kGroup},
        {1052, ControlKind::RadioButton, QStringLiteral("縦(&O)"), {100, 115, 40, 10}},
        {1061, ControlKind::Static, QStringLiteral("解像度(&E):"), {7, 133, 45, 8}},
        {1053, ControlKind::DropDownList, {}, {55, 131, 60, 80}},
        {1006, ControlKind::Edit, {}, {118, 131, 30, 12}, N},
        {1062, ControlKind::Static, QStringLiteral("dpi"), {151, 133, 15, 8}},
        {1063, ControlKind::Static, QStringLiteral("余白"), {7, 150, 20, 8}},
        {1064, ControlKind::Frame, {}, {30, 154, 138, 1}, classlib::kSunken},
        {1065, ControlKind::Static, QStringLiteral("上(&U):"), {14, 164, 25, 8}},
        {1154, ControlKind::Edit, {}, {40, 162, 30, 12}, N},
        {1066, ControlKind::Static, QStringLiteral("mm"), {72, 164, 12, 8}},
        {1067, ControlKind::Static, QStringLiteral("下(&B):"), {90, 164, 25, 8}},
        {1163, ControlKind::Edit, {}, {116, 162, 30, 12}, N},
        {1068, ControlKind::Static, QStringLiteral("mm"), {148, 164, 12, 8}},
        {1069, ControlKind::Static, QStringLiteral("左(&L):"), {14, 180, 25, 8}},
        {1165, ControlKind::Edit, {}, {40, 178, 30, 12}, N},
        {1070, ControlKind::Static, QStringLiteral("mm"), {72, 180, 12, 8}},
        {1071, ControlKind::Static, QStringLiteral("右(&R):"), {90, 180, 25, 8}},
        {1169, ControlKind::Edit, {}, {116, 178, 30, 12}, N},
        {1072, ControlKind::Static, QStringLiteral("mm"), {148, 180, 12, 8}},
        {2128, ControlKind::GroupBox, QStringLiteral("ポイント"), {7, 236, 161, 30}},
        {1166, ControlKind::Static, QStringLiteral("残り:\r\n今回"), {14, 246, 150, 16}},
    };
    const int buttons = sound ? 336 : 268;
    if (sound) {
        const std::vector<C> s = {
            {2133, ControlKind::GroupBox, QStringLiteral("サウンド"), {7, 270, 161, 60}},
            {2132,
             ControlKind::CheckBox,
             QStringLiteral("レンダリング終了時に音を鳴らす"),
             {14, 282, 150, 10}},
            {2134, ControlKind::Static, QStringLiteral("ファイル名(&F):"), {14, 298, 50, 8}},
            {1036, ControlKind::Edit, {}, {14, 310, 100, 12}},
            {1034, ControlKind::PushButton, QStringLiteral("テスト(&T)"), {118, 294, 45, 13}},
            {1035, ControlKind::PushButton, QStringLiteral("参照(&B)..."), {118, 310, 45, 13}},
        };
        c.insert(c.end(), s.begin(), s.end());
    }
    // Placed by the buttons variable, so the two rows follow the sound block. They are appended
    // last, after the sound controls.
    const std::vector<C> b = {
        {kCodeStart, ControlKind::DefPushButton, QStringLiteral("開始(&S)"), {7, buttons, 78, 14}},
        {kCodeMultiView,
         ControlKind::PushButton,
         QStringLiteral("複数視点(&F)"),
         {90, buttons, 78, 14}},
        {1033, ControlKind::PushButton, QStringLiteral("テスト(&T)"), {7, buttons + 18, 78, 14}},
        {IDCANCEL,
         ControlKind::PushButton,
         QStringLiteral("キャンセル"),
         {90, buttons + 18, 78, 14}},
    };
    c.insert(c.end(), b.begin(), b.end());
    return {sound ? 147 : 104,
            QStringLiteral("レンダリング設定"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            {175, sound ? 373 : 305},
            c};
}

// An entry's position in views_ is the number of its "View%d" section, and WriteViewIni depends on
// that. The index field is a separate value read from the section and need not equal the position.
struct View {
    int32_t index = 0;
    std::string name;
};

// The caller fills the public fields, logs in first when in service mode, and then runs the
// dialog. On opening, the registry values are read into the fields and from there into the
// controls; ReadControls goes the other way and works out the output size. After the dialog closes
// the fields keep the result, which RunRenderDialogs hands to its caller or saves again.
class CRenderSettingDialog : public classlib::TemplateDialog {
public:
    explicit CRenderSettingDialog(bool sound, QWidget* parent)
        : TemplateDialog(SettingsTemplate(sound), parent), sound_(sound) {
        setObjectName(sound ? "CRenderSettingDialogEx" : "CRenderSettingDialog");
        // Nothing is saved and the dialog stays open when ReadControls refuses the resolution. The
        // registry and the ini are both written before the dialog ends, so they are complete when
        // the caller sees the code.
        OnCommandId(kCodeStart, [this] {
            if (!ReadControls())
                return;
            SaveSettings();
            WriteViewIni(false);
            EndDialog(kCodeStart);
        });
        // A test run ends with the same code as a normal start, so RunRenderDialogs treats it
        // alike; the ini's mode value tells them apart.
        OnCommandId(1033, [this] {
            if (!ReadControls())
                return;
            // The fixed 400 x 300 has to be set after ReadControls, which ends by computing
            // renderWidth and renderHeight from the controls, and before SaveSettings, which
            // stores them.
            testFlag = 1;
            renderWidth = 400;
            renderHeight = 300;
            SaveSettings();
            WriteViewIni(true);
            EndDialog(kCodeStart);
        });
        // Writes neither registry nor ini. RunRenderDialogs passes the computed size on to the
        // multi-view dialog and saves the settings if the run is started.
        OnCommandId(kCodeMultiView, [this] {
            ReadControls();
            EndDialog(kCodeMultiView);
        });
        OnCommandId(1034, [this] {
            if (!soundPath.empty())
                platform::PlaySoundAsync(soundPath);
        });
        OnCommandId(1035, [this] { BrowseSound(); });
    }
    // The function pointers point into this library, so it stays loaded for as long as the dialog
    // object lives.
    ~CRenderSettingDialog() override {
        if (renderlink_)
            platform::FreeLibrary(renderlink_);
    }

    // The caller's.
    bool service = false;
    // Both are divisors in the width and height handlers. They start at 1, and RunRenderDialogs
    // turns down smaller values before it sets them.
    int viewWidth = 1, viewHeight = 1;
    std::string keyPath, iniPath, login;
    // Counts against the radio buttons: 2 shows the roof, 1 makes it translucent, 0 hides it.
    // roofRadio and the caller's roof value run the other way, 0 to 2, hence the conversions by 2
    // - x.
    int roofState = 2;
    int soundOn = 0;
    std::string soundPath;
    // The settings.
    int dpi = 72, unit = 0, lMargin = 0, rMargin = 0, tMargin = 0, bMargin = 0, height = 0,
        width = 0, sameRatio = 1, roofRadio = 0, selectedView = 0, method = 0, sizing = 0,
        paperSize = 0, portrait = 0, pixelSizeType = 0, renderWidth = 0, renderHeight = 0,
        aaEps1 = 0, aaEps2 = 0, aaEps3 = 0, aaFlag = 0, textureShin = 0, testFlag = 0;
    float textureAmb = 0, textureSpec = 0;
    MethodSettings m;

    // Must succeed before the dialog is shown in service mode, as it also binds the entry that
    // UpdatePoints calls. A nonzero reply counts as success, and the text left in the buffer
    // becomes the new login. On a zero reply the login is emptied, but the caller's string stays
    // unchanged because RunRenderDialogs returns at once.
    bool LoginRenderService() {
        if (!BindRenderlink())
            return false;
        char buffer[256] = {};
        // At most 255 characters are copied into a zeroed buffer, so the text handed over is
        // always terminated; a longer login is cut.
        std::strncpy(buffer, login.c_str(), sizeof buffer - 1);
        if (loginEx_(buffer) != 0) {
            login.assign(buffer, strnlen(buffer, sizeof buffer));
            return true;
        }
        login.clear();
        return false;
    }

    // Value names must match those in LoadSettings. RenderType, RenderWidth and RenderHeight are
    // written here but not read back there: the size is worked out anew from the controls. The
    // spotlight values are absent because WriteViewIni puts them into the ini.
    void SaveSettings() const {
        const std::string k = keyPath + "\\Settings";
        auto put = [&](const char* name, int value) {
            platform::RegSetDword(platform::HKEY_CURRENT_USER, k, name, value);
        };
        put("Sizing", sizing);
        put("DPI", dpi);
        put("RenderType", m.renderType);
        put("ZKind", m.shading);
        put("Order", m.order);
        put("AntiAliasType", m.antiAliasType);
        put("Sampling", m.sampling);
        put("Raycast", m.raycast);
        put("Mingain", m.mingain);
        put("PaperSize", paperSize);
        put("Portrait", portrait == 1);
        put("LMargin", lMargin);
        put("RMargin", rMargin);
        put("TMargin", tMargin);
        put("BMargin", bMargin);
        put("UNIT", unit);
        put("PixelSizeType", pixelSizeType);
        put("SameRatio", sameRatio == 1);
        put("Width", width);
        put("Height", height);
        put("RenderWidth", renderWidth);
        put("RenderHeight", renderHeight);
        put("Method", method);
        put("TextureBase", m.textureBase);
        put("AntiAliasEps1", aaEps1);
        put("AntiAliasEps2", aaEps2);
        put("AntiAliasEps3", aaEps3);
        put("AntiAliasFlag", aaFlag == 1);
        // The fraction x 100, cut after rounding to thousandths: a float holds 0.53 as 0.52999997,
        // and a plain cut would lower what was read by one on every start.
        auto hundredths = [](float f) { return int(std::lround(double(f) * 1000) / 10); };
        // For 0.53f the product with 1000 is about 529.99997, which rounds to 530, and whole
        // division by 10 gives 53. LoadSettings divides by 100 to get the fraction back.
        put("TextureAmb", hundredths(textureAmb));
        put("TextureSpec", hundredths(textureSpec));
        put("TextureShin", textureShin);
        put("UseBGLookup", m.backgroundLookup == 1);
    }

protected:
    bool OnInitDialog() override {
        // The pixel and resolution fields stand after their lists' captions, so assistive tools
        // learn their names here.
        for (const auto& [id, name] :
             {std::pair{1002, "幅"}, std::pair{1003, "高さ"}, std::pair{1006, "解像度 (dpi)"}})
            Item(id)->setAccessibleName(QString::fromUtf8(name));
        // The order below matters. The lists must be filled before LoadControls selects positions
        // in them, and SetupLists also sets the maximum that the size presets use. LoadSettings
        // has to come before LoadControls, which shows its values. The handlers are connected
        // last, so that filling the controls does not run them.
        guard_ = true;
        SetupLists();
        LoadViewList();
        auto* viewsBox = ItemAs<QComboBox>(1049);
        viewsBox->clear();
        for (const View& v : views_)
            viewsBox->addItem(QString::fromStdString(v.name), v.index);
        LoadSettings();
        LoadControls();
        guard_ = false;
        ConnectHandlers();
        return true;
    }

private:
    // The method list carries the preset code as item data, while the saved method is the
    // position. The two differ: in local mode position 0 holds code 2.
    void SetupLists() {
        maximum_ = MaximumSize(service);
        auto* methods = ItemAs<QComboBox>(1050);
        methods->clear();
        if (service) {
            methods->addItem(QStringLiteral("通常"), 0);
            methods->addItem(QStringLiteral("ユーザー指定..."), 1);
        } else {
            methods->addItem(QStringLiteral("通常（ﾚｲﾄﾚ/ｱﾝﾁｴｲﾘｱｽOFF）"), 2);
            methods->addItem(QStringLiteral("高精細（ﾚｲﾄﾚ/４点ｱﾝﾁｴｲﾘｱｽ）"), 3);
            methods->addItem(QStringLiteral("ユーザー指定..."), 1);
            // Local mode has no points and no test button. The remaining buttons move up by the
            // height of the points group, and the dialog shrinks by that height plus one button.
            const int t = Item(1033)->height(), g = Item(2128)->height();
            ShowItem(1033, false);
            ShowItem(1166, false);
            ShowItem(2128, false);
            for (int id : {kCodeStart, kCodeMultiView, int(IDCANCEL)})
                Item(id)->move(Item(id)->pos() - QPoint(0, g));
            // The class has a field named height that hides the widget's function of that name, so
            // the call must be qualified.
            setFixedHeight(QDialog::height() - g - t);
        }
        // Positions 0 to 8 are the case numbers of PixelSizePreset. Reordering the list without
        // changing that switch would apply the wrong size, and the last entry must stay 8, the one
        // that unlocks the number fields.
        auto* pixels = ItemAs<QComboBox>(1088);
        pixels->clear();
        pixels->addItems({QStringLiteral("縦横比固定で最大"),
                          QStringLiteral("パース図と同じサイズ"), QStringLiteral("パース図の50％"),
                          QStringLiteral("パース図の25％"),
                          QString::asprintf("最大（%d×%d）", maximum_, maximum_),
                          QStringLiteral("大（1024×768）"), QStringLiteral("中（800×600）"),
                          QStringLiteral("小（640×480）"), QStringLiteral("数値指定...")});
        auto* sizingBox = ItemAs<QComboBox>(1077);
        sizingBox->clear();
        sizingBox->addItems(
            {QStringLiteral("用紙サイズで指定"), QStringLiteral("ピクセル数で指定")});
        auto* paper = ItemAs<QComboBox>(1074);
        paper->clear();
        paper->addItems({QStringLiteral("Ａ２"), QStringLiteral("Ｂ３"), QStringLiteral("Ａ３"),
                         QStringLiteral("Ｂ４"), QStringLiteral("Ａ４"), QStringLiteral("Ｂ５"),
                         QStringLiteral("Ａ５")});
        // The positions are those ApplyResolutionPreset expects: 125, 72 and 200 dpi, then the
        // typed value.
        auto* res = ItemAs<QComboBox>(1053);
        res->clear();
        res->addItems({QStringLiteral("標準"), QStringLiteral("低品位"), QStringLiteral("高品位"),
                       QStringLiteral("数値指定...")});
        // Without the points group the sound block takes its place. The offset is negative, from y
        // 270 up to 236 in template units, and is taken before the loop because the loop moves
        // 2133 itself.
        if (sound_ && !service) {
            const int dy = Item(2128)->y() - Item(2133)->y();
            for (int id : {2132, 2134, 1036, 1034, 1035, 2133})
                Item(id)->move(Item(id)->pos() + QPoint(0, dy));
        }
    }

    // With no ini, or one that lists no views, views_ is left as it was, so on a first opening the
    // view list stays empty.
    void LoadViewList() {
        if (iniPath.empty())
            return;
        const int n = ViewCount(iniPath);
        if (n <= 0)
            return;
        views_.assign(std::size_t(n), View{});
        for (std::size_t i = 0; i < views_.size(); ++i) {
            const std::string section = "View" + std::to_string(i);
            views_[i].index = platform::IniGetInt(iniPath, section, "index", 0);
            // The marker stands for a missing key and turns into an empty name. The entry is kept
            // all the same, since dropping it would shift later positions away from their section
            // numbers.
            const std::string name =
                platform::IniGetString(iniPath, section, "viewname", "_no_data_", 512);
            views_[i].name = name == "_no_data_" ? std::string() : name;
        }
        selectedView = 0;
    }

    // A value missing from the registry takes the default given here. The method position and the
    // detail values are read independently: no preset is applied on loading, so the details come
    // back exactly as stored. The spotlight values are not touched and keep what the object
    // already holds.
    void LoadSettings() {
        const std::string k = keyPath + "\\Settings";
        auto get = [&](const char* name, int def) {
            return platform::RegGetDword(platform::HKEY_CURRENT_USER, k, name, def);
        };
        // Anything other than 1 reads as 0, matching the 0 or 1 that SaveSettings writes.
        auto flag = [&](const char* name, int def) { return get(name, def) == 1 ? 1 : 0; };
        sizing = get("Sizing", 0);
        dpi = get("DPI", 125);
        m.shading = get("ZKind", 1);
        m.order = get("Order", 0);
        m.antiAliasType = get("AntiAliasType", 1);
        m.sampling = get("Sampling", 2);
        m.raycast = get("Raycast", 4);
        m.mingain = get("Mingain", 10);
        paperSize = get("PaperSize", 4);
        portrait = flag("Portrait", 0);
        lMargin = get("LMargin", 20);
        rMargin = get("RMargin", 20);
        tMargin = get("TMargin", 20);
        bMargin = get("BMargin", 20);
        unit = get("UNIT", 0);
        pixelSizeType = get("PixelSizeType", 1);
        sameRatio = flag("SameRatio", 1);
        width = get("Width", 640);
        height = get("Height", 480);
        method = get("Method", 0);
        m.textureBase = get("TextureBase", 0);
        aaEps1 = get("AntiAliasEps1", 20);
        aaEps2 = get("AntiAliasEps2", 1);
        aaEps3 = get("AntiAliasEps3", 0);
        aaFlag = flag("AntiAliasFlag", 0);
        textureAmb = float(get("TextureAmb", 50)) / 100.0f;
        textureSpec = float(get("TextureSpec", 50)) / 100.0f;
        textureShin = get("TextureShin", 64);
        m.backgroundLookup = flag("UseBGLookup", 0);
        // The stored RenderType is deliberately not consulted here; a local preset or accepted
        // details set the field again.
        m.renderType = 0;
    }

    void LoadControls() {
        SetItemInt(1165, lMargin);
        SetItemInt(1169, rMargin);
        SetItemInt(1154, tMargin);
        SetItemInt(1163, bMargin);
        SetItemInt(1003, height);
        SetItemInt(1002, width);
        CheckDlgButton(1171, sameRatio);
        ItemAs<QComboBox>(1049)->setCurrentIndex(selectedView);
        ItemAs<QComboBox>(1050)->setCurrentIndex(method);
        ItemAs<QComboBox>(1077)->setCurrentIndex(sizing);
        ShowSizingControls(sizing);
        ItemAs<QComboBox>(1074)->setCurrentIndex(paperSize);
        CheckDlgButton(1052, portrait ? 1 : 0);
        CheckDlgButton(1051, portrait ? 0 : 1);
        // A resolution that is not one of the three presets, such as 150, selects the typed entry,
        // and ApplyResolutionPreset then leaves dpi alone and enables the field.
        const int preset = dpi == 125 ? 0 : dpi == 72 ? 1 : dpi == 200 ? 2 : 3;
        ItemAs<QComboBox>(1053)->setCurrentIndex(preset);
        ApplyResolutionPreset(preset);
        ItemAs<QComboBox>(1088)->setCurrentIndex(pixelSizeType);
        // For entries 0 to 7 this replaces the stored width and height with those for the current
        // view and maximum, and rewrites the edits filled above. It ends in UpdatePoints, which in
        // service mode gives the points text its first value.
        ApplyPixelSizePreset(pixelSizeType);
        roofRadio = std::clamp(2 - roofState, 0, 2);
        CheckRadioButton(1159, 1161, 1159 + roofRadio);
        if (sound_) {
            CheckDlgButton(2132, soundOn ? 1 : 0);
            // The edit shows the bare file name and the folder is kept aside, so "C:/snd/end.wav"
            // splits into "C:/snd/" and "end.wav". ReadControls joins the two again.
            const QFileInfo f(QString::fromStdString(soundPath));
            soundFolder_ = soundPath.empty() ? std::string() : f.path().toStdString() + "/";
            SetItemText(1036, soundPath.empty() ? QString() : f.fileName());
        }
    }

    void ConnectHandlers() {
        auto* w = ItemAs<QLineEdit>(1002);
        auto* h = ItemAs<QLineEdit>(1003);
        // While the ratio box is checked, a change of width sets the height, and the guard stops
        // setText from running the height handler in turn. For a view of 800 x 600 a typed 1001
        // gives 750; without the guard the height handler would turn 750 back into a width of 1000
        // and overwrite what the user typed. Text that is no number counts as 0.
        QObject::connect(w, &QLineEdit::textChanged, this, [this, h](const QString& t) {
            if (guard_)
                return;
            width = t.toInt();
            sameRatio = IsDlgButtonChecked(1171) ? 1 : 0;
            if (sameRatio) {
                guard_ = true;
                height = int(int64_t(viewHeight) * width / viewWidth);
                h->setText(QString::number(height));
                guard_ = false;
            }
        });
        // The same link in the other direction, dividing by the view's height.
        QObject::connect(h, &QLineEdit::textChanged, this, [this, w](const QString& t) {
            if (guard_)
                return;
            height = t.toInt();
            sameRatio = IsDlgButtonChecked(1171) ? 1 : 0;
            if (sameRatio) {
                guard_ = true;
                width = int(int64_t(viewWidth) * height / viewHeight);
                w->setText(QString::number(width));
                guard_ = false;
            }
        });
        // The activated signal comes from a choice by the user, not from setCurrentIndex, so
        // LoadControls and SelectMethodByData can set the lists without running these handlers.
        QObject::connect(ItemAs<QComboBox>(1053), &QComboBox::activated, this, [this](int i) {
            ApplyResolutionPreset(i);
            if (i == 3)
                FocusEdit(1006);
            UpdatePoints(true);
        });
        QObject::connect(ItemAs<QComboBox>(1077), &QComboBox::activated, this, [this](int i) {
            sizing = i;
            ShowSizingControls(sizing);
            paperSize = ItemAs<QComboBox>(1074)->currentIndex();
            UpdatePoints(true);
        });
        QObject::connect(ItemAs<QComboBox>(1074), &QComboBox::activated, this, [this](int i) {
            paperSize = i;
            UpdatePoints(true);
        });
        QObject::connect(ItemAs<QComboBox>(1088), &QComboBox::activated, this,
                         [this](int i) { ApplyPixelSizePreset(i); });
        QObject::connect(ItemAs<QComboBox>(1050), &QComboBox::activated, this,
                         [this](int i) { OnMethodChoice(i); });
        // editingFinished comes when an edit loses the focus or on Enter. UpdatePoints gets false
        // because a successful ReadControls has already computed the size.
        for (int id : {1002, 1003, 1006, 1154, 1163, 1165, 1169})
            QObject::connect(ItemAs<QLineEdit>(id), &QLineEdit::editingFinished, this, [this] {
                if (isVisible() && ReadControls())
                    UpdatePoints(false);
            });
    }

    void FocusEdit(int id) {
        if (auto* e = ItemAs<QLineEdit>(id)) {
            e->setFocus();
            e->selectAll();
        }
    }

    // The save-direction exchange: false when the resolution is refused.
    bool ReadControls() {
        lMargin = GetItemInt(1165);
        rMargin = GetItemInt(1169);
        tMargin = GetItemInt(1154);
        bMargin = GetItemInt(1163);
        height = GetItemInt(1003);
        width = GetItemInt(1002);
        sameRatio = IsDlgButtonChecked(1171) ? 1 : 0;
        // The max turns a result below the first button's id, as when none is checked, into the
        // first choice.
        roofRadio = std::max(0, GetCheckedRadioButton(1159, 1161) - 1159);
        selectedView = ItemAs<QComboBox>(1049)->currentIndex();
        paperSize = ItemAs<QComboBox>(1074)->currentIndex();
        portrait = IsDlgButtonChecked(1052) ? 1 : 0;
        int32_t r = 0;
        // A refusal leaves dpi, the output size, roofState and the sound fields at their earlier
        // values, while the fields above have already been taken over. InRange has by then shown
        // its message and moved the focus.
        if (!InRange(*this, 1006, 36, 2400, r))
            return false;
        dpi = r;
        ComputeSize();
        roofState = 2 - roofRadio;
        if (sound_) {
            soundOn = IsDlgButtonChecked(2132) ? 1 : 0;
            const std::string name = GetItemText(1036).toStdString();
            // A sound never chosen stays none.
            soundPath = name.empty() ? std::string() : soundFolder_ + name;
        }
        return true;
    }

    // Reads fields, not controls, so handlers must update the field they changed before calling
    // it. The result goes to renderWidth and renderHeight; the typed width and height remain as
    // entered, even when the output was scaled down.
    void ComputeSize() {
        SizeInput in;
        in.sizing = sizing;
        in.width = width;
        in.height = height;
        in.paper = paperSize;
        in.portrait = portrait != 0;
        in.dpi = dpi;
        in.left = lMargin;
        in.right = rMargin;
        in.top = tMargin;
        in.bottom = bMargin;
        const Size s = ComputeRenderSize(in, maximum_);
        renderWidth = s.width;
        renderHeight = s.height;
    }

    void ShowSizingControls(int s) {
        for (int id : kPixelControls)
            ShowItem(id, s != 0);
        for (int id : kPaperControls)
            ShowItem(id, s == 0);
    }

    // Position 3 keeps the current dpi, so switching from a preset to the typed entry starts from
    // that preset's number.
    void ApplyResolutionPreset(int i) {
        if (i == 0)
            dpi = 125;
        else if (i == 1)
            dpi = 72;
        else if (i == 2)
            dpi = 200;
        EnableItem(1006, i == 3);
        SetItemText(1006, QString::asprintf("%d", dpi));
    }

    void ApplyPixelSizePreset(int entry) {
        pixelSizeType = entry;
        const Size s =
            PixelSizePreset(entry, {viewWidth, viewHeight}, maximum_, {width, height}, sameRatio);
        width = s.width;
        height = s.height;
        // The earlier guard value is restored instead of being cleared, because LoadControls calls
        // this while OnInitDialog still holds the guard. Without the guard, a user's choice of
        // preset would run the text handlers, which could recompute one side from the other.
        const bool was = guard_;
        guard_ = true;
        CheckDlgButton(1171, sameRatio);
        SetItemInt(1002, width);
        SetItemInt(1003, height);
        guard_ = was;
        // The fields can be edited only under the typed entry; for the others they just display
        // the preset's result.
        for (int id : {1002, 1003, 1171, 1057, 1058})
            EnableItem(id, entry == 8);
        if (entry == 8)
            FocusEdit(1002);
        UpdatePoints(true);
    }

    // Positions mean different presets in the two modes, so the decision rests on the item data.
    void OnMethodChoice(int position) {
        method = position;
        const int data = ItemAs<QComboBox>(1050)->itemData(position).toInt();
        if (data == 1)
            OpenMethodDetails();
        else
            ApplyMethodPreset(data, m);
    }

    // The detail dialogs work on copies, and the settings change only when they end with OK. In
    // local mode the attenuation field of the dialog carries mingain, and any nonzero textureBase
    // is passed as 1.
    void OpenMethodDetails() {
        if (service) {
            CRenderDetailDialog d;
            d.radius = m.spotlightRadius;
            d.sampling = m.spotlightSampling;
            d.backgroundLookup = m.backgroundLookup;
            if (d.DoModal() == classlib::IDOK) {
                m.spotlightRadius = d.radius;
                m.spotlightSampling = d.sampling;
                m.backgroundLookup = d.backgroundLookup;
            }
        } else {
            CRenderDetailDialog1 d;
            d.shading = m.shading;
            d.order = m.order;
            d.antiAliasType = m.antiAliasType;
            d.sampling = m.sampling;
            d.raycast = m.raycast;
            d.attenuation = m.mingain;
            d.textureBase = m.textureBase ? 1 : 0;
            // Set to 1 whatever the settings hold, since LoadSettings leaves 0 there. OK takes the
            // dialog's value over.
            d.renderType = 1;
            if (d.DoModal() == classlib::IDOK) {
                m.shading = d.shading;
                m.order = d.order;
                m.antiAliasType = d.antiAliasType;
                m.sampling = d.sampling;
                m.raycast = d.raycast;
                m.mingain = d.attenuation;
                m.textureBase = d.textureBase;
                m.renderType = d.renderType;
            }
        }
        // Details that amount to a preset move the list from the user-defined entry to that
        // preset. This runs after a cancel too: with unchanged local settings of order 0, raycast
        // 4, mingain 10, textureBase 0, antialiasing 1 and sampling 2 it selects code 3, the
        // second entry.
        if (const int c = ClassifyMethod(service, m); c != 1)
            SelectMethodByData(c);
    }

    // Sets the field along with the list, because setCurrentIndex does not trigger the handler
    // that would otherwise store the position.
    int SelectMethodByData(int value) {
        auto* box = ItemAs<QComboBox>(1050);
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toInt() == value) {
                box->setCurrentIndex(i);
                method = i;
            }
        return box->count();
    }

    // Does nothing in local mode, where no login has set points_. Pass true after changing a
    // field, and false when ReadControls has just computed the size.
    void UpdatePoints(bool recompute) {
        if (!points_)
            return;
        if (recompute)
            ComputeSize();
        char remaining[128] = {}, now[128] = {}, text[256] = {};
        // The pixel count fits 32 bits: the largest output is 10000 x 10000, or 100,000,000. The
        // label changes only on a reply of 1, and the text is read up to its terminator or the end
        // of the buffer.
        if (points_(uint32_t(renderWidth) * uint32_t(renderHeight), remaining, now, text) == 1)
            SetItemText(1166,
                        QString::fromStdString(std::string(text, strnlen(text, sizeof text))));
    }

    // Marks exactly the view at the selected position for rendering and clears the mark on the
    // others, so marks from an earlier run do not linger. roofOn is 1 for a translucent roof as
    // well as a shown one.
    void WriteViewIni(bool test) const {
        if (iniPath.empty())
            return;
        for (std::size_t d = 0; d < views_.size(); ++d) {
            const std::string section = "View" + std::to_string(d);
            platform::IniWriteString(iniPath, section, "renderOn",
                                     int(d) == selectedView ? "1" : "0");
            platform::IniWriteString(iniPath, section, "roofOn", roofState != 0 ? "1" : "0");
        }
        platform::IniWriteString(iniPath, "RenderView", "mode", test ? "1" : "0");
        // %g writes six significant digits, so 0.05f appears as 0.05 without the tail a float
        // carries in double form.
        platform::IniWriteString(iniPath, "DispOption", "SpotlightRadius",
                                 QString::asprintf("%g", double(m.spotlightRadius)).toStdString());
        platform::IniWriteString(
            iniPath, "DispOption", "SpotlightSampling",
            QString::asprintf("%g", double(m.spotlightSampling)).toStdString());
    }

    // Can be called again after a failure: whatever was already loaded or found is kept and only
    // the gaps are tried. All three entries must be present for it to succeed.
    bool BindRenderlink() {
        if (!renderlink_)
            renderlink_ = platform::LoadLibrary("Renderlink.dll");
        if (!renderlink_)
            return false;
        if (!loginEx_)
            loginEx_ = platform::GetProc<int32_t (*)(char*)>(renderlink_, "PRSMR_MRLoginEx");
        if (!pointsEntry_)
            pointsEntry_ = platform::GetProc<int32_t (*)(uint32_t, char*, char*, char*)>(
                renderlink_, "PRSMR_MRGetZanPoint");
        if (!terminate_)
            terminate_ = platform::GetProc<void (*)()>(renderlink_, "PRSMR_Terminate");
        if (!loginEx_ || !pointsEntry_ || !terminate_)
            return false;
        // Set last, so that UpdatePoints sees a pointer only once the whole binding has succeeded.
        points_ = pointsEntry_;
        return true;
    }

    // A cancelled dialog leaves the sound as it was. The folder and the full path are stored
    // together, so that ReadControls later rebuilds the same path from the folder and the name
    // shown in the edit.
    void BrowseSound() {
        ui::CommonDialogRequest req;
        req.kind = ui::CommonDialogKind::Open;
        req.owner = this;
        req.defaultExt = "wav";
        req.fileName = "*.wav";
        req.fileMustExist = true;
        req.filter = QStringLiteral("wav(*.wav)|*.wav|全て(*.*)|*.*||");
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(req);
        if (!reply.accepted || reply.paths.isEmpty())
            return;
        const QFileInfo f(reply.paths.front());
        soundFolder_ = f.path().toStdString() + "/";
        soundPath = f.filePath().toStdString();
        SetItemText(1036, f.fileName());
    }

    bool sound_;
    // True while code writes to the width and height edits; their handlers return at once when
    // they see it.
    bool guard_ = false;
    int maximum_ = 10000;
    std::vector<View> views_;
    // Ends in a slash whenever it is set, since the file name is appended directly.
    std::string soundFolder_;
    platform::HMODULE renderlink_ = nullptr;
    int32_t (*loginEx_)(char*) = nullptr;
    int32_t (*pointsEntry_)(uint32_t, char*, char*, char*) = nullptr;
    void (*terminate_)() = nullptr;
    int32_t (*points_)(uint32_t, char*, char*, char*) = nullptr;
};

// The pointers are both input and output, and each may be null: input then falls back to a default
// and the output is skipped. The sound fields and the projection count only when ex is true.
struct Call {
    bool ex = false;
    QWidget* parent = nullptr;
    int32_t mode = 0, viewWidth = 0, viewHeight = 0;
    int32_t* roof = nullptr;
    std::string caption, key, ini;
    std::string* login = nullptr;
    int32_t* soundOn = nullptr;
    std::string* soundPath = nullptr;
    int32_t projection = -1;
};

// Returns 1 when a run was started from either dialog and 0 otherwise. On 0 nothing is written
// back through the caller's pointers.
int32_t RunRenderDialogs(const Call& c) {
    // Sizes divide by the view's: a view without one cannot be rendered.
    if (c.viewWidth < 1 || c.viewHeight < 1)
        return 0;
    CRenderSettingDialog settings(c.ex, c.parent);
    settings.service = c.mode == 1;
    if (settings.service) {
        settings.login = c.login ? *c.login : std::string();
        if (!settings.LoginRenderService())
            return 0;
    }
    settings.viewWidth = c.viewWidth;
    settings.viewHeight = c.viewHeight;
    settings.keyPath = c.key;
    settings.iniPath = c.ini;
    // The caller's 0, 1 and 2 mean shown, translucent and hidden, and become 2, 1 and 0. A null
    // pointer counts as shown, and values outside the range are clamped.
    settings.roofState = 2 - (c.roof ? std::clamp(*c.roof, 0, 2) : 0);
    if (c.ex) {
        settings.soundOn = c.soundOn && *c.soundOn ? 1 : 0;
        settings.soundPath = c.soundPath ? *c.soundPath : std::string();
    }
    // Created outside the loop, so the same object serves each visit when the user goes back and
    // forth.
    CRenderMultiViewDialog multi;
    multi.service = settings.service;
    multi.keyPath = c.key;
    multi.iniPath = c.ini;
    multi.projection = c.ex ? c.projection : -1;

    bool multiRan = false;
    int code = 0;
    // The two dialogs alternate until one ends with something other than a switch. The multi-view
    // button leads to the second dialog, its back button to the first again; a start or a cancel
    // in either one leaves the loop.
    for (;;) {
        code = settings.DoModal();
        if (code != kCodeMultiView)
            break;
        multi.renderWidth = settings.renderWidth;
        multi.renderHeight = settings.renderHeight;
        multiRan = true;
        code = multi.DoModal();
        if (code != kCodeBack)
            break;
    }
    if (code != kCodeStart)
        return 0;
    // Starting from the multi-view dialog bypasses the start button that saves the settings, so
    // they are saved here. If the user went back and started from the settings dialog, the same
    // values are simply written twice.
    if (multiRan)
        settings.SaveSettings();
    if (settings.service && c.login)
        *c.login = settings.login;
    if (c.roof)
        *c.roof = 2 - settings.roofState;
    if (c.ex) {
        if (c.soundOn)
            *c.soundOn = settings.soundOn ? 1 : 0;
        if (c.soundPath)
            *c.soundPath = settings.soundPath;
    }
    return 1;
}

} // namespace
} // namespace hostkit::render

// The long form: sound and projection are passed on, and null strings become empty ones, as
// std::string cannot be built from a null pointer. The two unnamed integers are ignored.
HKIT_API int32_t RenderDialogDoModalEx(QWidget* parent, int32_t, int32_t, int32_t mode,
                                       int32_t viewWidth, int32_t viewHeight, int32_t* roof,
                                       const char* caption, const char* key, const char* ini,
                                       std::string* login, int32_t* soundOn, std::string* soundPath,
                                       int32_t projection) {
    hostkit::render::Call c;
    c.ex = true;
    c.parent = parent;
    c.mode = mode;
    c.viewWidth = viewWidth;
    c.viewHeight = viewHeight;
    c.roof = roof;
    c.caption = caption ? caption : "";
    c.key = key ? key : "";
    c.ini = ini ? ini : "";
    c.login = login;
    c.soundOn = soundOn;
    c.soundPath = soundPath;
    c.projection = projection;
    return hostkit::render::RunRenderDialogs(c);
}

// The short form leaves ex false, so the dialog has no sound block and the multi-view dialog gets
// a projection of -1.
HKIT_API int32_t RenderDialogDoModal(QWidget* parent, int32_t, int32_t, int32_t mode,
                                     int32_t viewWidth, int32_t viewHeight, int32_t* roof,
                                     const char* caption, const char* key, const char* ini,
                                     std::string* login) {
    hostkit::render::Call c;
    c.parent = parent;
    c.mode = mode;
    c.viewWidth = viewWidth;
    c.viewHeight = viewHeight;
    c.roof = roof;
    c.caption = caption ? caption : "";
    c.key = key ? key : "";
    c.ini = ini ? ini : "";
    c.login = login;
    return hostkit::render::RunRenderDialogs(c);
}
