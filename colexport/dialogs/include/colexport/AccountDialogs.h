// The account of the pro service: the input checks of mail address and password, the change
// dialogs, the account information dialog and the sign-up pages.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace colexport {

class CDlgRoomcastStart;

// On false `message` holds the reason; on true it is left alone.
bool IsValidMailAddress(const std::string& mail, std::string& message);
bool IsValidPassword(const std::string& password, std::string& message);

class CDlgChangeMailAddress : public QDialog {
public:
    explicit CDlgChangeMailAddress(QWidget* owner);
    void accept() override;
    std::string m_mail;

private:
    QLineEdit* m_edit = nullptr;
};

class CDlgChangePassword : public QDialog {
public:
    explicit CDlgChangePassword(QWidget* owner);
    void accept() override;
    std::string m_current, m_new, m_repeat;

private:
    QLineEdit *m_currentEdit = nullptr, *m_newEdit = nullptr, *m_repeatEdit = nullptr;
};

// The registration thread of the sign-up page: writes only `result`.
void RegisterUserThread(const std::string& hostKey, const std::string& mail,
                        const std::string& password, struct ServiceResult& result);

} // namespace colexport
