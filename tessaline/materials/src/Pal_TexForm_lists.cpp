#include "materials/Pal_TexForm.h"

namespace tessaline::Pal_TexForm {

QStringList ComboEntries(int16_t list) {
    switch (list) {
    case 0:
        return {QStringLiteral("0.5倍"), QStringLiteral("0.75倍"), QStringLiteral("自動"),
                QStringLiteral("1.25倍"), QStringLiteral("1.5倍"), QStringLiteral("2倍"),
                QStringLiteral("3倍"), QStringLiteral("4倍"), QStringLiteral("5倍"),
                QStringLiteral("手動")};
    case 1:
        return {QStringLiteral("全体"), QStringLiteral("要素"), QStringLiteral("形状"),
                QStringLiteral("面")};
    case 2:
        return {QStringLiteral("平行投影"), QStringLiteral("円筒"), QStringLiteral("球"),
                QStringLiteral("直方体"), QStringLiteral("入替え")};
    case 3:
        return {QStringLiteral("Ｚ軸"), QStringLiteral("Ｙ軸"), QStringLiteral("Ｘ軸")};
    default:
        return {};
    }
}

// least form: the window is not built. Owner: materials/, the paste settings window.
void ShowModal() {
    OKFlag = false;
}
// least form: see the header. Owner: materials/, the paste settings window.
void SetComboStatus(bool, bool) {}
void SetKtbParam(bool, bool) {}

} // namespace tessaline::Pal_TexForm
