#include "colexport/Dialogs.h"

#include <qtforms/RunModal.h>

namespace colexport {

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
