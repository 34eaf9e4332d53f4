// mdProxyUser: the proxy authentication dialog (user and password, and whether to keep them).
// The creator presets the fields, shows it modal and reads them back after OK.
#pragma once

#include <classlib/TemplateDialog.h>

#include <string>

namespace corelink {

class mdProxyUser : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 131;
    explicit mdProxyUser(QWidget* parent = nullptr);

    std::string user;
    std::string password;
    bool showSave = true;
    bool save = true;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

} // namespace corelink
