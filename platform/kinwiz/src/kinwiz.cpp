/*
 * Keeps persons and style filters in numbered ini sections and offers them through C functions and
 * two modal Qt pages. The code holds no list between calls: each works out the file again and
 * counts sections from 0 until one is missing. Numbering without gaps is therefore the rule that
 * the writers keep: adding appends at the count, while changing and deleting write the whole list
 * again. The stored item counts are clamped to 0..3 on reading, whatever the file says.
 */
#include "kinwiz/kinwiz.h"

#include <qtforms/RunModal.h>
#include <tlos/paths.h>
#include <tlos/profile.h>
#include <tlos/registry.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kMachineKey = "Software\\Vardello\\3D Tessalux\\Directories";

// The registry value comes first and is the folder itself, with nothing appended. Otherwise the
// base is XDG_DATA_HOME, where empty counts as unset, then HOME/.local/share, then
// /tmp/.local/share. With HOME=/home/u and nothing else set this gives
// /home/u/.local/share/vardello/kinwiz.
std::string StoreFolder() {
    std::string dir = platform::RegGetString(platform::HKEY_LOCAL_MACHINE, kMachineKey,
                                             "CommonDataDir");
    if (!dir.empty())
        return platform::NormalizeForeignPath(dir);
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string base = data && *data ? std::string(data)
                                           : platform::JoinPath(std::getenv("HOME") ? std::getenv("HOME") : "/tmp",
                                                                ".local/share");
    return platform::JoinPath(base, "vardello/kinwiz");
}

std::string StoreFile() {
    return platform::ResolveCase(platform::JoinPath(StoreFolder(), "family.ini"));
}

