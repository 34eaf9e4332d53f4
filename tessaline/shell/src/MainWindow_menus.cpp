#include "shell/MainWindow_menus.h"

#include "shell/MainWindowForm.h"
#include "shell/MenuRows.h"

#include <qtforms/MenuItem.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_trap.h>

#include <QMenuBar>

#include <map>
#include <span>
#include <utility>
#include <vector>

namespace tessaline {

namespace {
// The menu bar's top menus and the pop-up menus; the folders' blocks fill them.
const MenuRow kBaseMenuRows[] = {
    {0, "FileMenu", -1, u"ファイル(&F)", "", 0},
    {0, "EditMenu", -1, u"編集(&E)", "", 0},
    {0, "DispMenu", -1, u"表示(&V)", "", 0},
    {0, "ViewMenu", -1, u"視点(&S)", "", 0},
    {0, "WalkThroughMenu", -1, u"ウォークスルー(&W)", "", 0},
    {0, "ToolMenu", -1, u"ツール(&T)", "", 0},
    {0, "EnvironmentMenu", -1, u"設定(&O)", "", 0},
    {0, "HelpMenu", -1, u"ヘルプ(&H)", "", 0},
    {0, "ContentsMenu", -1, u"設定メニュー ", "", 0},
    {0, "DemandMenu", -1, u"DemandMenu", "", kMenuHidden},
    {0, "ContPalMenu", -1, u"ContPalMenu", "", kMenuHidden},
};
// The folders' tables in the order they were handed over; the merge does not depend on it.
std::vector<std::span<const MenuRow>>& FolderTables() {
    static std::vector<std::span<const MenuRow>> tables;
    return tables;
}
// Pop-up menus that never stand on the menu bar.
bool IsPopup(const QString& name) {
    return name == QLatin1String("DemandMenu") || name == QLatin1String("ContPalMenu");
}
QString Key(const QString& name, int16_t index) {
    return index < 0 ? name : name + u'(' + QString::number(index) + u')';
}
QString Key(const MenuRow& row) { return Key(QString::fromLatin1(row.name), row.index); }
} // namespace

struct MenuSet {
    std::map<QString, MenuItem*> items;  // by "Name" or "Name(i)"
    std::map<QString, QMenu*> submenus;  // items with children
    std::map<QString, MainWindow::MenuHandler> handlers;
    std::map<QString, MainWindow::MenuState> states; // by "Name" or "Name(i)"
    std::vector<MenuRow> rows;                          // the tree's, in menu order
};

namespace {
// The owner's answer for one item: the member's own answer before its array's.
std::optional<bool> AnswerOf(const MenuSet& set, const QString& name, int16_t index,
                             std::function<std::optional<bool>(int16_t)> MainWindow::MenuState::*which) {
    for (const QString& key : {Key(name, index), name}) {
        auto it = set.states.find(key);
        if (it != set.states.end() && it->second.*which)
            return (it->second.*which)(index);
        if (index < 0)
            break;
    }
    return std::nullopt;
}
// The item asks the set from now on; the set lives as long as the form that holds the items.
void AskOwner(const MenuSet& set, MenuItem& item) {
    const QString name = item.Name();
    const int16_t index = item.Index();
    item.SetStateQuery(
        [&set, name, index] { return AnswerOf(set, name, index, &MainWindow::MenuState::enabled); },
        [&set, name, index] { return AnswerOf(set, name, index, &MainWindow::MenuState::checked); });
}
// Choosing the item runs its command; a separator runs nothing.
void ConnectCommand(MenuItem& item, const QString& name, int16_t index, const QString& caption) {
    if (caption == QLatin1String("-"))
        return;
    const QString place = QStringLiteral("MainWindow.") + name + QStringLiteral("_Click");
    QObject::connect(&item, &MenuItem::Click, &item, rt::Dispatch(place, [name, index] {
                         MainWindow::RunMenuCommand(name, index);
                     }));
}
} // namespace

template <> void StateDeleter<MenuSet>::operator()(MenuSet* p) const { delete p; }
SubsystemState<MenuSet> NewMenuSet() { return SubsystemState<MenuSet>(new MenuSet); }

void MainWindowForm::CreateMenus() {
    auto& set = *menus_;
    set.rows = MainWindow::MergeMenuRows(kBaseMenuRows, FolderTables());
    const std::vector<MenuRow>& rows = set.rows;
    // The innermost open menu at each depth.
    std::vector<QMenu*> open(8, nullptr);
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        const MenuRow& row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf16(row.caption);
        const bool hasChildren = i + 1 < n && rows[i + 1].depth > row.depth;
        MenuItem* item = nullptr;
        if (row.depth == 0) {
            QMenu* m = IsPopup(name) ? new QMenu(this) : menuBar()->addMenu(caption);
            item = new MenuItem(m, name, caption, MenuItem::TopMenu);
            open[0] = m;
            set.submenus[name] = m;
        } else if (hasChildren) {
            QMenu* parent = open[row.depth - 1];
            QMenu* m = new QMenu(parent);
            parent->addMenu(m);
            item = new MenuItem(m, name, caption, MenuItem::TopMenu, row.index);
            open[row.depth] = m;
            set.submenus[Key(name, row.index)] = m;
        } else {
            item = new MenuItem(open[row.depth - 1], name, caption, row.index);
        }
        item->setObjectName(Key(name, row.index));
        if (row.shortcut[0])
            item->SetShortcut(QString::fromLatin1(row.shortcut));
        item->SetVisible(!(row.state & kMenuHidden));
        item->SetEnabled(!(row.state & kMenuDisabled));
        item->SetChecked(row.state & kMenuChecked);
        set.items[Key(name, row.index)] = item;
        if (!hasChildren)
            ConnectCommand(*item, name, row.index, caption);
    }
}

