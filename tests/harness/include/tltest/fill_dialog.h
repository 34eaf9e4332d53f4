// Fills a template dialog inside a modal runner as a user would: radios and buttons clicked, check
// boxes set, edits typed into, then one button pressed. Header only, for the tests of Qt programs.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QAbstractButton>
#include <QDialog>
#include <QString>

#include <utility>
#include <vector>

namespace tltest {

struct DialogInput {
    std::vector<int> clicks;
    std::vector<std::pair<int, bool>> checks;
    std::vector<std::pair<int, const char*>> texts; // UTF-8
    int press = classlib::IDOK;
};

// The dialog's result once the button was pressed.
inline int FillAndPress(QDialog& d, const DialogInput& in) {
    auto& t = static_cast<classlib::TemplateDialog&>(d);
    for (int id : in.clicks)
        t.ItemAs<QAbstractButton>(id)->click();
    for (const auto& [id, on] : in.checks)
        t.CheckDlgButton(id, on ? classlib::BST_CHECKED : classlib::BST_UNCHECKED);
    for (const auto& [id, text] : in.texts)
        t.SetItemText(id, QString::fromUtf8(text));
    t.ItemAs<QAbstractButton>(in.press)->click();
    return d.result();
}

} // namespace tltest
