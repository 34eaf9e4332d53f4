#include "kinwiz/kinwiz.h"

#include <qtforms/RunModal.h>
#include <tlos/paths.h>
#include <tlos/profile.h>
#include <tlos/registry.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kMachineKey = "Software\\Vardello\\3D Tessalux\\Directories";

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
    if (!buffer || capacity <= 0)
        return;
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Section stem.N sections, counted up to the first one that is missing.
int32_t CountSections(const std::string& file, const std::string& stem) {
    int32_t n = 0;
    while (!platform::IniKeyNames(file, stem + "." + std::to_string(n)).empty())
        ++n;
    return n;
}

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

int32_t GetAt(const std::string& stem, const char* countKey, const char* listKey, int32_t index,
              char* name, int32_t* count, char* a, char* b, char* c) {
    const std::string file = StoreFile();
    if (index < 0 || index >= CountSections(file, stem))
        return 0;
    const std::string section = stem + "." + std::to_string(index);
    const int32_t wanted = std::clamp(platform::IniGetInt(file, section, countKey, 0), 0, kKinwizItems);
    const auto items = SplitList(platform::IniGetString(file, section, listKey), wanted);
    CopyOut(platform::IniGetString(file, section, "Name"), name, kKinwizNameBytes);
    char* targets[kKinwizItems] = {a, b, c};
    for (int32_t i = 0; i < kKinwizItems; ++i)
        CopyOut(i < static_cast<int32_t>(items.size()) ? items[i] : std::string(), targets[i],
                kKinwizItemBytes);
    if (count)
        *count = static_cast<int32_t>(items.size());
    return 1;
}

template <typename F> int32_t Guard(F f) {
    try {
        return f();
    } catch (...) {
        return 0;
    }
}

// The wizard's one page in this stand-in: a name and up to three styles.
int32_t AddPerson() {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("KinwizDialog"));
    dialog.setWindowTitle(QStringLiteral("家族の好み登録"));
    auto* form = new QFormLayout(&dialog);
    auto* name = new QLineEdit(&dialog);
    name->setObjectName(QStringLiteral("NameText"));
    form->addRow(QStringLiteral("名前"), name);
    QLineEdit* styles[kKinwizItems];
    for (int i = 0; i < kKinwizItems; ++i) {
        styles[i] = new QLineEdit(&dialog);
        styles[i]->setObjectName(QStringLiteral("StyleText(%1)").arg(i));
        form->addRow(QStringLiteral("好みのスタイル %1").arg(i + 1), styles[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (ui::RunModal(dialog) != QDialog::Accepted)
        return 0;
    const std::string person = name->text().trimmed().toStdString();
    if (person.empty())
        return 0;
    std::vector<std::string> chosen;
    for (QLineEdit* s : styles) {
        // A comma would split one style into two in the list.
        const QString t = s->text().trimmed().remove(QLatin1Char(','));
        if (!t.isEmpty())
            chosen.push_back(t.toStdString());
    }
    std::string list;
    for (const std::string& s : chosen)
        list += (list.empty() ? "" : ",") + s;
    const std::string folder = StoreFolder();
    platform::MakeDirs(folder);
    const std::string file = StoreFile();
    if (platform::IniKeyNames(file, "Settings").empty())
        platform::IniWriteString(file, "Settings", "Version", "1");
    const std::string section = "Family." + std::to_string(CountSections(file, "Family"));
    const bool ok = platform::IniWriteString(file, section, "Name", person) &&
                    platform::IniWriteString(file, section, "StyleNum", std::to_string(chosen.size())) &&
                    platform::IniWriteString(file, section, "Style", list);
    return ok ? 1 : 0;
}

std::string& StorePathText() {
    static thread_local std::string s;
    return s;
}

} // namespace

KINWIZ_API int32_t Kinwiz_GetSize() {
    return Guard([] { return CountSections(StoreFile(), "Family"); });
}

KINWIZ_API int32_t Kinwiz_GetAt(int32_t index, char* name, int32_t* count, char* s1, char* s2,
                                char* s3) {
    return Guard([&] { return GetAt("Family", "StyleNum", "Style", index, name, count, s1, s2, s3); });
}

KINWIZ_API int32_t FamilyStyle_GetSize() {
    return Guard([] { return CountSections(StoreFile(), "FamilyStyle"); });
}

KINWIZ_API int32_t FamilyStyle_GetAt(int32_t index, char* name, int32_t* count, char* w1,
                                     char* w2, char* w3) {
    return Guard(
        [&] { return GetAt("FamilyStyle", "WordNum", "Word", index, name, count, w1, w2, w3); });
}

KINWIZ_API int32_t KinwizDialog(int32_t mode) {
    return Guard([&] { return mode == 1 ? AddPerson() : 0; });
}

KINWIZ_API const char* Kinwiz_StorePath() {
    StorePathText() = platform::JoinPath(StoreFolder(), "family.ini");
    return StorePathText().c_str();
}
