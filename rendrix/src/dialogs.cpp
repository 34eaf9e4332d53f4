#include "dialogs.h"

#include "CExRenderCtl.h"
#include "account.h"

#include <QAbstractButton>

namespace rendrix {

using classlib::ControlKind;
using classlib::ControlTemplate;
using classlib::DialogTemplate;

namespace {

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

DialogTemplate AskTemplate() {
    return {CAskDialog::IDD,
            QStringLiteral("おまかせ光源設定"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            QSize(230, 110),
            {
                {CAskDialog::IDC_END, ControlKind::RadioButton, QStringLiteral("このままレンダリングを終了する"),
                 QRect(14, 10, 200, 10), classlib::kGroup},
                {CAskDialog::IDC_RETURN, ControlKind::RadioButton, QStringLiteral("おまかせ光源設定に戻って"),
                 QRect(14, 64, 200, 10)},
                {CAskDialog::IDC_CHECK, ControlKind::CheckBox,
                 QStringLiteral("おまかせ光源設定の内容を3Dデータへ反映"), QRect(26, 24, 190, 10)},
                {CAskDialog::IDC_NOTE1, ControlKind::Static,
                 QStringLiteral("（ 重要 ）　反映させると、元の状態には戻せません"), QRect(26, 38, 190, 8)},
                {CAskDialog::IDC_NOTE2, ControlKind::Static, QStringLiteral("ので、十分にご注意ください。"),
                 QRect(26, 48, 190, 8)},
                {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(173, 88, 50, 14)},
            }};
}

} // namespace

OptionDialog::OptionDialog(CExRenderCtl& controller, QWidget* parent)
    : TemplateDialog(OptionTemplate(), parent), controller_(controller) {
    OnCommandId(IDC_USE_PROXY, [this] {
        ReadControls();
        EnableEdits();
    });
}

bool OptionDialog::OnInitDialog() {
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
    controller_.proxy.use = useProxy != 0;
    if (useProxy) {
        controller_.proxy.host = address;
        controller_.proxy.port = port;
    }
    StoreProxySettings(controller_);
    EndDialog(classlib::IDOK);
}

CAskDialog::CAskDialog(QWidget* parent) : TemplateDialog(AskTemplate(), parent) {
    for (int id : {IDC_END, IDC_RETURN})
        OnCommandId(id, [this] {
            ReadControls();
            EnableNotes();
        });
}

bool CAskDialog::OnInitDialog() {
    CheckRadioButton(IDC_END, IDC_RETURN, option == 1 ? IDC_RETURN : IDC_END);
    CheckDlgButton(IDC_CHECK, check);
    EnableNotes();
    return true;
}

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
