/*
 * Builds the version box from a fixed template and fills it when it opens. The constructor only
 * sets defaults; OnInitDialog reads the registry key, title, graphics library and icon kind later,
 * so values set in between take effect. The version text comes from the registry under
 * HKEY_LOCAL_MACHINE, the other texts from members and fixed strings.
 */
#include "dlgkit/CAboutDlg.h"

#include "dlgkit/DlgkitApp.h"
#include "dlgkit/helpers.h"
#include "dlgkit/resources.h"

#include <tlos/registry.h>

#include <QLabel>
#include <QPixmap>

namespace dlgkit {

using namespace classlib;

namespace {
// Controls left without text here are filled by id in OnInitDialog, so an id must change in both
// places.
DialogTemplate AboutTemplate() {
    DialogTemplate t;
    t.id = CAboutDlg::IDD;
    t.caption = QStringLiteral("バージョン情報");
    t.size = QSize(166, 212);
    t.controls = {
        {1036, ControlKind::Frame, QString(), QRect(5, 8, 21, 20)},
        {1035, ControlKind::Static, QString(), QRect(32, 8, 128, 8)},
        {IDC_STATIC, ControlKind::Static, QStringLiteral("詳細バージョン"), QRect(32, 20, 50, 8)},
        {1016, ControlKind::Static, QString(), QRect(84, 20, 76, 8)},
        {1103, ControlKind::Static, QString(), QRect(36, 32, 124, 8)},
        {1104, ControlKind::Static, QString(), QRect(36, 40, 124, 8)},
        {1034, ControlKind::Static, QStringLiteral("グラフィックスライブラリ:"), QRect(5, 131, 72, 8)},
        {1015, ControlKind::Static, QString(), QRect(84, 131, 36, 8)},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(56, 192, 50, 14)},
    };
    return t;
}

// The format must hold exactly one %s: "1995-%s" with "2012" gives "1995-2012".
QString CreditLine(const char* format, const char* lastYear) {
    return QString::asprintf(format, lastYear);
}
} // namespace

CAboutDlg::CAboutDlg() : TemplateDialog(AboutTemplate()) {
    m_RegistryKey = QString::fromUtf8(kDefaultRegistryKey);
    m_ProductCode = QString::fromUtf8(kDefaultProductCode);
    m_Title = QString::fromUtf8(kDefaultTitle);
}

bool CAboutDlg::OnInitDialog() {
    if (m_GraphicsLibrary.isEmpty()) {
        ShowItem(1034, false);
        ShowItem(1015, false);
    }
    version_.clear();
    uint32_t key = 0, info = 0;
    // When either key cannot be opened, version_ stays empty and so does control 1016. Each key is
    // closed only in the branch that opened it.
    if (RegOpenSubKeyRead(platform::HKEY_LOCAL_MACHINE, m_RegistryKey, key, 1)) {
        if (RegOpenSubKeyRead(key, QStringLiteral("VersionInfo"), info, 1)) {
            version_ = RegReadText(info, QStringLiteral("CurrentVersion"), QString(), 128, 1);
            platform::RegCloseKey(info);
        }
        platform::RegCloseKey(key);
    }
    SetItemText(1103, CreditLine("Copyright (C) 1997-%s Vardello", "2012"));
    SetItemText(1104, CreditLine("3D engine (C) 1995-%s Vardello", "2012"));
    SetItemText(1015, m_GraphicsLibrary);
    SetItemText(1016, version_);
    SetItemText(1035, m_Title);
    setWindowTitle(QStringLiteral("バージョン情報"));
    // Any other kind keeps the id that iconId_ already holds.
    if (m_IconKind == 1)
        iconId_ = 139;
    else if (m_IconKind == 2)
        iconId_ = 270;
    // The label is a child of the frame, which therefore deletes it.
    auto* icon = new QLabel(Item(1036));
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QPixmap::fromImage(LoadIconResource(iconId_)));
    icon->resize(Item(1036)->size());
    if (auto* frame = qobject_cast<QFrame*>(Item(1036)))
        frame->setFrameShape(QFrame::NoFrame);
    return true;
}

} // namespace dlgkit