namespace MainWindow {

void AddMenuRows(std::span<const MenuRow> rows) {
    auto& tables = FolderTables();
    for (const auto& table : tables)
        if (table.data() == rows.data() && table.size() == rows.size())
            return;
    tables.push_back(rows);
}

std::vector<MenuRow> MergeMenuRows(std::span<const MenuRow> base,
                                   std::span<const std::span<const MenuRow>> tables) {
    std::map<QString, std::span<const MenuRow>> blocks; // by the key of the row they follow
    for (std::span<const MenuRow> table : tables) {
        for (size_t i = 0; i < table.size();) {
            size_t end = i + 1;
            while (end < table.size() && table[end].depth >= 0)
                ++end;
            const MenuRow& opening = table[i];
            // Rows before a table's first block would have no place.
            if (opening.depth >= 0)
                throw rt::Error(rt::ErrNoSuchElement, Key(opening));
            const QString after = QString::fromLatin1(opening.name);
            if (!blocks.emplace(after, table.subspan(i + 1, end - i - 1)).second)
                throw rt::Error(rt::ErrAlreadyLoaded, after);
            i = end;
        }
    }
    std::vector<MenuRow> merged;
    // A block is placed once, when its row is; rows inside it may be followed by other blocks.
    const auto place = [&](std::span<const MenuRow> rows, const auto& self) -> void {
        for (const MenuRow& row : rows) {
            merged.push_back(row);
            auto it = blocks.find(Key(row));
            if (it == blocks.end())
                continue;
            const std::span<const MenuRow> block = it->second;
            blocks.erase(it);
            self(block, self);
        }
    };
    place(base, place);
    if (!blocks.empty())
        throw rt::Error(rt::ErrNoSuchElement, blocks.begin()->first);
    return merged;
}

MenuItem& Menu(const QString& name, int16_t index) {
    auto& items = form().Menus().items;
    auto it = items.find(Key(name, index));
    if (it == items.end())
        throw rt::Error(rt::ErrNoSuchElement, Key(name, index));
    return *it->second;
}

bool HasMenu(const QString& name, int16_t index) {
    return form().Menus().items.count(Key(name, index)) != 0;
}

QMenu* SubMenu(const QString& name, int16_t index) {
    auto& m = form().Menus().submenus;
    auto it = m.find(Key(name, index));
    return it == m.end() ? nullptr : it->second;
}

MenuItem& AddMenuMember(QMenu* menu, const QString& name, int16_t index, const QString& caption) {
    auto& items = form().Menus().items;
    const QString key = Key(name, index);
    if (items.count(key))
        throw rt::Error(rt::ErrAlreadyLoaded);
    auto* item = new MenuItem(menu, name, caption, index);
    items[key] = item;
    // A member loaded at run time runs its command as the form's own members do.
    ConnectCommand(*item, name, index, caption);
    auto& states = form().Menus().states;
    if (states.count(key) || states.count(name))
        AskOwner(form().Menus(), *item);
    return *item;
}

void RemoveMenuMember(const QString& name, int16_t index) {
    auto& items = form().Menus().items;
    auto it = items.find(Key(name, index));
    if (it == items.end())
        return;
    delete it->second;
    items.erase(it);
}

void RemoveMenuMembersAbove(const QString& name, int16_t index) {
    auto& items = form().Menus().items;
    for (auto it = items.begin(); it != items.end();) {
        if (it->second->Name() == name && it->second->Index() > index) {
            delete it->second;
            it = items.erase(it);
        } else {
            ++it;
        }
    }
}

void SetMenuHandler(const QString& name, MenuHandler handler) {
    form().Menus().handlers[name] = std::move(handler);
}

void SetMenuHandler(const QString& name, MenuHandler handler, MenuState state) {
    SetMenuHandler(name, std::move(handler));
    SetMenuState(name, std::move(state));
}

void SetMenuState(const QString& name, MenuState state) {
    MenuSet& set = form().Menus();
    set.states[name] = std::move(state);
    // name is "Name" (every member) or "Name(i)" (that one): the items' keys start with it.
    for (auto& [key, item] : set.items)
        if (key == name || item->Name() == name)
            AskOwner(set, *item);
}

void RunMenuCommand(const QString& name, int16_t index) {
    // The command runs whatever its item shows: the select tool's button reaches the disabled
    // deselect item to go back to viewing.
    auto& handlers = form().Menus().handlers;
    // A handler bound to one array member ("LeadMenu(1)") comes before the array's own.
    auto it = index >= 0 ? handlers.find(Key(name, index)) : handlers.end();
    if (it == handlers.end())
        it = handlers.find(name);
    if (it != handlers.end() && it->second)
        it->second(index);
}

QStringList ReachableMenuCommands() {
    QStringList keys;
    const std::vector<MenuRow>& rows = form().Menus().rows;
    const int n = static_cast<int>(rows.size());
    // Whether every menu above the row at each depth is shown.
    std::vector<bool> shown(8, true);
    for (int i = 0; i < n; ++i) {
        const MenuRow& row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        if (row.depth == 0 && IsPopup(name)) {
            shown[0] = false; // pop-up menus are reached from the panes, not the menu bar
            continue;
        }
        const QString key = Key(name, row.index);
        auto it = form().Menus().items.find(key);
        const bool visible = it != form().Menus().items.end() && it->second->Visible() &&
                             (row.depth == 0 || shown[row.depth - 1]);
        shown[row.depth] = visible;
        const bool hasChildren = i + 1 < n && rows[i + 1].depth > row.depth;
        if (visible && !hasChildren && QString::fromUtf16(row.caption) != QLatin1String("-"))
            keys << key;
    }
    return keys;
}

bool HasMenuHandler(const QString& name) {
    const auto& handlers = form().Menus().handlers;
    auto it = handlers.find(name);
    return it != handlers.end() && it->second;
}

// Only visibility changes: the SketchUp import is shown, the others hidden; the optional-item
// step at load shows some of these again (the setback-line check, and the 3D DXF export when its
// converter is installed).
void SetupTessaluxMenus() {
    const std::pair<const char*, int16_t> hidden[] = {
        {"DiagMenu", 2}, {"LookChangeMenu", 0}, {"ExportDataMenu", 4}, {"ExportDataMenu", 7}};
    for (const auto& [name, index] : hidden)
        Menu(QString::fromLatin1(name), index).SetVisible(false);
    Menu(QStringLiteral("ImportDataMenu"), 3).SetVisible(true);
    const std::pair<const char*, int16_t> hiddenToo[] = {
        {"ExportDataMenu", 5}, {"HelpHLPMenu", 1}, {"SplitBMenu", 5}, {"SplitBMenu", 6}};
    for (const auto& [name, index] : hiddenToo)
        Menu(QString::fromLatin1(name), index).SetVisible(false);
}

} // namespace MainWindow

