/*
 * Runs a program's message boxes, modal dialogs and common dialogs from a JSON array of steps
 * instead of from a user. Installing reads the array into one shared queue and puts a responder
 * into each of the three seams; each responder takes the front step, so the file's order must be
 * the order in which the program asks. Steps are removed before they are acted on, which lets a
 * click inside one dialog open another box that takes the step after it. A step that does not fit,
 * or steps left over at exit, end the process with a message on stderr and kAnswerFileFailureExit.
 */
#include "qtforms/AnswerFile.h"

#include "qtforms/CommonDialogs.h"
#include "qtforms/MessageBoxPresenter.h"
#include "qtforms/RunModal.h"
#include "tlos/msgbox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QCoreApplication>
#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace ui {

namespace detail {
// The mutex guards steps. It is not recursive, and Take and InstallAnswerFile call Fail while
// holding it, so Fail must read path without locking.
struct AnswerState {
    std::mutex mutex;
    std::deque<QJsonObject> steps;
    QString path;
    bool exitCheckInstalled = false;
};
// Built on first use. InstallAnswerFile calls this before it registers the exit check, so the
// check runs before the state is destroyed.
AnswerState& Answers() {
    static AnswerState s;
    return s;
}
} // namespace detail

namespace {

[[noreturn]] void Fail(const QString& why) {
    std::fprintf(stderr, "answer file %s: %s\n",
                 detail::Answers().path.toLocal8Bit().constData(), why.toUtf8().constData());
    std::fflush(stderr);
    // _Exit skips the atexit handlers. With exit(), CheckNothingLeft would run and wait for the
    // mutex that Take may still hold, or would enter exit a second time when it is itself the
    // caller.
    std::_Exit(kAnswerFileFailureExit);
}

// The next step, which must be of `kind`; anything else is a fault of the run.
QJsonObject Take(const char* kind, const QString& what) {
    auto& s = detail::Answers();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.steps.empty())
        Fail(QStringLiteral("unexpected %1 (no step left): %2").arg(kind, what));
    QJsonObject step = s.steps.front();
    if (!step.contains(QLatin1String(kind)))
        Fail(QStringLiteral("unexpected %1 \"%2\"; the next step is %3")
                 .arg(kind, what,
                      QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact))));
    // Popped, and the lock released on return, before the caller acts: a click that raises a
    // further box comes back into Take on the same thread.
    s.steps.pop_front();
    return step;
}

// A step with "hold": true leaves the box or dialog on screen with its own loop running, for a
// test that ends the program from inside it; a line on stderr tells the test it is up.
void SayHeld(const QString& what) {
    std::fprintf(stderr, "answer file: holding \"%s\" open\n", what.toUtf8().constData());
    std::fflush(stderr);
}

bool NextIsDialog(const QDialog& dialog);

// A step may name a dialog by object name, window title or class name; the class name carries its
// namespace.
bool Matches(const QDialog& dialog, const QString& name) {
    return dialog.objectName() == name || dialog.windowTitle() == name ||
           QString::fromLatin1(dialog.metaObject()->className()) == name;
}

// Pages of one dialog may reuse a name: the one on show is meant.
template <class T> T* FindNamed(QDialog& dialog, const QString& name) {
    const QList<T*> all = dialog.findChildren<T*>(name);
    for (T* w : all)
        if (w->isVisible())
            return w;
    // With none visible the first match is used, so a field on a hidden page can still be filled;
    // null means the name is absent.
    return all.isEmpty() ? nullptr : all.front();
}

// Sets the value through the widget's own setters, not by typing: a line edit emits textChanged
// but not textEdited, and a combo box does not emit activated.
void SetField(QDialog& dialog, const QString& name, const QJsonValue& value) {
    QWidget* w = FindNamed<QWidget>(dialog, name);
    if (!w)
        Fail(QStringLiteral("dialog \"%1\" has no field \"%2\"").arg(dialog.objectName(), name));
    const QString text = value.isString() ? value.toString() : value.toVariant().toString();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
        b->setChecked(value.isBool() ? value.toBool() : value.toVariant().toBool());
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A JSON number is an index and a string is an entry's text: 2 picks the third entry, "2"
        // the entry that reads 2. Text that is not in the list is accepted just for an editable
        // box.
        if (value.isDouble())
            c->setCurrentIndex(value.toInt());
        else if (int i = c->findText(text); i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(text);
        else
            Fail(QStringLiteral("combo box \"%1\" has no entry \"%2\"").arg(name, text));
    } else if (auto* sp = qobject_cast<QSpinBox*>(w))
        sp->setValue(value.toInt());
    else if (auto* dsp = qobject_cast<QDoubleSpinBox*>(w))
        dsp->setValue(value.toDouble());
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->setPlainText(text);
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->setPlainText(text);
    else if (auto* tab = qobject_cast<QTabBar*>(w); tab && value.isDouble())
        tab->setCurrentIndex(value.toInt());
    else
        Fail(QStringLiteral("field \"%1\" cannot take a value").arg(name));
}

