// The program's dialogs as the start routine calls them. The service dialogs are built in
// colexport/dialogs; the illustration run's main dialog here.
#pragma once

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace colexport {

struct ServiceResult;

// Texts of the string table the service dialogs share.
inline constexpr const char* kEnterMailAndPassword = "メールアドレスとパスワードを入力してください。";
inline constexpr const char* kEnterMail = "メールアドレスを入力してください。";

// Pauses of the background threads that wait for the service (3,000 ms; tests shorten them).
int& ServicePollIntervalMs();

// The publishing service's start dialog, the window of the service run. Its OK button opens the
// upload dialog and leaves the start dialog open; only Close, Escape or the close box end it.
class CDlgRoomcastStart : public QDialog {
public:
    CDlgRoomcastStart(QWidget* owner, const std::string& modelPath);
    ~CDlgRoomcastStart() override;

    void UpdateAreaControls();
    bool LoginAndRemember();
    // The caption's prefix and the program's version.
    static std::string Caption();

    void OnOK();
    void OnManage();
    void OnChangeAccount();
    void OnSignUp();
    void OnForgotPassword();

    std::string m_modelPath;
    std::string m_mail, m_password;
    int m_area = 0;
    int m_remember = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override; // Enter is the OK button, which never ends the dialog

private:
    void ReadControls();
    void ShowMembers();

    QRadioButton* m_areaRadio[3] = {};
    QLineEdit* m_mailEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_rememberBox = nullptr;
    QPushButton *m_signUp = nullptr, *m_change = nullptr, *m_manage = nullptr;
    QLabel *m_forgot = nullptr, *m_note = nullptr, *m_mailLabel = nullptr,
           *m_passwordLabel = nullptr, *m_closedNote = nullptr;
};

// The background routine of the forgotten-password request; writes only `result`.
void ForgotPasswordThread(const std::string& hostKey, const std::string& mail,
                          ServiceResult& result);

// The explanation shown before the illustration run; `m_dontShowAgain` is its check box
// "次回からこの画面を表示しない。".
class CDlgExplanation : public QDialog {
public:
    explicit CDlgExplanation(QWidget* owner);
    bool m_dontShowAgain = false;

protected:
    void done(int r) override;

private:
    QCheckBox* m_box = nullptr;
};

// Stays on screen while a background thread works; closes itself (result 0) once the thread has
// ended, tested every second. Escape and Enter do nothing.
class CDlgWait : public QDialog {
public:
    CDlgWait(QWidget* owner, std::function<bool()> finished, const std::string& text);
    int exec() override;

protected:
    void reject() override {}
    void accept() override {}
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<bool()> m_finished;
    int m_timer = 0;
};

// Runs `work` on a thread of its own behind the wait dialog and returns when it has ended.
void RunBehindWaitDialog(QWidget* owner, const std::string& text, std::function<void()> work);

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
