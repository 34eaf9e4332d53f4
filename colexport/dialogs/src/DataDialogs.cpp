// The data management, account and folder dialogs the start and upload dialogs open.
#include "colexport/Dialogs.h"
#include "colexport/ServiceDialogs.h"

namespace colexport {

dlgDeleteData::dlgDeleteData(QWidget* owner, const std::string& baseFolder)
    : QDialog(owner), m_baseFolder(baseFolder) {
    setObjectName("dlgDeleteData");
}

int dlgDeleteData::exec() {
    // least form: the free-area data dialog replaces this.
    return QDialog::Rejected;
}

CDlgDataEditOpen::CDlgDataEditOpen(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgDataEditOpen");
}

int CDlgDataEditOpen::exec() {
    // least form: the pro data management dialog replaces this.
    return QDialog::Rejected;
}

CDlgDataEditClose::CDlgDataEditClose(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgDataEditClose");
}

int CDlgDataEditClose::exec() {
    // least form: the pro data management dialog replaces this.
    return QDialog::Rejected;
}

CDlgUserManager::CDlgUserManager(CDlgRoomcastStart& start) : QDialog(&start), m_start(start) {
    setObjectName("CDlgUserManager");
}

int CDlgUserManager::exec() {
    // least form: the account information dialog replaces this.
    return QDialog::Rejected;
}

void RunSignUpWizard(QWidget*) {
    // least form: the sign-up pages replace this.
}

CDlgSelectFolder::CDlgSelectFolder(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgSelectFolder");
}

int CDlgSelectFolder::exec() {
    // least form: the folder selection dialog replaces this.
    return QDialog::Rejected;
}

} // namespace colexport
