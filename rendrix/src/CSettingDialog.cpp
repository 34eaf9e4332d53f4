#include "CSettingDialog.h"

#include "CExRenderCtl.h"
#include "CRenderDoc.h"
#include "account.h"
#include "dialogs.h"
#include "render_sizes.h"

#include "tlos/msgbox.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <cstring>

namespace rendrix {

using classlib::ControlKind;

namespace {

using D = CSettingDialog;

const int kPaperGroup[] = {D::IDC_PAPER,
                           D::IDC_LANDSCAPE,
                           D::IDC_PORTRAIT,
                           D::IDC_RESOLUTION,
                           D::IDC_DPI,
                           D::IDC_TOP,
                           D::IDC_BOTTOM,
                           D::IDC_LEFT,
                           D::IDC_RIGHT,
                           1059,
                           1060,
                           1061,
                           1062,
                           1063,
                           1064,
                           1065};
const int kPixelGroup[] = {
    D::IDC_PIXEL_SIZE, D::IDC_WIDTH, D::IDC_HEIGHT, D::IDC_SAME_RATIO, 1073, 1057, 1058};
const int kCustomSize[] = {D::IDC_WIDTH, D::IDC_HEIGHT, D::IDC_SAME_RATIO, 1057, 1058};

// Resolution entries and their dots per inch (the last one keeps the typed value).
const int kResolutions[] = {72, 125, 200};

classlib::DialogTemplate SettingTemplate() {
    auto s = [](int id, ControlKind kind, const char* text, QRect r, unsigned style = 0) {
        return classlib::ControlTemplate{id, kind, QString::fromUtf8(text), r, style};
    };
    return {
        D::IDD,
        QStringLiteral("レンダリング設定"),
        QStringLiteral("ＭＳ Ｐゴシック"),
        9,
        QSize(260, 236),
        {
            s(-1, ControlKind::Static, "視点(&V):", QRect(8, 10, 50, 8)),
            s(D::IDC_VIEW, ControlKind::DropDownList, "", QRect(60, 8, 130, 80)),
            s(-1, ControlKind::Static, "レンダリング方法(&M):", QRect(8, 26, 50, 8)),
            s(D::IDC_METHOD, ControlKind::DropDownList, "", QRect(60, 24, 130, 60)),
            s(-1, ControlKind::GroupBox, "屋根", QRect(8, 40, 182, 24)),
            s(D::IDC_ROOF_SHOWN, ControlKind::RadioButton, "表示", QRect(16, 50, 50, 10),
              classlib::kGroup),
            s(D::IDC_ROOF_HALF, ControlKind::RadioButton, "半透明", QRect(70, 50, 50, 10)),
            s(D::IDC_ROOF_HIDDEN, ControlKind::RadioButton, "非表示", QRect(124, 50, 50, 10)),
            s(-1, ControlKind::Static, "画像サイズ(&Z):", QRect(8, 72, 50, 8)),
            s(D::IDC_SIZING, ControlKind::DropDownList, "", QRect(60, 70, 130, 60)),
            // Paper sizing.
            s(1059, ControlKind::Static, "用紙(&P):", QRect(8, 90, 50, 8)),
            s(D::IDC_PAPER, ControlKind::DropDownList, "", QRect(60, 88, 60, 100)),
            s(D::IDC_LANDSCAPE, ControlKind::RadioButton, "横(&A)", QRect(128, 89, 30, 10),
              classlib::kGroup),
            s(D::IDC_PORTRAIT, ControlKind::RadioButton, "縦(&O)", QRect(160, 89, 30, 10)),
            s(1060, ControlKind::Static, "解像度(&D):", QRect(8, 106, 50, 8)),
            s(D::IDC_RESOLUTION, ControlKind::DropDownList, "", QRect(60, 104, 60, 80)),
            s(D::IDC_DPI, ControlKind::Edit, "", QRect(128, 104, 40, 12), classlib::kDisabled),
            s(1061, ControlKind::Static, "dpi", QRect(172, 106, 16, 8)),
            s(1062, ControlKind::Static, "余白 上:", QRect(8, 124, 30, 8)),
            s(D::IDC_TOP, ControlKind::Edit, "", QRect(40, 122, 24, 12)),
            s(1063, ControlKind::Static, "下:", QRect(68, 124, 12, 8)),
            s(D::IDC_BOTTOM, ControlKind::Edit, "", QRect(82, 122, 24, 12)),
            s(1064, ControlKind::Static, "左:", QRect(110, 124, 12, 8)),
            s(D::IDC_LEFT, ControlKind::Edit, "", QRect(124, 122, 24, 12)),
            s(1065, ControlKind::Static, "右:", QRect(152, 124, 12, 8)),
            s(D::IDC_RIGHT, ControlKind::Edit, "", QRect(166, 122, 24, 12)),
            // Pixel sizing.
            s(1073, ControlKind::Static, "ピクセル数(&X):", QRect(8, 90, 50, 8), classlib::kHidden),
            s(D::IDC_PIXEL_SIZE, ControlKind::DropDownList, "", QRect(60, 88, 130, 120),
              classlib::kHidden),
            s(1057, ControlKind::Static, "幅(&W):", QRect(8, 106, 30, 8), classlib::kHidden),
            s(D::IDC_WIDTH, ControlKind::Edit, "", QRect(40, 104, 40, 12), classlib::kHidden),
            s(1058, ControlKind::Static, "高さ(&H):", QRect(88, 106, 30, 8), classlib::kHidden),
            s(D::IDC_HEIGHT, ControlKind::Edit, "", QRect(120, 104, 40, 12), classlib::kHidden),
            s(D::IDC_SAME_RATIO, ControlKind::CheckBox, "パース図と同じ縦横比(&K)",
              QRect(8, 122, 120, 10), classlib::kHidden),
            s(D::IDC_POINTS, ControlKind::Static, "残り:\r\n今回", QRect(8, 144, 182, 40)),
            s(D::IDC_START, ControlKind::DefPushButton, "開始(&S)", QRect(200, 8, 52, 14)),
            s(D::IDC_TEST, ControlKind::PushButton, "テスト(&T)", QRect(200, 26, 52, 14)),
            s(classlib::IDCANCEL, ControlKind::PushButton, "ｷｬﾝｾﾙ", QRect(200, 44, 52, 14)),
        }};
}

QComboBox* Combo(const classlib::TemplateDialog& d, int id) {
    return d.ItemAs<QComboBox>(id);
}

} // namespace

CSettingDialog::CSettingDialog(CExRenderCtl& controller, QWidget* parent)
    : TemplateDialog(SettingTemplate(), parent), controller_(controller) {
    setObjectName(QStringLiteral("CSettingDialog"));
}

void CSettingDialog::LoadFromInfo(const CInfo& info) {
    view = info.selectedView;
    settings.Read();
    const auto [w, h] = PerspectiveInUnit(settings.unit, info.perspectiveWidth,
                                          info.perspectiveHeight, settings.resolution);
    perspectiveWidth = w;
    perspectiveHeight = h;
    settings.useBGLookup = info.backgroundLookup != 0;
    passThrough1 = info.passThrough1;
    passThrough2 = info.passThrough2;
    viewList = info.viewList;
    viewCount = info.viewCount;
    roofValue = info.roofValue;
    roofRadio = std::clamp(2 - info.roofValue, 0, 2);
    multiView = info.multiView;
    testFlag = info.testFlag;
    spotLightRadius = info.spotLightRadius;
    spotLightSampling = info.spotLightSampling;
    updating = false;
}

void CSettingDialog::ComputeSize() {
    const PaperLayout paper{settings.paper,       settings.portrait,    settings.resolution,
                            settings.leftMargin,  settings.rightMargin, settings.topMargin,
                            settings.bottomMargin};
    const auto [w, h] = ComputePictureSize(settings.sizing, settings.width, settings.height, paper);
    pictureWidth = w;
    pictureHeight = h;
}

int CSettingDialog::RunWithoutShowing() {
    settings.Read();
    ComputeSize();
    if (testFlag) {
        if (!RequestJobIds(1))
            return classlib::IDCANCEL;
    } else if (!RequestJobIds(0)) {
        return classlib::IDCANCEL;
    }
    settings.Write();
    return IDC_START;
}

bool CSettingDialog::RequestJobIds(int mode) {
    int selected = 0;
    if (auto* combo = Combo(*this, IDC_VIEW); combo && combo->currentIndex() >= 0)
        selected = combo->currentData().toInt();
    if (mode == 1) {
        pictureWidth = 400;
        pictureHeight = 300;
    }
    for (int i = 0; i < viewCount && viewList; ++i) {
        CameraRecord& r = viewList[i];
        r.width = pictureWidth;
        r.height = pictureHeight;
        r.aspect = pictureHeight ? double(pictureWidth) / pictureHeight : 0;
        if (!multiView)
            r.selected = i == selected ? 1 : 0;
    }
    bool last = false;
    for (int i = 0; i < viewCount && viewList; ++i) {
        CameraRecord& r = viewList[i];
        if (!r.selected)
            continue;
        std::string id;
        last = RequestJobId(controller_, pictureWidth * pictureHeight, mode, id) == 1;
        std::strcpy(r.imageType, "bmp");
        if (last) {
            std::strncpy(r.jobId, id.c_str(), sizeof r.jobId - 1);
            r.jobId[sizeof r.jobId - 1] = 0;
            controller_.SetCurrentJobId(r.jobId);
        } else {
            r.selected = 0;
        }
    }
    return last;
}

void CSettingDialog::StoreIntoInfo(CInfo& info) const {
    info.resolution = settings.resolution;
    info.unit = settings.unit;
    info.pictureWidth = pictureWidth;
    info.pictureHeight = pictureHeight;
    info.order = settings.order;
    info.antiAliasType = settings.antiAliasType == 0 ? 1 : settings.antiAliasType;
    info.sampling = settings.antiAliasType == 0 ? 1 : settings.sampling;
    info.raycast = settings.raycast;
    info.minGain = settings.minGain / 100.0f;
    info.textureBase = settings.textureBase;
    info.textureAmbient = settings.textureAmb;
    info.textureSpecular = settings.textureSpec;
    info.textureShininess = settings.textureShin;
    info.antiAliasEps1 = settings.antiAliasEps1;
    info.antiAliasEps2 = settings.antiAliasEps2;
    info.antiAliasEps3 = settings.antiAliasEps3;
    info.antiAliasFlag = settings.antiAliasFlag ? 1 : 0;
    info.backgroundLookup = settings.useBGLookup ? 1 : 0;
    info.viewList = viewList;
    info.viewCount = viewCount;
    info.passThrough1 = passThrough1;
    info.passThrough2 = passThrough2;
    info.roofValue = roofValue;
    info.testFlag = testFlag;
    info.spotLightRadius = spotLightRadius;
    info.spotLightSampling = spotLightSampling;
}

bool CSettingDialog::OnInitDialog() {
    QComboBox* views = Combo(*this, IDC_VIEW);
    if (controller_.viewsFromIni) {
        views->addItem(QStringLiteral("複数視点"), 0);
    } else {
        for (int i = 0; i < viewCount && viewList; ++i)
            if (viewList[i].viewKind != 2)
                views->addItem(QString::fromUtf8(viewList[i].viewName), i);
    }
    Combo(*this, IDC_METHOD)->addItems({QStringLiteral("通常"), QStringLiteral("ユーザー指定...")});
    Combo(*this, IDC_SIZING)
        ->addItems({QStringLiteral("用紙サイズで指定"), QStringLiteral("ピクセル数で指定")});
    Combo(*this, IDC_PAPER)
        ->addItems({QStringLiteral("Ａ２"), QStringLiteral("Ｂ３"), QStringLiteral("Ａ３"),
                    QStringLiteral("Ｂ４"), QStringLiteral("Ａ４"), QStringLiteral("Ｂ５"),
                    QStringLiteral("Ａ５")});
    Combo(*this, IDC_RESOLUTION)
        ->addItems({QStringLiteral("低品位"), QStringLiteral("標準"), QStringLiteral("高品位"),
                    QStringLiteral("数値指定...")});
    Combo(*this, IDC_PIXEL_SIZE)
        ->addItems({QStringLiteral("縦横比固定で最大"), QStringLiteral("パース図と同じサイズ"),
                    QStringLiteral("パース図の50％"), QStringLiteral("パース図の25％"),
                    QStringLiteral("最大（10000×10000）"), QStringLiteral("大（1024×768）"),
                    QStringLiteral("中（800×600）"), QStringLiteral("小（640×480）"),
                    QStringLiteral("数値指定...")});

    settings.Read();
    views->setCurrentIndex(std::clamp(view, 0, std::max(0, views->count() - 1)));
    Combo(*this, IDC_METHOD)->setCurrentIndex(std::clamp(settings.method, 0, 1));
    Combo(*this, IDC_SIZING)->setCurrentIndex(std::clamp(settings.sizing, 0, 1));
    ShowGroups();
    Combo(*this, IDC_PAPER)->setCurrentIndex(std::clamp(settings.paper, 0, 6));
    CheckRadioButton(IDC_LANDSCAPE, IDC_PORTRAIT, settings.portrait ? IDC_PORTRAIT : IDC_LANDSCAPE);
    int resolution = 3;
    for (int i = 0; i < 3; ++i)
        if (settings.resolution == kResolutions[i])
            resolution = i;
    Combo(*this, IDC_RESOLUTION)->setCurrentIndex(resolution);
    SetItemInt(IDC_DPI, settings.resolution);
    EnableItem(IDC_DPI, resolution == 3);
    SetItemInt(IDC_LEFT, settings.leftMargin);
    SetItemInt(IDC_RIGHT, settings.rightMargin);
    SetItemInt(IDC_TOP, settings.topMargin);
    SetItemInt(IDC_BOTTOM, settings.bottomMargin);
    Combo(*this, IDC_PIXEL_SIZE)
        ->setCurrentIndex(std::clamp(settings.pixelSizeType, 0, kPixelSizeCustom));
    OnPixelSize();
    CheckRadioButton(IDC_ROOF_SHOWN, IDC_ROOF_HIDDEN, IDC_ROOF_SHOWN + roofRadio);

    auto onActivated = [this](int id, auto handler) {
        connect(Combo(*this, id), &QComboBox::activated, this, handler);
    };
    onActivated(IDC_RESOLUTION, [this] { OnResolution(); });
    onActivated(IDC_PIXEL_SIZE, [this] { OnPixelSize(); });
    onActivated(IDC_METHOD, [this] { OnMethod(); });
    onActivated(IDC_SIZING, [this] {
        settings.sizing = Combo(*this, IDC_SIZING)->currentIndex();
        ShowGroups();
        settings.paper = Combo(*this, IDC_PAPER)->currentIndex();
        ComputeSize();
        RefreshPoints();
    });
    onActivated(IDC_PAPER, [this] {
        settings.paper = Combo(*this, IDC_PAPER)->currentIndex();
        ComputeSize();
        RefreshPoints();
    });
    for (int id : {IDC_WIDTH, IDC_HEIGHT})
        connect(ItemAs<QLineEdit>(id), &QLineEdit::textChanged, this,
                [this, id] { OnSizeEdit(id); });
    for (int id : {IDC_WIDTH, IDC_HEIGHT, IDC_DPI, IDC_LEFT, IDC_RIGHT, IDC_TOP, IDC_BOTTOM})
        connect(ItemAs<QLineEdit>(id), &QLineEdit::editingFinished, this, [this] {
            if (ReadControls())
                RefreshPoints();
        });
    OnCommandId(IDC_START, [this] { OnStart(0); });
    OnCommandId(IDC_TEST, [this] { OnStart(1); });
    return true;
}

void CSettingDialog::ShowGroups() {
    const bool paper = settings.sizing == sizingPaper;
    for (int id : kPaperGroup)
        ShowItem(id, paper);
    for (int id : kPixelGroup)
        ShowItem(id, !paper);
}

void CSettingDialog::RefreshPoints() {
    std::string message;
    if (GetRemainPoint(controller_, pictureWidth * pictureHeight, message) == 1)
        SetItemText(IDC_POINTS, QString::fromStdString(message));
}

void CSettingDialog::OnResolution() {
    const int entry = Combo(*this, IDC_RESOLUTION)->currentIndex();
    if (entry >= 0 && entry < 3)
        settings.resolution = kResolutions[entry];
    EnableItem(IDC_DPI, entry == 3);
    SetItemInt(IDC_DPI, settings.resolution);
    if (entry == 3) {
        auto* edit = ItemAs<QLineEdit>(IDC_DPI);
        edit->setFocus();
        edit->selectAll();
    }
    ComputeSize();
    RefreshPoints();
}

void CSettingDialog::OnPixelSize() {
    const int entry = Combo(*this, IDC_PIXEL_SIZE)->currentIndex();
    settings.pixelSizeType = entry;
    const auto [w, h] = PixelSizeForEntry(entry, perspectiveWidth, perspectiveHeight,
                                          {settings.width, settings.height}, settings.sameRatio);
    settings.width = ClampSide(w);
    settings.height = ClampSide(h);
    updating = true;
    CheckDlgButton(IDC_SAME_RATIO, settings.sameRatio ? 1 : 0);
    SetItemInt(IDC_WIDTH, settings.width);
    SetItemInt(IDC_HEIGHT, settings.height);
    updating = false;
    for (int id : kCustomSize)
        EnableItem(id, entry == kPixelSizeCustom);
    if (entry == kPixelSizeCustom) {
        auto* edit = ItemAs<QLineEdit>(IDC_WIDTH);
        edit->setFocus();
        edit->selectAll();
    }
    ComputeSize();
    RefreshPoints();
}

void CSettingDialog::OnSizeEdit(int id) {
    if (updating)
        return;
    const int value = GetItemText(id).toInt();
    if (!IsDlgButtonChecked(IDC_SAME_RATIO))
        return;
    updating = true;
    if (id == IDC_WIDTH && perspectiveWidth)
        SetItemInt(IDC_HEIGHT, perspectiveHeight * value / perspectiveWidth);
    else if (id == IDC_HEIGHT && perspectiveHeight)
        SetItemInt(IDC_WIDTH, perspectiveWidth * value / perspectiveHeight);
    updating = false;
}

bool CSettingDialog::ReadControls() {
    view = Combo(*this, IDC_VIEW)->currentIndex();
    settings.paper = Combo(*this, IDC_PAPER)->currentIndex();
    settings.portrait = IsDlgButtonChecked(IDC_PORTRAIT) != 0;
    bool ok = false;
    const int dpi = GetItemInt(IDC_DPI, &ok);
    if (!ok || dpi < kMinResolution || dpi > kMaxResolution) {
        platform::ShowMessageBox(QStringLiteral("%1 から %2 の整数を入力してください。")
                                     .arg(kMinResolution)
                                     .arg(kMaxResolution)
                                     .toStdString(),
                                 platform::MB_ICONEXCLAMATION, "Prismora");
        return false;
    }
    settings.resolution = dpi;
    struct {
        int id;
        int* member;
    } ints[] = {{IDC_LEFT, &settings.leftMargin}, {IDC_RIGHT, &settings.rightMargin},
                {IDC_TOP, &settings.topMargin},   {IDC_BOTTOM, &settings.bottomMargin},
                {IDC_WIDTH, &settings.width},     {IDC_HEIGHT, &settings.height}};
    for (auto& field : ints) {
        const int value = GetItemInt(field.id, &ok);
        if (!ok) {
            platform::ShowMessageBox("整数を入力してください。", platform::MB_ICONEXCLAMATION,
                                     "Prismora");
            return false;
        }
        *field.member = value;
    }
    settings.sameRatio = IsDlgButtonChecked(IDC_SAME_RATIO) != 0;
    ComputeSize();
    const int roof = GetCheckedRadioButton(IDC_ROOF_SHOWN, IDC_ROOF_HIDDEN);
    roofRadio = roof ? roof - IDC_ROOF_SHOWN : 0;
    roofValue = 2 - roofRadio;
    return true;
}

void CSettingDialog::OnMethod() {
    const int entry = Combo(*this, IDC_METHOD)->currentIndex();
    if (entry == 0) {
        settings.order = 0;
        settings.antiAliasType = 0;
        settings.raycast = 4;
        settings.minGain = 10;
        settings.useBGLookup = false;
    } else {
        SettingDetailMiDialog detail(this);
        detail.backgroundLookup = settings.useBGLookup ? 1 : 0;
        detail.radius = spotLightRadius;
        detail.sampling = spotLightSampling;
        if (detail.DoModal() == classlib::IDOK) {
            settings.useBGLookup = detail.backgroundLookup != 0;
            spotLightRadius = detail.radius;
            spotLightSampling = detail.sampling;
        }
    }
    const bool spot = spotLightRadius != 0.05f || spotLightSampling != 5.0f;
    settings.method = spot || settings.useBGLookup ? 1 : 0;
    // "通常" chosen with the detail values still set stays shown as chosen.
    if (settings.method != 1)
        Combo(*this, IDC_METHOD)->setCurrentIndex(settings.method);
}

void CSettingDialog::OnStart(int mode) {
    if (!ReadControls())
        return;
    if (mode == 1)
        testFlag = 1;
    if (RequestJobIds(mode)) {
        settings.Write();
        EndDialog(IDC_START);
    } else {
        EndDialog(classlib::IDCANCEL);
    }
}

} // namespace rendrix
