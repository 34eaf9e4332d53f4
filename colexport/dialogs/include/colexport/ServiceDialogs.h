// The dialogs the start dialog opens: the upload dialog, the data management dialogs, the
// account dialogs and the sign-up wizard.
#pragma once

#include "colexport/UploadJob.h"

#include <QDialog>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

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
// The registrant and data name checks of the upload and item dialogs, in order: the first
// failure's message, or empty.
std::string CheckRegistrantAndDataName(const std::string& registrant, const std::string& dataName);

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

class CHtmlCtrl;

// The free open area's items: list, delete (Enter too), and for a row's notify link the
// viewing methods of its access code.
class dlgDeleteData : public QDialog {
public:
    dlgDeleteData(QWidget* owner, const std::string& baseFolder);
    void OnDelete();
    // Command 1000: the viewing-method dialogs for the notify link's access code.
    void OnViewingMethods();
    CHtmlCtrl* View() const { return m_view; }
    std::string m_baseFolder;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* event) override;
    void accept() override { OnDelete(); }

private:
    CHtmlCtrl* m_view = nullptr;
};

// The pro service's items of one area: search, delete the ticked ones, change one. The closed
// area's dialog also switches folders and hands the folder's access code on.
class CDlgDataEdit : public QDialog {
public:
    CDlgDataEdit(QWidget* owner, bool closedArea);
    void ResolveFolder();
    void Refresh();
    void OnSearch();
    void OnDelete();
    void OnChange();
    void OnChangeFolder();
    CHtmlCtrl* View() const { return m_view; }
    QPushButton* ChangeButton() const { return m_changeButton; }

    const bool m_closed;
    const std::string m_areaFlag;
    std::string m_baseFolder, m_keyword, m_folderName, m_accessCode;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* event) override;
    void accept() override { OnSearch(); }

private:
    void ShowMembers();
    CHtmlCtrl* m_view = nullptr;
    QPushButton* m_changeButton = nullptr;
    QLineEdit *m_keywordEdit = nullptr, *m_folderEdit = nullptr, *m_codeEdit = nullptr;
};

class CDlgDataEditOpen : public CDlgDataEdit {
public:
    explicit CDlgDataEditOpen(QWidget* owner) : CDlgDataEdit(owner, false) {}
};
class CDlgDataEditClose : public CDlgDataEdit {
public:
    explicit CDlgDataEditClose(QWidget* owner) : CDlgDataEdit(owner, true) {}
};

// One item of the pro service, read from the service, its four texts edited and checked.
class CDlgItemEdit : public QDialog {
public:
    explicit CDlgItemEdit(QWidget* owner);
    // The registrant and data name checks: the first failure's message, or empty.
    std::string CheckFields() const;
    void accept() override;
    std::string m_fileId, m_accessCode;
    std::string m_registrant, m_dataName, m_memo, m_webUrl, m_imageUrl;
    CHtmlCtrl* View() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CHtmlCtrl* m_view = nullptr;
    QLineEdit *m_registrantEdit = nullptr, *m_dataNameEdit = nullptr, *m_urlEdit = nullptr;
    QPlainTextEdit* m_memoEdit = nullptr;
};

// The account's mail address and password, changed through the service; the start dialog's
// fields and the stored login follow a change.
class CDlgUserManager : public QDialog {
public:
    explicit CDlgUserManager(CDlgRoomcastStart& start);
    void OnChangePassword();
    void OnChangeMailAddress();
    CDlgRoomcastStart& m_start;

private:
    QLineEdit* m_mailEdit = nullptr;
};

// The two-page sign-up wizard of the pro service.
void RunSignUpWizard(QWidget* owner);

// The access code to the clipboard, as it is or behind the viewer's URL scheme, with its box.
void CopyAccessCode(const std::string& code, bool urlScheme);
// The QR Code of a folder's access code and the service's page for smartphones.
void ShowFolderQrCode(QWidget* owner, const std::string& code);
// The folder name rules: the first failure's message, or empty.
std::string CheckFolderName(const std::string& name);
// The (name, access code) of every "entry" of a folder list reply; empty when it is no XML.
std::vector<std::pair<std::string, std::string>> ParseFolderList(const std::string& reply);

// Asks for a folder name and creates (mode 0) or renames (mode 1) the folder on the service.
class CDlgFolderName : public QDialog {
public:
    CDlgFolderName(int mode, QWidget* owner);
    void accept() override;
    int m_mode;
    std::string m_folderName, m_accessCode;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
};

// The name and access code of a folder just made.
class CDlgAccessCode : public QDialog {
public:
    explicit CDlgAccessCode(QWidget* owner);
    std::string m_folderName, m_accessCode;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_codeEdit = nullptr;
};

// The target folder of a closed-area upload, and the account's folders.
class CDlgSelectFolder : public QDialog {
public:
    explicit CDlgSelectFolder(QWidget* owner);
    void accept() override;
    void OnNewFolder();
    void OnRenameFolder();
    void OnDeleteFolder();
    void OnQrCode();
    void OnCopy();
    void OnSchemeCopy();
    bool m_changed = false;
    std::string m_folderName, m_accessCode;
    QTreeWidget* List() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    QTreeWidgetItem* Selected() const;
    void Choose(QTreeWidgetItem* item);
    QTreeWidget* m_list = nullptr;
};

} // namespace colexport
