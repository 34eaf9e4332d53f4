/*
 * Lays out four dialogs in code and moves values between their controls and the public fields of
 * their classes. Each template function lists the controls, and the constructor passes that list
 * to TemplateDialog. For the dialogs with fields, OnInitDialog copies the fields into the controls
 * and OnOK copies them back before EndDialog, so a caller sets the fields first and reads them
 * after OK. The option dialog also exchanges its values with the controller's proxy settings,
 * while the about box only displays text and a drawn icon.
 */
#include "dialogs.h"

#include "CExRenderCtl.h"
#include "CRenderProfile.h"
#include "account.h"
#include "messages.h"
#include "view_ini.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

#include <algorithm>

namespace rendrix {

using classlib::ControlKind;
using classlib::ControlTemplate;
using classlib::DialogTemplate;

namespace {

// Controls with the id -1 are captions and frames that this code never looks up; the others need
// the ids that OnInitDialog and ReadControls use.
DialogTemplate OptionTemplate() {
    return {OptionDialog::IDD,
            QStringLiteral("環境設定"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            QSize(200, 92),
            {
                {-1, ControlKind::GroupBox, QStringLiteral("プロキシ"), QRect(7, 7, 186, 56)},
                {OptionDialog::IDC_USE_PROXY, ControlKind::CheckBox,
                 QStringLiteral("プロキシサーバーを使用する(&X)"), QRect(14, 18, 150, 10)},
                {-1, ControlKind::Static, QStringLiteral("アドレス(&E):"), QRect(14, 34, 44, 8)},
                {OptionDialog::IDC_ADDRESS, ControlKind::Edit, {}, QRect(60, 32, 126, 12)},
                {-1, ControlKind::Static, QStringLiteral("ポート(&T):"), QRect(14, 48, 44, 8)},
                {OptionDialog::IDC_PORT, ControlKind::Edit, {}, QRect(60, 46, 40, 12)},
                {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(88, 70, 50, 14)},
                {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("ｷｬﾝｾﾙ"), QRect(143, 70, 50, 14)},
            }};
}

// There is no Cancel button here, unlike in the option and detail templates. The check box and the
// two note lines belong to the first radio button, and EnableNotes switches them together.
DialogTemplate AskTemplate() {
    return {CAskDialog::IDD,
            QStringLiteral("おまかせ光源設定"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            QSize(230, 110),
            {
                {CAskDialog::IDC_END, ControlKind::RadioButton,
                 QStringLiteral("このままレンダリングを終了する"), QRect(14, 10, 200, 10),
                 classlib::kGroup},
                {CAskDialog::IDC_RETURN, ControlKind::RadioButton,
                 QStringLiteral("おまかせ光源設定に戻って"), QRect(14, 64, 200, 10)},
                {classlib::IDC_STATIC, ControlKind::Static,
                 QStringLiteral("光源の色合いや明るさを再調整する"), QRect(26, 75, 140, 8)},
                {CAskDialog::IDC_CHECK, ControlKind::CheckBox,
                 QStringLiteral("おまかせ光源設定の内容を3Dデータへ反映"), QRect(26, 24, 190, 10)},
                {CAskDialog::IDC_NOTE1, ControlKind::Static,
                 QStringLiteral("（ 重要 ）　反映させると、元の状態には戻せません"),
                 QRect(26, 38, 190, 8)},
                {CAskDialog::IDC_NOTE2, ControlKind::Static,
                 QStringLiteral("ので、十分にご注意ください。"), QRect(26, 48, 190, 8)},
                {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                 QRect(173, 88, 50, 14)},
            }};
}

// The two radio buttons stand next to each other and the first carries kGroup. The combo boxes
// start without items; OnInitDialog fills them.
DialogTemplate DetailTemplate() {
    using D = SettingDetailMiDialog;
    return {D::IDD,
            QStringLiteral("レンダリング方法詳細設定"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            QSize(200, 120),
            {
                {-1, ControlKind::GroupBox, QStringLiteral("背景画像の影響"), QRect(7, 7, 186, 38)},
                {D::IDC_NO_REFLECTION, ControlKind::RadioButton, QStringLiteral("映りこまない(&N)"),
                 QRect(14, 18, 160, 10), classlib::kGroup},
                {D::IDC_REFLECTION, ControlKind::RadioButton, QStringLiteral("パースに映りこむ(&R)"),
                 QRect(14, 30, 160, 10)},
                {-1, ControlKind::GroupBox, QStringLiteral("スポットライト"), QRect(7, 50, 186, 44)},
                {-1, ControlKind::Static, QStringLiteral("影のぼかし(&R):"), QRect(14, 62, 70, 8)},
                {D::IDC_RADIUS, ControlKind::ComboBox, {}, QRect(90, 60, 60, 60)},
                {-1, ControlKind::Static, QStringLiteral("サンプリング範囲(&S):"), QRect(14, 78, 70, 8)},
                {D::IDC_SAMPLING, ControlKind::ComboBox, {}, QRect(90, 76, 60, 60)},
                {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(88, 100, 50, 14)},
                {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("ｷｬﾝｾﾙ"), QRect(143, 100, 50, 14)},
            }};
}

// The version line starts with the built-in text, which stays visible unless OnInitDialog reads a
// version value.
DialogTemplate AboutTemplate() {
    return {CAboutDlg::IDD,
            QStringLiteral("バージョン情報"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            QSize(200, 80),
            {
                {CAboutDlg::IDC_ICON, ControlKind::Static, QString(), QRect(10, 10, 21, 20)},
                {-1, ControlKind::Static, QStringLiteral("インターネットレンダリングサービス"), QRect(40, 10, 150, 8)},
                {CAboutDlg::IDC_VERSION, ControlKind::Static, QString::fromUtf8(kAboutVersionText),
                 QRect(40, 22, 150, 8)},
                {-1, ControlKind::Static, QStringLiteral("レンダリングクライアント"), QRect(40, 34, 150, 8)},
                {-1, ControlKind::Static, QStringLiteral("Copyright (C) Vardello"), QRect(40, 46, 150, 8)},
                {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(143, 60, 50, 14)},
            }};
}

// Selects the item of that text, adding it when the list lacks it.
void SelectOrAdd(QComboBox* combo, const QString& text) {
    // findText gives -1 when no item matches. A new item goes to the end, so its index is count()
    // - 1: with 5, 15 and 30 in the list, the text "10" is added at index 3 and selected.
    int index = combo->findText(text);
    if (index < 0) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Gives the text that is matched against the list items, so its number format has to agree with
// how those items are written.
QString G(double value) { return QString::fromStdString(FormatG(value)); }

// The program's own icon, drawn rather than loaded so that the box never shows an empty square:
// a lit sphere on its shadow, the picture a render makes.
QPixmap ProgramIcon(int side, qreal ratio) {
    // The pixmap holds side x ratio real pixels while drawing stays in logical units: side 20 at
    // ratio 2 gives 40 x 40 pixels, still addressed as 0 to 20. The ratio has to be set before the
    // painter opens.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so it is cleared before the shapes leave parts of it
    // uncovered.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is painted before the sphere because they overlap: it starts at 0.78 of the side
    // and the sphere reaches down to 0.82.
    p.drawEllipse(QRectF(s * 0.18, s * 0.78, s * 0.70, s * 0.16));
    // The gradient's centre and focal point lie up and left of the sphere's middle at (0.50,
    // 0.44), which puts the highlight there and darkens the lower right edge.
    QRadialGradient light(QPointF(s * 0.38, s * 0.32), s * 0.55, QPointF(s * 0.34, s * 0.28));
    light.setColorAt(0.0, QColor(255, 255, 255));
    light.setColorAt(0.25, QColor(120, 170, 240));
    light.setColorAt(1.0, QColor(20, 50, 120));
    p.setBrush(light);
    p.drawEllipse(QRectF(s * 0.12, s * 0.06, s * 0.76, s * 0.76));
    return pixmap;
}

} // namespace

SettingDetailMiDialog::SettingDetailMiDialog(QWidget* parent) : TemplateDialog(DetailTemplate(), parent) {}

bool SettingDetailMiDialog::OnInitDialog() {
    // Only the value 1 selects the reflecting choice. Another value, such as 2, shows as no
    // reflection, and OK then stores 0.
    CheckRadioButton(IDC_NO_REFLECTION, IDC_REFLECTION, backgroundLookup == 1 ? IDC_REFLECTION : IDC_NO_REFLECTION);
    auto* r = ItemAs<QComboBox>(IDC_RADIUS);
    r->addItems({QStringLiteral("なし"), "0.05", "0.2", "0.5"});
    // Zero is shown as the word in the first item; formatting it as a number would add a separate
    // entry to the list.
    if (radius == 0)
        r->setCurrentIndex(0);
    else
        SelectOrAdd(r, G(radius));
    auto* s = ItemAs<QComboBox>(IDC_SAMPLING);
    s->addItems({"5", "15", "30"});
    // A sampling value outside the three presets is added to the list, so opening the dialog and
    // pressing OK does not swap it for a preset.
    SelectOrAdd(s, G(sampling));
    return true;
}

void SettingDetailMiDialog::OnOK() {
    backgroundLookup = GetCheckedRadioButton(IDC_NO_REFLECTION, IDC_REFLECTION) == IDC_NO_REFLECTION ? 0 : 1;
    auto* r = ItemAs<QComboBox>(IDC_RADIUS);
    // Both index and text must match the first item. A text that differs from it is parsed as a
    // number even if index 0 is still current.
    const bool none = r->currentIndex() == 0 && r->currentText() == r->itemText(0);
    radius = none ? 0.0f : float(ParseIniFloat(r->currentText().toStdString()));
    sampling = float(ParseIniFloat(ItemAs<QComboBox>(IDC_SAMPLING)->currentText().toStdString()));
    EndDialog(classlib::IDOK);
}

CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(AboutTemplate(), parent) {}

bool CAboutDlg::OnInitDialog() {
    if (auto* icon = ItemAs<QLabel>(IDC_ICON)) {
        // The template's icon field is 21 by 20, so the smaller side is taken to keep the picture
        // square.
        const int side = std::min(icon->width(), icon->height());
        icon->setPixmap(ProgramIcon(side, icon->devicePixelRatioF()));
    }
    std::string version;
    // When no version can be read, the label keeps the template's text.
    if (CRenderProfile::ReadVersionValue("CurrentVersion", version))
        SetItemText(IDC_VERSION, QStringLiteral("プリズモラ") + " Ver." + QString::fromStdString(version));
    return true;
}

void CAboutDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    // The modifiers are tested as a bit mask, so Ctrl together with Shift counts too. The new text
    // stays until the dialog is opened afresh, and the base class gets the event in either case.
    if (event->modifiers() & Qt::ControlModifier)
        SetItemText(IDC_VERSION, QString::fromUtf8(kSuiteProductName));
    TemplateDialog::mouseDoubleClickEvent(event);
}

// The controller is held by reference and must outlive the dialog.
OptionDialog::OptionDialog(CExRenderCtl& controller, QWidget* parent)
    : TemplateDialog(OptionTemplate(), parent), controller_(controller) {
    // EnableEdits looks at the useProxy field and not at the check box, so the controls are read
    // first; otherwise the edits would follow the state before the click. The fields may thus
    // change before OK, but the controller does not.
    OnCommandId(IDC_USE_PROXY, [this] {
        ReadControls();
        EnableEdits();
    });
}

bool OptionDialog::OnInitDialog() {
    // Loaded settings replace whatever the caller put in the fields; when loading returns false,
    // the fields keep their values.
    if (LoadProxySettings(controller_)) {
        useProxy = 1;
        address = controller_.proxy.host;
        port = controller_.proxy.port;
    }
    SetItemText(IDC_ADDRESS, QString::fromStdString(address));
    SetItemText(IDC_PORT, QString::fromStdString(port));
    CheckDlgButton(IDC_USE_PROXY, useProxy);
    EnableEdits();
    return true;
}

// Address and port are taken as plain text, with no check of their form or range.
void OptionDialog::ReadControls() {
    address = GetItemText(IDC_ADDRESS).toStdString();
    port = GetItemText(IDC_PORT).toStdString();
    useProxy = IsDlgButtonChecked(IDC_USE_PROXY) ? 1 : 0;
}

void OptionDialog::EnableEdits() {
    EnableItem(IDC_ADDRESS, useProxy != 0);
    EnableItem(IDC_PORT, useProxy != 0);
}

void OptionDialog::OnOK() {
    ReadControls();
    // With the proxy switched off only the flag changes: the controller keeps its earlier host and
    // port, and text left in the disabled edits is not copied.
    controller_.proxy.use = useProxy != 0;
    if (useProxy) {
        controller_.proxy.host = address;
        controller_.proxy.port = port;
    }
    // Storing takes its values from the controller, so it has to follow the assignments above.
    StoreProxySettings(controller_);
    EndDialog(classlib::IDOK);
}

// Both radio buttons share one handler, which refreshes option before EnableNotes uses it.
CAskDialog::CAskDialog(QWidget* parent) : TemplateDialog(AskTemplate(), parent) {
    for (int id : {IDC_END, IDC_RETURN})
        OnCommandId(id, [this] {
            ReadControls();
            EnableNotes();
        });
}

bool CAskDialog::OnInitDialog() {
    // The range runs from the first id to the last, so the two ids must stay adjacent. An option
    // other than 1 selects ending the rendering.
    CheckRadioButton(IDC_END, IDC_RETURN, option == 1 ? IDC_RETURN : IDC_END);
    CheckDlgButton(IDC_CHECK, check);
    EnableNotes();
    return true;
}

// The check box is read whichever radio button is chosen, so check can be 1 while option is 1 and
// the box is disabled.
void CAskDialog::ReadControls() {
    option = GetCheckedRadioButton(IDC_END, IDC_RETURN) == IDC_RETURN ? 1 : 0;
    check = IsDlgButtonChecked(IDC_CHECK) ? 1 : 0;
}

void CAskDialog::EnableNotes() {
    for (int id : {IDC_CHECK, IDC_NOTE1, IDC_NOTE2})
        EnableItem(id, option == 0);
}

void CAskDialog::OnOK() {
    ReadControls();
    EndDialog(classlib::IDOK);
}

} // namespace rendrix
