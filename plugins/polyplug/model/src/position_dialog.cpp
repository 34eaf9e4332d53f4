/*
 * Asks the user for an X and a Y value in millimetres and moves them between two edit boxes and
 * the members x and y. Template builds the layout in memory, and the control ids 1023 and 1024 in
 * it must match the ones DoDataExchange uses. A caller that wants its own caption has to set title
 * before the dialog is initialised.
 */
#include "polyplug/position_dialog.h"

#include "polyplug/ddx.h"

namespace polyplug {

using classlib::ControlKind;

classlib::DialogTemplate mdPositionDialog::Template() {
    return {
        IDD,
        QStringLiteral("座標値入力"),
        QStringLiteral("ＭＳ Ｐゴシック"),
        9,
        QSize(118, 62),
        {
            {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("&X:"), QRect(6, 8, 12, 8)},
            {1023, ControlKind::Edit, QString(), QRect(20, 6, 70, 12), classlib::kRight},
            {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("mm"), QRect(94, 8, 18, 8)},
            {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("&Y:"), QRect(6, 24, 12, 8)},
            {1024, ControlKind::Edit, QString(), QRect(20, 22, 70, 12), classlib::kRight},
            {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("mm"), QRect(94, 24, 18, 8)},
            {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
             QRect(12, 42, 44, 14)},
            {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
             QRect(62, 42, 44, 14)},
        }};
}

mdPositionDialog::mdPositionDialog(QWidget* parent) : mdDataDialog(Template(), parent) {}

bool mdPositionDialog::OnInitDialog() {
    // The caption from Template is replaced in either case: by title, or by this fallback when
    // title is empty.
    setWindowTitle(QString::fromStdString(title.empty() ? std::string("座標値設定") : title));
    return mdDataDialog::OnInitDialog();
}

void mdPositionDialog::DoDataExchange(CDataExchange& dx) {
    // Both fields share one range. As the unit is mm, 1000000 allows 1 km to either side of the
    // origin.
    DDX_TextRange(dx, 1023, x, -1000000.0, 1000000.0);
    DDX_TextRange(dx, 1024, y, -1000000.0, 1000000.0);
}

} // namespace polyplug
