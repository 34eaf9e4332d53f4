// The version box: the calling product's title, its detailed version as the installer recorded
// it (HKEY_LOCAL_MACHINE + key + "\VersionInfo", "CurrentVersion"), the makers' credit lines
// and the graphics library the caller uses.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QString>

namespace dlgkit {

class CAboutDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 100;
    CAboutDlg();

    QString m_GraphicsLibrary = QStringLiteral("Direct3D");
    QString m_RegistryKey;
    QString m_ProductCode;
    QString m_Title;
    int m_IconKind = 0;
    // The icon resource shown (128 the template's, 139 or 270).
    int IconId() const { return iconId_; }
    QString Version() const { return version_; }

protected:
    bool OnInitDialog() override;

private:
    int iconId_ = 128;
    QString version_;
};

} // namespace dlgkit
