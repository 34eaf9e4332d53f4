// Test main for Qt code: offscreen platform, one QApplication for the process.
#include "tltest/fresh_case.h"
#include "tltest/responders.h"
#include "tltest/sandbox.h"

#include <QApplication>
#if TL_HAVE_TLPLATFORM
#include "qtforms/CommonDialogs.h"
#include "qtforms/PopupMenu.h"
#include "qtforms/RunModal.h"

#include <QDialog>
#include <QMenu>
#endif
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tltest::SetUpSandbox();
    tltest::InstallFreshSandboxPerTest();
    // The last argument 0 keeps a platform the caller has already set. It must come before the
    // QApplication, which reads the variable as it is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Declared outside the block so that the QApplication is gone before the sandbox folders are
    // removed, while the result still reaches the return.
    int rc;
    {
        QApplication app(argc, argv);
        // Otherwise a test that closes its last window would ask the application to quit, ending
        // an event loop still in use.
        QApplication::setQuitOnLastWindowClosed(false);
        tltest::InstallStrictResponders();
#if TL_HAVE_TLPLATFORM
        // Rejected lets the calling code carry on as after a cancel, rather than wait for a user.
        ui::SetModalPresenter([](QDialog& d) {
            ADD_FAILURE() << "unexpected modal dialog: " << d.objectName().toStdString() << " \""
                          << d.windowTitle().toStdString() << "\"";
            return static_cast<int>(QDialog::Rejected);
        });
        ui::SetPopupMenuPresenter([](QMenu& m, const QPoint&) -> QAction* {
            ADD_FAILURE() << "unexpected pop-up menu: " << m.objectName().toStdString();
            return nullptr;
        });
        ui::SetCommonDialogPresenter([](const ui::CommonDialogRequest& r) {
            ADD_FAILURE() << "unexpected file, folder, colour or print dialog: \""
                          << r.title.toStdString() << "\"";
            return ui::CommonDialogReply{};
        });
#endif
        rc = RUN_ALL_TESTS();
    }
    tltest::TearDownSandbox();
    return rc;
}