// The user's own gestures inside a dialog, in order, each followed by the events it queued:
//   {"click": name}                 a button clicked
//   {"press": name, "at": [x, y]}   a left press and release at a point of a widget
//   {"press": name, "rel": [fx, fy]} the same at fractions of the widget's width and height
void RunActions(QDialog& dialog, const QJsonArray& actions) {
    for (const QJsonValue& v : actions) {
        const QJsonObject a = v.toObject();
        if (a.contains("click")) {
            const QString name = a.value("click").toString();
            auto* b = FindNamed<QAbstractButton>(dialog, name);
            if (!b)
                Fail(QStringLiteral("dialog \"%1\" has no button \"%2\"")
                         .arg(dialog.objectName(), name));
            b->click();
        } else if (a.contains("press")) {
            const QString name = a.value("press").toString();
            QWidget* w = FindNamed<QWidget>(dialog, name);
            const QJsonArray at = a.value("at").toArray();
            const QJsonArray rel = a.value("rel").toArray();
            // One complete pair is enough; when both are given, "rel" wins. With "rel" [0.5,
            // 0.25], a widget of 200 by 80 is pressed at (100, 20).
            if (!w || (at.size() != 2 && rel.size() != 2))
                Fail(QStringLiteral("dialog \"%1\" cannot press \"%2\"")
                         .arg(dialog.objectName(), name));
            QPointF p = rel.size() == 2
                            ? QPointF(w->width() * rel[0].toDouble(), w->height() * rel[1].toDouble())
                            : QPointF(at[0].toDouble(), at[1].toDouble());
            // A scrolled view takes its clicks on its viewport, as a real click lands there.
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                p = area->viewport()->mapFrom(area, p);
                w = area->viewport();
            }
            QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers at once and straight to this widget, without looking for a child
            // under the point; hence the step must name the widget that handles the press.
            QCoreApplication::sendEvent(w, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &release);
        } else {
            Fail(QStringLiteral("dialog \"%1\": an action names no gesture")
                     .arg(dialog.objectName()));
        }
        // Lets queued work finish so that the next gesture meets its outcome.
        QCoreApplication::processEvents();
    }
}

// Fills the dialog and ends it; a button whose handler keeps the dialog open (a refused entry)
// may be followed by a further step for the same dialog.
int AnswerDialog(QDialog& dialog) {
    const QString who = dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName();
    for (;;) {
        QJsonObject step = Take("dialog", who);
        const QString name = step.value("dialog").toString();
        if (!Matches(dialog, name))
            Fail(QStringLiteral("dialog \"%1\" shown where \"%2\" was expected").arg(who, name));
        // A held step's fields, actions and button are not used; the code comes from the real
        // loop.
        if (step.value("hold").toBool()) {
            SayHeld(who);
            return dialog.exec();
        }
        // A user meets the dialog on screen, with the work it queued on showing done.
        QCoreApplication::processEvents();
        const QJsonObject fields = step.value("fields").toObject();
        // QJsonObject keeps its keys sorted, so fields are set in the order of their names, not as
        // written in the file. Where the order matters, use a further step or an action.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            SetField(dialog, it.key(), it.value());
        if (step.contains("actions")) {
            QCoreApplication::processEvents();
            RunActions(dialog, step.value("actions").toArray());
        }
        const QJsonValue button = step.value("button");
        // A number is returned as the dialog's code without clicking anything, so no button
        // handler runs.
        if (button.isDouble())
            return button.toInt();
        if (!button.isString())
            Fail(QStringLiteral("dialog \"%1\": the step names no button").arg(who));
        auto* b = dialog.findChild<QAbstractButton*>(button.toString());
        if (!b)
            Fail(QStringLiteral("dialog \"%1\" has no button \"%2\"").arg(who, button.toString()));
        // The handlers run inside this call, including any nested dialogs with their steps. An
        // ended dialog is hidden, so visibility tells whether result() holds its code. A disabled
        // button ignores the click and leaves the dialog open.
        b->click();
        if (!dialog.isVisible())
            return dialog.result();
        // For a refused entry the file holds, say, the dialog, the warning box, then the dialog
        // again. The box's step is already gone here, so the front one must name this dialog.
        if (!NextIsDialog(dialog))
            Fail(QStringLiteral("dialog \"%1\" stayed open after \"%2\"")
                     .arg(who, button.toString()));
    }
}

