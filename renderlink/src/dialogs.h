// The account dialogs: first use, login, registration, change and points.
#pragma once

#include <classlib/TemplateDialog.h>

#include <string>

namespace renderlink {

class CExEdit;

// The connection message after a request that could not be sent.
void ShowConnectionMessage();
void ShowRefusal(const std::string& message);

class mdMentalRayFirstDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 108;
    explicit mdMentalRayFirstDialog(QWidget* parent = nullptr);
    bool alreadyRegistered = false;
};

class mdMentalRayLoginDialog : public classlib::TemplateDialog {
public:
    mdMentalRayLoginDialog(bool corporate, QWidget* parent = nullptr);

    std::string email, password, keyPath;
    bool remember = false, afterRegistration = false, keyBuffer = false;
    std::string loginKey;

    void LoadSavedLogin();
    void SaveLogin() const;
    void CreateLoginKey();
    bool KeyMatches(const char* buffer) const;
    bool RecentLogin();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateEnabling();
    void OnForgotPassword();
    void OnChangeRegistration();
    void OnAddPoints();
    void OnUsedPoints();
    bool corporate_;
};

class mdMentalRayRegister : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 109;
    explicit mdMentalRayRegister(QWidget* parent = nullptr);
    std::string email, password;
    int32_t maskFlag = 1;
    int32_t resultMessageId = 0;

protected:
    mdMentalRayRegister(const classlib::DialogTemplate& t, QWidget* parent);
    bool OnInitDialog() override;
    void OnRegister();
    void ApplyMask();
};

class mdMentalRayChange : public mdMentalRayRegister {
public:
    static constexpr int IDD = 25157;
    explicit mdMentalRayChange(QWidget* parent = nullptr);
    std::string oldUserId;

protected:
    bool OnInitDialog() override;
    void OnChange();
};

class mdMentalRayAddPoint : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 110;
    explicit mdMentalRayAddPoint(QWidget* parent = nullptr);
    std::string user, currentPoints, pointKey;

protected:
    mdMentalRayAddPoint(const classlib::DialogTemplate& t, QWidget* parent);
    bool OnInitDialog() override;
    void OnAdd();
};

class mdMentalRayAddPoint2 : public mdMentalRayAddPoint {
public:
    static constexpr int IDD = 111;
    explicit mdMentalRayAddPoint2(QWidget* parent = nullptr);
    std::string neededPoints;

protected:
    bool OnInitDialog() override;
};

} // namespace renderlink
