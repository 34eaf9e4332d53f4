// The run-time pop-up menu: a list of items built before each pop-up (commands with a number,
// a caption, an enabled state, a check mark and any parameter values; separators), shown at
// the mouse pointer, reporting the chosen item through Selected. The main window keeps one as
// PopupMenu1 for the context menus of its panes.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class MenuItem;
class QMenu;
class QWidget;

namespace tessaline {

struct ContextMenuItem {
    static constexpr int32_t kCommand = 1;
    static constexpr int32_t kSeparator = -1;
    int32_t Kind = kCommand;
    int32_t Command = 0; // 0 reports nothing when chosen
    QString Caption;
    bool Enabled = true;
    bool Checked = false;
    std::vector<QVariant> Params;
};

class ContextMenu : public QObject {
    Q_OBJECT
public:
    ContextMenu();
    ~ContextMenu() override;

    void Initialize();
    // Empties the list and unloads the menu.
    void Terminate();
    void ClearItems();
    // Each returns ItemCount after adding: one more than the new item's index.
    int32_t AddItem(int32_t idCommand, const QString& sCaption, bool bEnabled, bool bChecked);
    int32_t AddItemEx(int32_t idCommand, const QString& sCaption, bool bEnabled, bool bChecked,
                      const std::vector<QVariant>& vParams);
    void AddSeparator();
    int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
    // -1 for an index outside the list.
    int32_t ParameterCount(int32_t nIndex) const;
    // An invalid QVariant (the empty value) for an index or ordinal outside the list.
    QVariant Parameter(int32_t nIndex, int32_t nOrdinal) const;
    // Shows the items at the mouse pointer; nothing without an owner or without items. The menu
    // type has no effect.
    void Popup(QWidget* owner, const QVariant& menuType = QVariant());

    // The entries of the last pop-up (MenuItems(0) to MenuItems(n - 1)) and their tags.
    int EntriesInUse() const { return entriesInUse_; }
    QMenu* Root() const { return root_.get(); }

signals:
    // Once for a chosen entry whose command number is not 0; the list is unchanged meanwhile.
    void Selected(int32_t nIndex, int32_t idCommand);

private:
    void EnsureLoaded();
    void UnloadMenuEntries();
    void BuildMenu();
    MenuItem& NextMenuEntry();
    void MenuItems_Click(int entry);

    std::vector<ContextMenuItem> items_;
    std::unique_ptr<QMenu> root_;
    std::vector<MenuItem*> entries_; // MenuItems(0) .. loaded elements
    std::vector<QString> tags_;
    int entriesInUse_ = 0;
};

namespace MainWindow {
// The main window's pop-up menu object: initialised at load, terminated at unload.
tessaline::ContextMenu& PopupMenu1();
} // namespace MainWindow

} // namespace tessaline
