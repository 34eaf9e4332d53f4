#include "qtforms/InputScript.h"

#include "qtforms/AnswerFile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace ui {

namespace {

[[noreturn]] void Fail(const QString& why) {
    std::fprintf(stderr, "input script: %s\n", why.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(kAnswerFileFailureExit);
}

QWidget* Target(const QJsonObject& step) {
    const QString name = step.value("widget").toString();
    if (!name.isEmpty()) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (top->objectName() == name)
                return top;
            if (QWidget* w = top->findChild<QWidget*>(name))
                return w;
        }
        Fail(QStringLiteral("no widget \"%1\"").arg(name));
    }
    if (QWidget* w = QApplication::focusWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            return top;
    Fail(QStringLiteral("no window to send to"));
}

void Key(QWidget* w, const QString& text) {
    const QKeySequence seq(text);
    if (seq.isEmpty())
        Fail(QStringLiteral("no key \"%1\"").arg(text));
    const QKeyCombination k = seq[0];
    QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers());
    QKeyEvent release(QEvent::KeyRelease, k.key(), k.keyboardModifiers());
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void Click(QWidget* w, const QJsonObject& step) {
    const QJsonArray at = step.value("click").toArray();
    QPointF p(at.at(0).toDouble(), at.at(1).toDouble());
    if (step.value("origin").toString() == "center")
        p += QPointF(w->width() / 2, w->height() / 2);
    const QString b = step.value("button").toString("left");
    const Qt::MouseButton button = b == "right"    ? Qt::RightButton
                                   : b == "middle" ? Qt::MiddleButton
                                                   : Qt::LeftButton;
    const QPointF global = w->mapToGlobal(p);
    auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
        QMouseEvent e(t, p, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseMove, Qt::NoButton);
    send(QEvent::MouseButtonPress, button);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (step.value("double").toBool()) {
        send(QEvent::MouseButtonDblClick, button);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

QAction* FindMenuAction(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions) {
        const QString text = a->text().section('\t', 0, 0);
        if (text == caption || a->text() == caption)
            return a;
        if (a->menu())
            if (QAction* found = FindMenuAction(a->menu()->actions(), caption))
                return found;
    }
    return nullptr;
}

void Menu(const QString& caption) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* mw = qobject_cast<QMainWindow*>(top);
        if (!mw || !mw->isVisible())
            continue;
        if (QAction* a = FindMenuAction(mw->menuBar()->actions(), caption)) {
            if (!a->isEnabled())
                Fail(QStringLiteral("menu command \"%1\" is disabled").arg(caption));
            a->trigger();
            return;
        }
    }
    Fail(QStringLiteral("no menu command \"%1\"").arg(caption));
}

struct Player {
    QJsonArray steps;
    int next = 0;

    void Run() {
        if (next >= steps.size())
            return;
        const QJsonObject step = steps.at(next++).toObject();
        int delay = 0;
        if (step.contains("key"))
            Key(Target(step), step.value("key").toString());
        else if (step.contains("click"))
            Click(Target(step), step);
        else if (step.contains("menu"))
            Menu(step.value("menu").toString());
        else if (step.contains("close"))
            Target(step)->window()->close();
        else if (step.contains("wait"))
            delay = step.value("wait").toInt();
        else if (step.contains("title")) {
            WaitForTitle(step.value("title").toString(), step.value("timeout").toInt(60000));
            return;
        } else
            Fail(QStringLiteral("step %1 does nothing").arg(next));
        QTimer::singleShot(delay, qApp, [this] { Run(); });
    }

    // Plays on once a shown main window's title holds `text` (a file handed over and opened).
    void WaitForTitle(const QString& text, int timeout) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(top) && top->isVisible() &&
                top->windowTitle().contains(text)) {
                QTimer::singleShot(0, qApp, [this] { Run(); });
                return;
            }
        if (timeout <= 0)
            Fail(QStringLiteral("no window title holds \"%1\"").arg(text));
        QTimer::singleShot(20, qApp, [this, text, timeout] { WaitForTitle(text, timeout - 20); });
    }

    // Waits for the first visible window, then plays.
    void WaitForWindow() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) {
                QTimer::singleShot(0, qApp, [this] { Run(); });
                return;
            }
        QTimer::singleShot(20, qApp, [this] { WaitForWindow(); });
    }
};

} // namespace

bool InstallInputScriptFromEnvironment() {
    const QByteArray path = qgetenv(kInputScriptVariable);
    if (path.isEmpty())
        return false;
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("%1 cannot be read").arg(QString::fromLocal8Bit(path)));
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isArray())
        Fail(QStringLiteral("%1 is no JSON array").arg(QString::fromLocal8Bit(path)));
    static Player player;
    player.steps = doc.array();
    QTimer::singleShot(0, qApp, [] { player.WaitForWindow(); });
    return true;
}

} // namespace ui