namespace QW_MAIN {
// Keys served by the window's key handlers rather than by the items' own shortcuts: the key text
// goes after a tab in the caption, the caption itself stays as it is at the time of the call.
void SetMenuShortcutTexts() {
    struct Key {
        const char* item;
        int16_t index;
        const char16_t* key;
    };
    static const Key kKeys[] = {
        {"QuitMenu", -1, u"Alt+F4"},         {"AlignModelToMenu", 0, u"Ctrl+8"},
        {"AlignModelToMenu", 1, u"Ctrl+2"},  {"AlignModelToMenu", 2, u"Ctrl+6"},
        {"AlignModelToMenu", 3, u"Ctrl+4"},  {"AlignModelToMenu", 4, u"Ctrl+7"},
        {"AlignModelToMenu", 5, u"Ctrl+1"},  {"AllViewMenu", 0, u"Home"},
        {"AllViewMenu", 1, u"Ctrl+Home"},    {"AllViewMenu", 2, u"Shift+Home"},
        {"BothViewChange", 1, u"Ctrl+＋"},   {"BothViewChange", 2, u"Ctrl+－"},
        {"GridModeMenu", -1, u"Ctrl+Shift+G"}, {"TouchDownMenu", -1, u"End"},
        {"FlatViewMenu", -1, u"Ctrl+End"},   {"MeasureMenu", -1, u"Ctrl+Shift+M"},
        {"MoveUpMenu", 1, u"Ctrl+Shift+J"},
    };
    for (const Key& k : kKeys)
        MainWindow::Menu(QString::fromLatin1(k.item), k.index).SetTabText(QString::fromUtf16(k.key));
}
} // namespace QW_MAIN
} // namespace tessaline
