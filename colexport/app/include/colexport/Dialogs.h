// The program's dialogs as the start routine calls them. Each is a Qt dialog of its own name;
// the publishing dialogs fill them in.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

namespace colexport {

// The publishing service's start dialog, the window of the service run. It has no way to end
// with OK.
class CDlgRoomcastStart : public QDialog {
public:
    CDlgRoomcastStart(QWidget* owner, const std::string& modelPath);
    // least form: ends at once (replaced by the service start dialog).
    int exec() override;
    std::string m_modelPath;
};

// The explanation shown before the illustration run; `m_dontShowAgain` is its check box
// "次回からこの画面を表示しない。".
class CDlgExplanation : public QDialog {
public:
    explicit CDlgExplanation(QWidget* owner);
    // least form: ends at once with OK (replaced by the explanation dialog).
    int exec() override;
    bool m_dontShowAgain = false;
};

// The main dialog of the illustration run.
class CK3d2KMLDlg : public QDialog {
public:
    CK3d2KMLDlg(int layout, QWidget* owner, int localOut, const std::string& hostKey,
                const std::string& hostName, const std::string& author,
                const std::string& iconFile);
    void SetModelPath(const std::string& path) { m_modelPath = path; }
    // least form: ends at once (replaced by the illustration run's main dialog).
    int exec() override;
    int m_layout;
    int m_localOut;
    std::string m_hostKey, m_hostName, m_author, m_iconFile, m_modelPath;
};

} // namespace colexport
