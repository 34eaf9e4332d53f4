/*
 * Asks whether resized parts are to be saved and answers with the message box's button number.
 */
#include "shell/DBG_UTIL.h"
#include "shell/MainWindowForm.h"

#include <qtforms/rt_msgbox.h>

namespace tessaline::DBG_UTIL {

double ConfirmSaveResizedParts(QWidget* sizeText, QWidget*& owner) {
    constexpr int32_t vbOKCancel = 1;
    // The owner found here, the size field's window or else the main window, is also handed back
    // to the caller.
    if (!owner)
        owner = sizeText && sizeText->window() ? sizeText->window()
                                               : static_cast<QWidget*>(&MainWindow::form());
    return rt::MsgBox(QStringLiteral("パーツのサイズを変更しました。設定内容を保存しますか?"),
                      vbOKCancel, QStringLiteral("サイズ変更警告"), rt::OwnerToken(owner));
}

} // namespace tessaline::DBG_UTIL
