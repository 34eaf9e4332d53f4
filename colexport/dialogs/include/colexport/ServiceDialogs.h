// The dialogs the start dialog opens: the upload dialog, the data management dialogs, the
// account dialogs and the sign-up wizard.
#pragma once

#include "colexport/UploadJob.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace colexport {

class CDlgRoomcastStart;

// The service text rules: the forbidden characters, in the order they are tested, and the
// byte limits (CP932 bytes: a full-width character counts 2).
inline constexpr const char kForbiddenServiceChars[] = "\\%<>'&*";
inline constexpr size_t kMaxNameBytes = 30;
inline constexpr size_t kMaxMemoBytes = 400;
inline constexpr size_t kMaxUrlBytes = 140;
bool HoldsForbiddenChar(const std::string& text);
size_t ServiceBytes(const std::string& text);

// The open area's upload check for a registrant and data name: 0 to go on (an item in the way
// deleted when the user agreed), -1 to stay; the boxes on the way are shown here.
int CheckOpenAreaUpload(const std::string& registrant, const std::string& dataName);

// Collects what the viewer shows for one model and runs its upload job.
class CDlgRoomcastUpload : public QDialog {
public:
    // An area outside 0 to 2 counts as 0.
    CDlgRoomcastUpload(QWidget* owner, int area);
    ~CDlgRoomcastUpload() override;

    static const char* CaptionOf(int area);
    // The field checks of the area, in order: the first failure's message, or empty.
    std::string CheckFields() const;
    int CheckFreeUpload();
    int CheckProUpload();
    void OnChangeFolder();
    void OnOK();

    int m_area = 0;
    std::string m_modelPath, m_folderName, m_accessCode;
    std::string m_registrant, m_dataName, m_memo, m_webUrl;
    int m_background = 0;
    std::string m_tempRoot, m_dataFolder;
    UploadJob m_job;

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override { OnOK(); }

private:
    void ReadControls();
    void ShowMembers();

    QWidget* m_thumbnail = nullptr;
    QLabel *m_folderLabel = nullptr, *m_folderTitle = nullptr;
    QPushButton* m_folderButton = nullptr;
    QLineEdit *m_registrantEdit = nullptr, *m_dataNameEdit = nullptr, *m_urlEdit = nullptr;
    QPlainTextEdit* m_memoEdit = nullptr;
    QRadioButton* m_backgroundRadio[4] = {};
};

// The free open area's items: list, delete, QR Code.
class dlgDeleteData : public QDialog {
public:
    dlgDeleteData(QWidget* owner, const std::string& baseFolder);
    // least form: ends at once (replaced by the free-area data dialog).
    int exec() override;
    std::string m_baseFolder;
};

// The pro service's items of the account's own folder (open area) and of the chosen folders
// (closed area).
class CDlgDataEditOpen : public QDialog {
public:
    explicit CDlgDataEditOpen(QWidget* owner);
    // least form: ends at once (replaced by the pro data management dialog).
    int exec() override;
};
class CDlgDataEditClose : public QDialog {
public:
    explicit CDlgDataEditClose(QWidget* owner);
    // least form: ends at once (replaced by the pro data management dialog).
    int exec() override;
};

// The account's mail address and password, changed through the service.
class CDlgUserManager : public QDialog {
public:
    explicit CDlgUserManager(CDlgRoomcastStart& start);
    // least form: ends at once (replaced by the account information dialog).
    int exec() override;
    CDlgRoomcastStart& m_start;
};

// The two-page sign-up wizard of the pro service.
// least form: shows nothing (replaced by the sign-up pages).
void RunSignUpWizard(QWidget* owner);

// The target folder of a closed-area upload.
class CDlgSelectFolder : public QDialog {
public:
    explicit CDlgSelectFolder(QWidget* owner);
    // least form: ends at once with Cancel (replaced by the folder selection dialog).
    int exec() override;
    bool m_changed = false;
    std::string m_folderName, m_accessCode;
};

} // namespace colexport
