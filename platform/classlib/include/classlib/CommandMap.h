// Command ids of the class library's frames and dialogs: one map from id to handler and update
// predicate, shared by menus and toolbars. Update predicates set the state of every action
// bound to the id (enabled, check mark, text); they run when a bound menu opens and, for bound
// toolbars, once the event queue has drained after user input or a posted window message, as
// the framework's idle update did. Nothing polls, so an idle program costs no CPU. An id without a
// handler shows disabled; a disabled command does not run, whatever triggered it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QEvent;
class QMenu;
class QTimer;
class QToolBar;

namespace classlib {

// What an update predicate sets; anything left alone keeps its current state.
class CmdUI {
public:
    explicit CmdUI(int id) : m_nID(id) {}
    void Enable(bool on = true) { enabled = on; }
    // 0 unchecked, 1 checked (2, indeterminate, shows as checked).
    void SetCheck(int check = 1) { checked = check != 0; }
    void SetText(const QString& text) { this->text = text; }

    const int m_nID;
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<QString> text;
};

class CommandMap : public QObject {
public:
    using Handler = std::function<void()>;
    using Update = std::function<void(CmdUI&)>;

    explicit CommandMap(QObject* parent = nullptr);
    ~CommandMap() override;

    // `place` names the handler in error reports ("CMainFrame.OnFileOpen").
    void Add(int id, Handler handler, Update update = {}, const QString& place = {});
    void SetUpdate(int id, Update update);
    void Remove(int id);
    bool Has(int id) const;

    // The state the update predicate gives now (true with no predicate, false with no handler).
    bool IsEnabled(int id) const;
    // Runs the handler when the command is enabled; false when it did not run.
    bool Execute(int id);

    // Binds an action (menu item or toolbar button) to an id: triggering it executes the
    // command, and updates set its state. An action bound to a checkable id has its check mark
    // put back from the predicate after it triggers, so a handler toggles state exactly once.
    void Bind(QAction* action, int id);
    // Updates the menu's bound actions each time it is about to show.
    void AttachMenu(QMenu* menu);
    // Updates the toolbar's bound actions after input or a posted message (see above).
    void AttachToolBar(QToolBar* toolbar);

    // Runs the predicates of the given actions' ids (all bound actions without an argument).
    void UpdateActions(const QList<QAction*>& actions);
    void UpdateAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        Handler handler;
        Update update;
        QString place;
    };
    void Apply(QAction* action, int id);
    CmdUI Query(int id) const;

    std::map<int, Entry> entries_;
    std::vector<std::pair<QPointer<QAction>, int>> bound_;
    std::vector<QPointer<QToolBar>> toolbars_;
    QTimer* idle_ = nullptr;
};

} // namespace classlib
