/*
 * Keeps a list of commands and separators and shows it as a pop-up menu at the mouse pointer.
 * Callers fill the list with AddItem, AddItemEx and AddSeparator, then call Popup, which rebuilds
 * the menu entries from it. A tag per entry holds the list index as text, so a click leads from
 * entry to tag to item and ends in the Selected signal. Entry 0 lives as long as the menu; the
 * others are made anew for each build.
 */
#include "ui/ContextMenu.h"

#include "ui/UiState.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PopupMenu.h>

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

namespace tessaline {

ContextMenu::ContextMenu() = default;
ContextMenu::~ContextMenu() {
    // The main window's instance outlives the application; a menu left then is not ours to
    // delete any more.
    if (!QCoreApplication::instance())
        (void)root_.release();
}

void ContextMenu::Initialize() {
    ClearItems();
}

// The surplus entries go while the menu still exists, then the bare pointers, and the menu itself
// last. A later Popup makes a new one through EnsureLoaded.
void ContextMenu::Terminate() {
    ClearItems();
    entries_.clear();
    tags_.clear();
    root_.reset();
}

void ContextMenu::ClearItems() {
    UnloadMenuEntries();
    items_.clear();
    items_.shrink_to_fit();
    items_.reserve(1);
}

int32_t ContextMenu::AddItem(int32_t idCommand, const QString& sCaption, bool bEnabled,
                             bool bChecked) {
    return AddItemEx(idCommand, sCaption, bEnabled, bChecked, {});
}

int32_t ContextMenu::AddItemEx(int32_t idCommand, const QString& sCaption, bool bEnabled,
                               bool bChecked, const std::vector<QVariant>& vParams) {
    // Room grows in steps of 33: when one item fills the vector, space for 1 + 33 = 34 is
    // reserved.
    if (items_.size() == items_.capacity())
        items_.reserve(items_.size() + 33);
    items_.push_back({ContextMenuItem::kCommand, idCommand, sCaption, bEnabled, bChecked, vParams});
    // The new count, so the first item added gives 1, while ParameterCount, Parameter and Selected
    // use indexes from 0.
    return ItemCount();
}

void ContextMenu::AddSeparator() {
    if (items_.size() == items_.capacity())
        items_.reserve(items_.size() + 33);
    items_.push_back({ContextMenuItem::kSeparator, 0, QStringLiteral("-"), true, false, {}});
}

int32_t ContextMenu::ParameterCount(int32_t nIndex) const {
    // -1 marks a bad index, as 0 is a true answer for an item without parameters.
    if (nIndex < 0 || nIndex >= ItemCount())
        return -1;
    return static_cast<int32_t>(items_[size_t(nIndex)].Params.size());
}

QVariant ContextMenu::Parameter(int32_t nIndex, int32_t nOrdinal) const {
    if (nIndex < 0 || nIndex >= ItemCount())
        return {};
    const auto& params = items_[size_t(nIndex)].Params;
    if (nOrdinal < 0 || nOrdinal >= static_cast<int32_t>(params.size()))
        return {};
    return params[size_t(nOrdinal)];
}

void ContextMenu::Popup(QWidget* owner, const QVariant&) {
    if (!owner || ItemCount() <= 0)
        return;
    BuildMenu();
    ui::RunPopupMenu(*root_, QCursor::pos());
}

void ContextMenu::EnsureLoaded() {
    if (root_)
        return;
    // The form's design: the top menu "..." with the first entry of the array under it.
    root_ = std::make_unique<QMenu>(QStringLiteral("..."));
    root_->setObjectName(QStringLiteral("Root"));
    auto* first = new MenuItem(root_.get(), QStringLiteral("MenuItems"), QStringLiteral("..."), 0);
    connect(first, &MenuItem::Click, this, [this] { MenuItems_Click(0); });
    entries_ = {first};
    tags_ = {QStringLiteral("-1")};
    entriesInUse_ = 0;
}

void ContextMenu::UnloadMenuEntries() {
    // Loading the form unloads the surplus entries too; nothing to do before the first use.
    if (!root_)
        return;
    for (size_t i = entries_.size(); i-- > 1;)
        delete entries_[i];
    // Entry 0 exists whenever root_ is set, so this only shrinks; without the test above it would
    // add a null entry.
    entries_.resize(1);
    tags_.resize(1);
    entriesInUse_ = 0;
}

void ContextMenu::BuildMenu() {
    EnsureLoaded();
    UnloadMenuEntries();
    for (int32_t i = 0; i < ItemCount(); ++i) {
        const ContextMenuItem& item = items_[size_t(i)];
        MenuItem& entry = NextMenuEntry();
        if (item.Kind == ContextMenuItem::kSeparator) {
            entry.SetCaption(QStringLiteral("-"));
            // A separator has no item to report. For command, separator, command the tags become
            // "0", "-1", "2". The - 1 is there because NextMenuEntry has already counted the
            // entry.
            tags_[size_t(entriesInUse_ - 1)] = QStringLiteral("-1");
        } else {
            entry.SetCaption(item.Caption);
            entry.SetEnabled(item.Enabled);
            entry.SetChecked(item.Checked);
            tags_[size_t(entriesInUse_ - 1)] = QString::number(i);
        }
    }
}

MenuItem& ContextMenu::NextMenuEntry() {
    MenuItem* entry;
    if (entriesInUse_ == 0) {
        entry = entries_[0];
    } else {
        const int index = entriesInUse_;
        entry = new MenuItem(root_.get(), QStringLiteral("MenuItems"), QString(),
                             static_cast<int16_t>(index));
        connect(entry, &MenuItem::Click, this, [this, index] { MenuItems_Click(index); });
        entries_.push_back(entry);
        tags_.push_back(QStringLiteral("-1"));
    }
    // Entry 0 still carries the caption, check mark and enabled state of the last menu, so each is
    // put back.
    entry->SetCaption(QString());
    entry->SetEnabled(true);
    entry->SetVisible(true);
    entry->SetChecked(false);
    tags_[size_t(entriesInUse_)] = QStringLiteral("-1");
    ++entriesInUse_;
    return *entry;
}

void ContextMenu::MenuItems_Click(int entry) {
    if (entry < 0 || entry >= static_cast<int>(tags_.size()))
        return;
    const int32_t index = tags_[size_t(entry)].toInt();
    // ClearItems keeps entry 0 with its old tag, so a "0" can outlive its item; the upper bound
    // rejects that, the lower one separators.
    if (index <= -1 || index >= ItemCount())
        return;
    const int32_t command = items_[size_t(index)].Command;
    if (command == 0)
        return;
    emit Selected(index, command);
}

namespace MainWindow {
tessaline::ContextMenu& PopupMenu1() {
    return Made(Ui().PopupMenu1);
}
} // namespace MainWindow

} // namespace tessaline

// UiState.h only declares ContextMenu, so the delete stands here, where the class is complete and
// its destructor is known.
template <>
void tessaline::StateDeleter<tessaline::ContextMenu>::operator()(
    tessaline::ContextMenu* p) const {
    delete p;
}
