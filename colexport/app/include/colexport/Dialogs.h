// The program's dialogs as the start routine calls them. The service dialogs are built in
// colexport/dialogs; the illustration run's main dialog here.
#pragma once

#include "colexport/UploadJob.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QDragEnterEvent;
class QDropEvent;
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
    // The account dialog's changes shown in the fields.
    void SetPasswordField(const std::string& text);
    void SetMailField(const std::string& text);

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

// A registrant or data name as the service takes it: its characters replaced
// (SanitizeServiceText), then cut to at most 30 bytes of the code page without splitting a
// double-byte character.
std::string NormalizeServiceName(const std::string& text);

// The main dialog of the illustration run: data name, background and upload (or, with
// "LocalOut", the package saved beside the model), then the viewing-method dialogs. It stays
// open after an upload.
class CK3d2KMLDlg : public QDialog {
public:
    CK3d2KMLDlg(int layout, QWidget* owner, int localOut, const std::string& hostKey,
                const std::string& hostName, const std::string& author,
                const std::string& iconFile);
    ~CK3d2KMLDlg() override;
    void SetModelPath(const std::string& path) { m_modelPath = path; }

    void OnUpload();
    bool CheckServerBeforeUpload();
    // After the path edit, the browse button or a drop.
    void ModelFileChosen();
    void OnBrowse();
    void OnPreview();
    void UpdateUploadButton();
    // The preview program's command line: the folder above the program's, "preview/VuZaduzad",
    // the host's preview argument and this dialog's window number.
    std::vector<std::string> PreviewCommand() const;

    int m_layout;
    int m_localOut;
    std::string m_hostKey, m_hostName, m_author, m_iconFile, m_modelPath;
    std::string m_registrant, m_dataName;
    int m_background = 0;
    std::string m_installPath, m_tempRoot;
    UploadJob m_job;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool ReadControls();
    void WriteControls();
    void NameEdited(QLineEdit* edit, std::string& member);

    QLabel *m_intro = nullptr, *m_note = nullptr;
    QLineEdit *m_pathEdit = nullptr, *m_registrantEdit = nullptr, *m_dataNameEdit = nullptr;
    QWidget* m_thumbnail = nullptr;
    QPushButton *m_upload = nullptr, *m_sent = nullptr, *m_help = nullptr, *m_preview = nullptr,
                *m_browse = nullptr, *m_cancel = nullptr;
    QRadioButton* m_backgroundRadio[4] = {};
    std::vector<QWidget*> m_fullLayoutOnly;
    std::vector<QWidget*> m_uploadOnly;
    QLabel* m_startNote = nullptr;
};

} // namespace colexport