// Looks at the front step without removing it; Take removes it on the loop's next round.
bool NextIsDialog(const QDialog& dialog) {
    auto& s = detail::Answers();
    std::lock_guard<std::mutex> lock(s.mutex);
    return !s.steps.empty() && s.steps.front().contains("dialog") &&
           Matches(dialog, s.steps.front().value("dialog").toString());
}

// "box" is a part of the expected text, and an empty one accepts any text. "answer" is the button
// code, such as 6 for Yes; without a number the style's default button answers.
int32_t AnswerBox(const platform::MessageBoxRequest& request) {
    const QString text = QString::fromStdString(request.text);
    QJsonObject step = Take("box", text);
    const QString expected = step.value("box").toString();
    if (!expected.isEmpty() && !text.contains(expected))
        Fail(QStringLiteral("box \"%1\" shown where \"%2\" was expected").arg(text, expected));
    if (step.value("hold").toBool()) {
        SayHeld(text);
        // A scoped runner goes before the installed AnswerDialog, so a dialog run modal during
        // this call gets a real exec() and uses up no step.
        const ScopedModalRunner shown([](QDialog& box) { return box.exec(); });
        return rt::PresentMessageBox(request);
    }
    if (!step.value("answer").isDouble())
        return platform::DefaultButtonResult(request.style);
    return step.value("answer").toInt();
}

// A string gives one path, an array several. Anything else, such as null or an empty array, leaves
// no path and counts as cancelled. Filter and colour go back as they came, since a step has no
// values for them.
CommonDialogReply AnswerCommon(const CommonDialogRequest& request) {
    QJsonObject step = Take("file", request.title);
    CommonDialogReply reply;
    const QJsonValue v = step.value("file");
    if (v.isString())
        reply.paths << v.toString();
    else if (v.isArray())
        for (const QJsonValue& p : v.toArray())
            reply.paths << p.toString();
    reply.accepted = !reply.paths.isEmpty();
    reply.filterIndex = request.filterIndex;
    reply.colour = request.colour;
    return reply;
}

// Registered both with atexit and as a process-end hook, to cover a normal exit as well as an end
// through the seam.
void CheckNothingLeft() {
    const int left = PendingAnswerSteps();
    if (left > 0)
        Fail(QStringLiteral("%1 step(s) never came").arg(left));
}

} // namespace

// Returns true or does not return: an unreadable or malformed file ends the process. Call it after
// the QApplication has started, because InstallPresenters runs then and would put the real message
// boxes back. A second call replaces the steps that are left.
bool InstallAnswerFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Set first so that the message names the file.
        detail::Answers().path = path;
        Fail(QStringLiteral("cannot be read"));
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    {
        auto& s = detail::Answers();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.path = path;
        // A parse error yields a null document, which is no array either, so this one test covers
        // both cases.
        if (!doc.isArray())
            Fail(QStringLiteral("is no JSON array (%1)").arg(error.errorString()));
        s.steps.clear();
        for (const QJsonValue& v : doc.array()) {
            if (!v.isObject())
                Fail(QStringLiteral("holds a step that is no object"));
            s.steps.push_back(v.toObject());
        }
        // atexit handlers cannot be taken back, so the flag keeps a second install from adding the
        // check again.
        if (!s.exitCheckInstalled) {
            s.exitCheckInstalled = true;
            std::atexit(&CheckNothingLeft);
            platform::AddProcessEndHook(&CheckNothingLeft);
        }
    }
    // The responders go in after the queue is filled, so the first request already finds its step.
    platform::SetMessageBoxPresenter(&AnswerBox);
    SetModalPresenter(&AnswerDialog);
    SetCommonDialogPresenter(&AnswerCommon);
    return true;
}

// False when the variable is unset or empty; the seams then keep the presenters they have.
bool InstallAnswerFileFromEnvironment() {
    const QByteArray path = qgetenv(kAnswerFileVariable);
    if (path.isEmpty())
        return false;
    return InstallAnswerFile(QString::fromLocal8Bit(path));
}

// Takes the mutex itself, so it must not be called with the lock held.
int PendingAnswerSteps() {
    auto& s = detail::Answers();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<int>(s.steps.size());
}

} // namespace ui
