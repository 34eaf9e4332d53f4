// A menu item as the runtime keeps it: the model holds Caption, Enabled, Visible, Checked,
// Shortcut and Index and pushes them to its QAction; code reads the state from the model
// (a hidden QAction reports itself disabled). A checkable QAction toggles itself when
// triggered and the runtime's items do not, so the model's check state is put back before
// Click is raised: a handler toggles exactly once. Caption "-" is a separator. A tab text
// (a key served by key handlers) is shown after the caption only, with no shortcut.
//
// An item may instead be answered by its owner: the owner's answer is what Enabled() and
// Checked() return, what the QAction shows when the menu holding it opens, what its key obeys
// (asked before the key is matched) and what a trigger obeys. Nothing is asked in between, so
// an idle window asks nothing.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class MenuItem : public QObject {
    Q_OBJECT
public:
    // An item appended to `menu` (or inserted before `before`); index -1 outside an array.
    MenuItem(QWidget* menu, const QString& name, const QString& caption, int16_t index = -1,
             QAction* before = nullptr);
    // A top menu (or submenu) item: its action is the menu's own; Click is raised when it opens.
    // A submenu can be a member of an array, as "CADデータ出力" is of the export items.
    struct TopMenuTag {};
    static constexpr TopMenuTag TopMenu{};
    MenuItem(QMenu* menu, const QString& name, const QString& caption, TopMenuTag,
             int16_t index = -1);
    ~MenuItem() override;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The owner's answer when it gives one, else the item's own state.
    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool Checked() const;
    void SetChecked(bool on);

    // The owner's answers for the enabled and the checked state; an empty function, or an
    // answer of nullopt (nothing decided), leaves that state to the item's own value.
    using StateAnswer = std::function<std::optional<bool>()>;
    void SetStateQuery(StateAnswer enabled, StateAnswer checked);
    // The QAction takes the owner's answers now (done when the holding menu opens and before a
    // key is matched).
    void Refresh();
    // When the item's own enabled and checked states were last set, in the order of
    // NextStateOrder(): an owner that hears other decisions too lets the later one count.
    uint64_t EnabledSetAt() const { return enabledAt_; }
    uint64_t CheckedSetAt() const { return checkedAt_; }
    // A new number of a process-wide count, each greater than the last.
    static uint64_t NextStateOrder();
    // "Ctrl+N", "F2", "Del", "Ctrl+F3"; empty for none.
    const QString& Shortcut() const { return shortcut_; }
    void SetShortcut(const QString& keys);
    // Key text shown after a tab in the caption, with no shortcut ("Ctrl+C").
    const QString& TabText() const { return tabText_; }
    void SetTabText(const QString& text);
    int16_t Index() const { return index_; }
    const QString& Name() const { return name_; }

    // The QAction, showing the owner's answers of this moment (code that reaches for it sees
    // what a user would).
    QAction* Action() const;
    QMenu* Menu() const { return menu_; }

signals:
    void Click();

private:
    void Bind();
    void WatchOwner();
    void PushText();
    void PushCheck();
    QString name_, caption_, shortcut_, tabText_;
    int16_t index_ = -1;
    bool enabled_ = true, visible_ = true, checked_ = false;
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
    bool ownsAction_ = true;
    StateAnswer enabledAnswer_, checkedAnswer_;
    uint64_t enabledAt_ = 0, checkedAt_ = 0;
    bool watchingMenu_ = false, watchingKeys_ = false;
};
