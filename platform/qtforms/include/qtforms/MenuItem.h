// A menu item as the runtime keeps it: the model holds Caption, Enabled, Visible, Checked,
// Shortcut and Index and pushes them to its QAction; code reads the state from the model
// (a hidden QAction reports itself disabled). A checkable QAction toggles itself when
// triggered and the runtime's items do not, so the model's check state is put back before
// Click is raised: a handler toggles exactly once. Caption "-" is a separator. A tab text
// (a key served by key handlers) is shown after the caption only, with no shortcut.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class MenuItem : public QObject {
    Q_OBJECT
public:
    // An item appended to `menu` (or inserted before `before`); index -1 outside an array.
    MenuItem(QWidget* menu, const QString& name, const QString& caption, int16_t index = -1,
             QAction* before = nullptr);
    // A top menu (or submenu) item: its action is the menu's own; Click is raised when it opens.
    struct TopMenuTag {};
    static constexpr TopMenuTag TopMenu{};
    MenuItem(QMenu* menu, const QString& name, const QString& caption, TopMenuTag);
    ~MenuItem() override;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    // "Ctrl+N", "F2", "Del", "Ctrl+F3"; empty for none.
    const QString& Shortcut() const { return shortcut_; }
    void SetShortcut(const QString& keys);
    // Key text shown after a tab in the caption, with no shortcut ("Ctrl+C").
    const QString& TabText() const { return tabText_; }
    void SetTabText(const QString& text);
    int16_t Index() const { return index_; }
    const QString& Name() const { return name_; }

    QAction* Action() const { return action_; }
    QMenu* Menu() const { return menu_; }

signals:
    void Click();

private:
    void Bind();
    void PushText();
    void PushCheck();
    QString name_, caption_, shortcut_, tabText_;
    int16_t index_ = -1;
    bool enabled_ = true, visible_ = true, checked_ = false;
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
    bool ownsAction_ = true;
};