// Copies the text NUL-terminated into a buffer of `capacity` bytes, never cutting a UTF-8
// sequence in two.
void CopyOut(const std::string& text, char* buffer, int32_t capacity) {
    // A null buffer is allowed, so a caller may leave out the texts it does not want.
    if (!buffer || capacity <= 0)
        return;
    // One byte is kept for the NUL. text[n] is the first byte dropped; while it is a continuation
    // byte, the cut would fall inside a character and moves back. Eleven three-byte kana (33
    // bytes) into 32: n starts at 31, inside the eleventh, and goes to 30, which leaves ten whole
    // ones.
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Section stem.N sections, counted up to the first one that is missing.
int32_t CountSections(const std::string& file, const std::string& stem) {
    // A section without keys counts as missing. With Family.0, Family.1 and Family.3 the result is
    // 2, and Family.3 is out of reach.
    int32_t n = 0;
    while (!platform::IniKeyNames(file, stem + "." + std::to_string(n)).empty())
        ++n;
    return n;
}

// Gives at most `count` items, fewer when the list is shorter. An empty list gives none, but empty
// places inside one are kept: "a,,b" gives three items and "a," gives two.
std::vector<std::string> SplitList(const std::string& list, int32_t count) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (static_cast<int32_t>(out.size()) < count && pos <= list.size() && !list.empty()) {
        const std::size_t comma = list.find(',', pos);
        out.push_back(list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return out;
}

// Serves persons and filters alike; only the stem and the two key names differ. The index is
// checked before any output is touched.
int32_t GetAt(const std::string& stem, const char* countKey, const char* listKey, int32_t index,
              char* name, int32_t* count, char* a, char* b, char* c) {
    const std::string file = StoreFile();
    if (index < 0 || index >= CountSections(file, stem))
        return 0;
    const std::string section = stem + "." + std::to_string(index);
    // A stored count of 9 becomes 3 and a negative one 0, so the items fit the three targets.
    const int32_t wanted = std::clamp(platform::IniGetInt(file, section, countKey, 0), 0, kKinwizItems);
    const auto items = SplitList(platform::IniGetString(file, section, listKey), wanted);
    CopyOut(platform::IniGetString(file, section, "Name"), name, kKinwizNameBytes);
    // All three buffers are written, unused ones with an empty text, so nothing from an earlier
    // call stays in them.
    char* targets[kKinwizItems] = {a, b, c};
    for (int32_t i = 0; i < kKinwizItems; ++i)
        CopyOut(i < static_cast<int32_t>(items.size()) ? items[i] : std::string(), targets[i],
                kKinwizItemBytes);
    // The count of items found, not the stored one: StyleNum=3 with Style=a,b reports 2.
    if (count)
        *count = static_cast<int32_t>(items.size());
    return 1;
}

// An exception must not cross the C interface into the caller. It becomes 0, which the caller
// cannot tell from "none", "out of range" or "cancelled".
template <typename F> int32_t Guard(F f) {
    try {
        return f();
    } catch (...) {
        return 0;
    }
}

// Holds at most three styles: ReadPersons clamps the count and a page has three boxes.
struct Person {
    std::string name;
    std::vector<std::string> styles;
};

// The position in the result is the section number, which ChangePersons relies on when it writes
// the list back.
std::vector<Person> ReadPersons(const std::string& file) {
    std::vector<Person> persons;
    for (int32_t i = 0, n = CountSections(file, "Family"); i < n; ++i) {
        const std::string section = "Family." + std::to_string(i);
        const int32_t count =
            std::clamp(platform::IniGetInt(file, section, "StyleNum", 0), 0, kKinwizItems);
        persons.push_back({platform::IniGetString(file, section, "Name"),
                           SplitList(platform::IniGetString(file, section, "Style"), count)});
    }
    return persons;
}

// The writes are chained, so the first that fails stops the rest. A person without styles gets
// StyleNum=0 and an empty Style.
bool WritePerson(const std::string& file, int32_t index, const Person& person) {
    const std::string section = "Family." + std::to_string(index);
    std::string list;
    for (const std::string& style : person.styles)
        list += (list.empty() ? "" : ",") + style;
    return platform::IniWriteString(file, section, "Name", person.name) &&
           platform::IniWriteString(file, section, "StyleNum",
                                    std::to_string(person.styles.size())) &&
           platform::IniWriteString(file, section, "Style", list);
}

// The persons written again as Family.0, Family.1, ... without a gap; the sections beyond
// them go.
bool WritePersons(const std::string& file, const std::vector<Person>& persons) {
    // Counted before writing, to know which old sections are left over. With three persons of whom
    // one was deleted, Family.0 and Family.1 are written again and Family.2 is deleted.
    const int32_t before = CountSections(file, "Family");
    bool ok = true;
    // The call stands before "&& ok", so the remaining persons are still written after one has
    // failed.
    for (int32_t i = 0; i < static_cast<int32_t>(persons.size()); ++i)
        ok = WritePerson(file, i, persons[i]) && ok;
    for (int32_t i = static_cast<int32_t>(persons.size()); i < before; ++i)
        ok = platform::IniDeleteSection(file, "Family." + std::to_string(i)) && ok;
    return ok;
}

// A page's name box and its three style boxes.
struct PersonFields {
    // The boxes belong to the dialog; these are bare pointers that must not be used after it is
    // gone.
    QLineEdit* name = nullptr;
    QLineEdit* styles[kKinwizItems] = {};

    PersonFields(QDialog& dialog, QFormLayout* form) {
        name = new QLineEdit(&dialog);
        name->setObjectName(QStringLiteral("NameText"));
        form->addRow(QStringLiteral("名前"), name);
        for (int i = 0; i < kKinwizItems; ++i) {
            styles[i] = new QLineEdit(&dialog);
            styles[i]->setObjectName(QStringLiteral("StyleText(%1)").arg(i));
            form->addRow(QStringLiteral("好みのスタイル %1").arg(i + 1), styles[i]);
        }
    }
    // What was typed; a comma would split one style into two in the list, so it goes.
    Person Typed() const {
        // Blank boxes are skipped and the styles close up: a text typed only in the second box
        // shows in the first one next time.
        Person p{name->text().trimmed().toStdString(), {}};
        for (QLineEdit* box : styles) {
            const QString t = box->text().trimmed().remove(QLatin1Char(','));
            if (!t.isEmpty())
                p.styles.push_back(t.toStdString());
        }
        return p;
    }
    // Null empties all boxes, as when no person is chosen.
    void Show(const Person* p) {
        name->setText(p ? QString::fromStdString(p->name) : QString());
        for (int i = 0; i < kKinwizItems; ++i)
            styles[i]->setText(p && i < static_cast<int>(p->styles.size())
                                   ? QString::fromStdString(p->styles[i])
                                   : QString());
    }
};

// Passing the dialog to the layout installs it there and makes the dialog its owner.
QFormLayout* NewPage(QDialog& dialog, const QString& title) {
    dialog.setObjectName(QStringLiteral("KinwizDialog"));
    dialog.setWindowTitle(title);
    return new QFormLayout(&dialog);
}

// The wizard's page that adds a person: a name and up to three styles.
int32_t AddPerson() {
    QDialog dialog;
    QFormLayout* form = NewPage(dialog, QStringLiteral("家族の好み登録"));
    PersonFields fields(dialog, form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancelling or a blank name returns before the folder is made or anything is written.
    if (ui::RunModal(dialog) != QDialog::Accepted)
        return 0;
    const Person person = fields.Typed();
    if (person.name.empty())
        return 0;
    const std::string folder = StoreFolder();
    platform::MakeDirs(folder);
    const std::string file = StoreFile();
    // Written once, for a file that has no Settings yet. The section does not take part in the
    // numbering.
    if (platform::IniKeyNames(file, "Settings").empty())
        platform::IniWriteString(file, "Settings", "Version", "1");
    // The count is also the first free number, so the new person follows without a gap; in an
    // empty file it becomes Family.0.
    return WritePerson(file, CountSections(file, "Family"), person) ? 1 : 0;
}

// The page that changes and deletes persons: the list of persons, the chosen one's name and
// styles, 変更 to keep what was typed for it, 削除 to take it out, 閉じる to end. 1 when a person
// was changed or deleted.
int32_t ChangePersons() {
    // List row, index in persons and section number are the same number throughout. The handlers
    // capture these locals by reference, which holds because RunModal returns before they go out
    // of scope.
    const std::string file = StoreFile();
    std::vector<Person> persons = ReadPersons(file);
    bool changed = false;
    QDialog dialog;
    QFormLayout* form = NewPage(dialog, QStringLiteral("家族の好み変更・削除"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("PersonList"));
    list->setAccessibleName(QStringLiteral("家族"));
    form->addRow(QStringLiteral("家族"), list);
    PersonFields fields(dialog, form);
    auto* row = new QHBoxLayout;
    auto* change = new QPushButton(QStringLiteral("変更"), &dialog);
    change->setObjectName(QStringLiteral("ChangeButton"));
    auto* remove = new QPushButton(QStringLiteral("削除"), &dialog);
    remove->setObjectName(QStringLiteral("DeleteButton"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), &dialog);
    close->setObjectName(QStringLiteral("CloseButton"));
    // Buttons in a QDialog are auto-default, so Enter in a text box could otherwise press one,
    // with 削除 among them.
    for (QPushButton* b : {change, remove, close}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    form->addRow(row);
    // Qt reports row -1 when nothing is chosen; the boxes are then emptied and both buttons
    // disabled.
    auto show = [&](int r) {
        const bool on = r >= 0 && r < static_cast<int>(persons.size());
        fields.Show(on ? &persons[r] : nullptr);
        change->setEnabled(on);
        remove->setEnabled(on);
    };
    auto fill = [&] {
        list->clear();
        for (const Person& p : persons)
            list->addItem(QString::fromStdString(p.name));
        if (!persons.empty())
            list->setCurrentRow(0);
        // Needed for the empty list, where no row gets selected and so no signal need come: after
        // the last person is deleted this clears the page.
        show(list->currentRow());
    };
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, show);
    QObject::connect(change, &QPushButton::clicked, &dialog, [&] {
        const int r = list->currentRow();
        const Person typed = fields.Typed();
        // With a blank name the click does nothing, and the typed text stays in the boxes.
        if (r < 0 || r >= static_cast<int>(persons.size()) || typed.name.empty())
            return;
        persons[r] = typed;
        // The write must stand left of "||": the other way round, once changed is true, later
        // edits would not reach the file.
        changed = WritePersons(file, persons) || changed;
        // Only the row's text is replaced, so the selection stays where it is.
        list->item(r)->setText(QString::fromStdString(typed.name));
    });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
        const int r = list->currentRow();
        if (r < 0 || r >= static_cast<int>(persons.size()))
            return;
        persons.erase(persons.begin() + r);
        changed = WritePersons(file, persons) || changed;
        // The rows after the deleted one have moved up, so the list is built anew and selects its
        // first row.
        fill();
    });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    fill();
    // The result does not matter: each click has already saved, so closing in any way loses only
    // text not yet confirmed.
    ui::RunModal(dialog);
    return changed ? 1 : 0;
}

// One string per thread, so that a call on one thread does not pull the text from under a pointer
// held by another.
std::string& StorePathText() {
    static thread_local std::string s;
    return s;
}

} // namespace

// Counted afresh at each call. After a person is deleted in the dialog, an index taken earlier may
// name somebody else or be out of range.
KINWIZ_API int32_t Kinwiz_GetSize() {
    return Guard([] { return CountSections(StoreFile(), "Family"); });
}

KINWIZ_API int32_t Kinwiz_GetAt(int32_t index, char* name, int32_t* count, char* s1, char* s2,
                                char* s3) {
    return Guard([&] { return GetAt("Family", "StyleNum", "Style", index, name, count, s1, s2, s3); });
}

// The filters are numbered like the persons, but the pages leave their sections alone.
KINWIZ_API int32_t FamilyStyle_GetSize() {
    return Guard([] { return CountSections(StoreFile(), "FamilyStyle"); });
}

KINWIZ_API int32_t FamilyStyle_GetAt(int32_t index, char* name, int32_t* count, char* w1,
                                     char* w2, char* w3) {
    return Guard(
        [&] { return GetAt("FamilyStyle", "WordNum", "Word", index, name, count, w1, w2, w3); });
}

KINWIZ_API int32_t KinwizDialog(int32_t mode) {
    return Guard([&] { return mode == 1 ? AddPerson() : mode == 0 ? ChangePersons() : 0; });
}

// The pointer stays good until the same thread calls this again or ends; a caller that needs the
// path longer must copy it.
KINWIZ_API const char* Kinwiz_StorePath() {
    StorePathText() = platform::JoinPath(StoreFolder(), "family.ini");
    return StorePathText().c_str();
}
