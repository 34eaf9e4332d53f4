#include "qtforms/rt_msgbox.h"

#include "qtforms/MessageBoxPresenter.h"
#include "qtforms/AnswerFile.h"
#include "qtforms/InputScript.h"
#include "qtforms/RunModal.h"

#include <msglayer/window_ref.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>

#include <vector>

#include <cstdlib>

namespace rt {

void SetAppTitle(const QString& title) {
    platform::SetProgramTitle(title.toStdString());
}

QString AppTitle() {
    const QString title = QString::fromStdString(platform::ProgramTitle());
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

int32_t MsgBox(const QString& text, int32_t style, const QString& title, uint32_t owner) {
    QString t = title.isNull() ? AppTitle() : title;
    return platform::ShowMessageBox(text.toStdString(), style, t.toStdString(), owner);
}

void End(int code) {
    platform::EndProcess(code);
}

void DoEvents() {
    QCoreApplication::processEvents();
}

MessageBoxLayout LayoutForStyle(int32_t style) {
    using namespace platform;
    const MessageBoxButton ok{QStringLiteral("OK"), IDOK},
        cancel{QStringLiteral("キャンセル"), IDCANCEL}, abort{QStringLiteral("中止"), IDABORT},
        retry{QStringLiteral("再試行"), IDRETRY}, ignore{QStringLiteral("無視"), IDIGNORE},
        yes{QStringLiteral("はい"), IDYES}, no{QStringLiteral("いいえ"), IDNO},
        again{QStringLiteral("再実行"), IDTRYAGAIN}, cont{QStringLiteral("続行"), IDCONTINUE};
    MessageBoxLayout l;
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        l.buttons = {ok, cancel};
        break;
    case MB_ABORTRETRYIGNORE:
        l.buttons = {abort, retry, ignore};
        break;
    case MB_YESNOCANCEL:
        l.buttons = {yes, no, cancel};
        break;
    case MB_YESNO:
        l.buttons = {yes, no};
        break;
    case MB_RETRYCANCEL:
        l.buttons = {retry, cancel};
        break;
    case MB_CANCELTRYCONTINUE:
        l.buttons = {cancel, again, cont};
        break;
    default:
        l.buttons = {ok};
        break;
    }
    int def = (style & 0xF00) >> 8;
    l.defaultIndex = def < static_cast<int>(l.buttons.size()) ? def : 0;
    for (size_t i = 0; i < l.buttons.size(); ++i)
        if (l.buttons[i].result == IDCANCEL)
            l.escapeIndex = static_cast<int>(i);
    if (l.buttons.size() == 1)
        l.escapeIndex = 0;
    switch (style & 0xF0) {
    case MB_ICONSTOP:
        l.icon = QMessageBox::Critical;
        break;
    case MB_ICONQUESTION:
        l.icon = QMessageBox::Question;
        break;
    case MB_ICONEXCLAMATION:
        l.icon = QMessageBox::Warning;
        break;
    case MB_ICONINFORMATION:
        l.icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    return l;
}

QString DisplayText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

namespace {
std::function<QWidget*(uint32_t)>& OwnerResolver() {
    static std::function<QWidget*(uint32_t)> r;
    return r;
}
} // namespace

void SetOwnerResolver(std::function<QWidget*(uint32_t owner)> resolver) {
    OwnerResolver() = std::move(resolver);
}

namespace {
// Owners without tokens of their own take tokens above those of the message windows.
constexpr uint32_t kOwnedWidgetTokens = 0x80000000u;
std::vector<QPointer<QWidget>>& OwnedWidgets() {
    static std::vector<QPointer<QWidget>> widgets;
    return widgets;
}
QWidget* OwnedWidget(uint32_t token) {
    const auto& widgets = OwnedWidgets();
    if (!(token & kOwnedWidgetTokens) || (token & ~kOwnedWidgetTokens) >= widgets.size())
        return nullptr;
    return widgets[token & ~kOwnedWidgetTokens];
}
} // namespace

uint32_t OwnerToken(QWidget* window) {
    if (!window)
        return 0;
    auto& widgets = OwnedWidgets();
    for (size_t i = 0; i < widgets.size(); ++i)
        if (widgets[i] == window)
            return kOwnedWidgetTokens | uint32_t(i);
    widgets.emplace_back(window);
    return kOwnedWidgetTokens | uint32_t(widgets.size() - 1);
}

int32_t PresentMessageBox(const platform::MessageBoxRequest& request) {
    MessageBoxLayout l = LayoutForStyle(request.style);
    QWidget* parent = OwnedWidget(request.owner);
    if (parent || (request.owner & kOwnedWidgetTokens)) {
        // A window that was given a token owns the box while it lives.
    } else if (request.owner && OwnerResolver()) {
        parent = OwnerResolver()(request.owner);
    } else if (request.owner) {
        // A token of one of this process's own windows owns the box as that window.
        parent = qobject_cast<QWidget*>(
            platform::LocalWindowTarget(platform::WindowRef(request.owner)));
    }
    if (!parent)
        parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(parent);
    // An empty window title would show the executable's name instead.
    box.setWindowTitle(request.title.empty() ? AppTitle() : QString::fromStdString(request.title));
    box.setText(DisplayText(QString::fromStdString(request.text)));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(l.icon);
    if (request.style & (platform::MB_TOPMOST | platform::MB_SYSTEMMODAL))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    std::vector<QPushButton*> buttons;
    for (const MessageBoxButton& b : l.buttons)
        buttons.push_back(box.addButton(b.text, QMessageBox::ActionRole));
    box.setDefaultButton(buttons[l.defaultIndex]);
    if (l.escapeIndex >= 0)
        box.setEscapeButton(buttons[l.escapeIndex]);
    ui::RunModal(box);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return l.buttons[i].result;
    return l.escapeIndex >= 0 ? l.buttons[l.escapeIndex].result : l.buttons[l.defaultIndex].result;
}

void InstallPresenters() {
    platform::SetMessageBoxPresenter(&PresentMessageBox);
}

} // namespace rt

namespace {
void InstallPresentersOnStartup() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        rt::InstallPresenters();
        // A child process of a test answers from its answer file instead of showing anything.
        ui::InstallAnswerFileFromEnvironment();
        ui::InstallInputScriptFromEnvironment();
    }
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(InstallPresentersOnStartup)
