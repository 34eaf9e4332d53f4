#include "colexport/Dialogs.h"

#include <qtforms/RunModal.h>

namespace colexport {

CDlgRoomcastStart::CDlgRoomcastStart(QWidget* owner, const std::string& modelPath)
    : QDialog(owner), m_modelPath(modelPath) {
    setObjectName("CDlgRoomcastStart");
}

int CDlgRoomcastStart::exec() {
    // least form: the service start dialog replaces this.
    return QDialog::Rejected;
}

CDlgExplanation::CDlgExplanation(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgExplanation");
}

int CDlgExplanation::exec() {
    // least form: the explanation dialog replaces this.
    return QDialog::Accepted;
}

CK3d2KMLDlg::CK3d2KMLDlg(int layout, QWidget* owner, int localOut, const std::string& hostKey,
                         const std::string& hostName, const std::string& author,
                         const std::string& iconFile)
    : QDialog(owner), m_layout(layout), m_localOut(localOut), m_hostKey(hostKey),
      m_hostName(hostName), m_author(author), m_iconFile(iconFile) {
    setObjectName("CK3d2KMLDlg");
}

int CK3d2KMLDlg::exec() {
    // least form: the illustration run's main dialog replaces this.
    return QDialog::Rejected;
}

} // namespace colexport
