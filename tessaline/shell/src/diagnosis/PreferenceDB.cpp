#include "shell/PreferenceDB.h"

#include "shell/ShellState.h"

#include <tlos/dynlib.h>
#include <tlos/profile.h>

#include <array>
#include <cstring>
#include <string>

namespace tessaline {

namespace {

constexpr int32_t kNameBytes = 512, kItemBytes = 32;
// Profile values are read into a buffer of this many characters.
constexpr std::size_t kValueCapacity = 512;

// A library text: up to its first NUL, and never past the buffer when the NUL is missing.
QString FromBuffer(const char* buffer, std::size_t capacity) {
    return QString::fromUtf8(buffer, static_cast<qsizetype>(strnlen(buffer, capacity)));
}

using SizeFn = int32_t (*)();
using GetAtFn = int32_t (*)(int32_t, char*, int32_t*, char*, char*, char*);

struct Kinwiz {
    platform::HMODULE module = nullptr;
    SizeFn personSize = nullptr, filterSize = nullptr;
    GetAtFn personAt = nullptr, filterAt = nullptr;
    Kinwiz() {
        module = platform::LoadLibrary("Kinwiz.dll");
        if (!module)
            return;
        personSize = platform::GetProc<SizeFn>(module, "Kinwiz_GetSize");
        personAt = platform::GetProc<GetAtFn>(module, "Kinwiz_GetAt");
        filterSize = platform::GetProc<SizeFn>(module, "FamilyStyle_GetSize");
        filterAt = platform::GetProc<GetAtFn>(module, "FamilyStyle_GetAt");
    }
    ~Kinwiz() {
        if (module)
            platform::FreeLibrary(module);
    }
};

// Reads entries through a size and a get-at call with the same buffers for every call, NUL-filled
// once before the first one, as the library expects; an entry it does not give is left out.
template <typename Add>
void ReadEntries(SizeFn size, GetAtFn at, Add add) {
    if (!size || !at)
        return;
    std::array<char, kNameBytes> name{};
    std::array<std::array<char, kItemBytes>, 3> items{};
    const int32_t n = size();
    for (int32_t j = 0; j < n; ++j) {
        int32_t count = 0;
        if (at(j, name.data(), &count, items[0].data(), items[1].data(), items[2].data()) == 0)
            continue;
        QStringList list;
        // The program has room for three; a library that claims more gives three.
        for (int32_t k = 0; k < count && k < 3; ++k)
            list << FromBuffer(items[k].data(), kItemBytes);
        add(FromBuffer(name.data(), kNameBytes), list);
    }
}

std::string Ini(const QString& s) { return s.toStdString(); }

QString IniText(const std::string& file, const std::string& section, const char* key) {
    return QString::fromStdString(platform::IniGetString(file, section, key, "", kValueCapacity));
}

bool ReadInt(const QString& text, int32_t& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

void PreferenceDB::Clear() {
    persons_.clear();
    filters_.clear();
}

bool PreferenceDB::Load() {
    Clear();
    source_ = kSourceNone;
    Kinwiz lib;
    ReadEntries(lib.personSize, lib.personAt, [&](const QString& n, const QStringList& styles) {
        persons_.push_back(Person{n, n, {}, styles});
    });
    ReadEntries(lib.filterSize, lib.filterAt, [&](const QString& n, const QStringList& words) {
        filters_.push_back(FilterRecord{n, QString(), words});
    });
    source_ = kSourceWizard;
    return true;
}

bool PreferenceDB::LoadFromFile(const QString& path) {
    Clear();
    source_ = kSourceNone;
    const std::string file = Ini(path);
    if (platform::IniSectionNames(file).empty())
        return false;
    filePath_ = path;
    if (platform::IniKeyNames(file, "Settings").empty())
        return false;
    int32_t version = 0;
    if (!ReadInt(IniText(file, "Settings", "Version"), version))
        return false;
    for (int32_t n = 0;; ++n) {
        const std::string section = "Family." + std::to_string(n);
        if (platform::IniKeyNames(file, section).empty())
            break;
        Person p;
        p.name = p.personName = IniText(file, section, "Name");
        int32_t k = 0;
        if (!ReadInt(IniText(file, section, "StyleNum"), k))
            k = 0;
        const QString style = IniText(file, section, "Style");
        if (k > 0 && !style.isEmpty()) {
            // At most k parts; the last keeps the rest of the text with its commas.
            qsizetype pos = 0;
            for (int32_t part = 0; part < k; ++part) {
                const qsizetype comma = part + 1 < k ? style.indexOf(QLatin1Char(','), pos) : -1;
                if (comma < 0) {
                    p.styles << style.mid(pos);
                    break;
                }
                p.styles << style.mid(pos, comma - pos);
                pos = comma + 1;
            }
        }
        persons_.push_back(std::move(p));
    }
    source_ = kSourceFile;
    return true;
}

bool PreferenceDB::Update() {
    switch (source_) {
    case kSourceFile:
        return LoadFromFile(filePath_);
    case kSourceWizard:
        return Load();
    default:
        return false;
    }
}

bool PreferenceDB::Save(const QString&) const { return false; }

QString PreferenceDB::name(int32_t i) const { return PersonIn(i) ? persons_[i].name : QString(); }

QString PreferenceDB::PersonName(int32_t i) const {
    return PersonIn(i) ? persons_[i].personName : QString();
}

int32_t PreferenceDB::ChoiceCount(int32_t i) const {
    return PersonIn(i) ? static_cast<int32_t>(persons_[i].choices.size()) : -1;
}

int32_t PreferenceDB::Choice(int32_t i, int32_t c) const {
    if (!PersonIn(i) || c < 0 || c >= static_cast<int32_t>(persons_[i].choices.size()))
        return -1;
    return persons_[i].choices[c];
}

int32_t PreferenceDB::StyleCount(int32_t i) const {
    return PersonIn(i) ? static_cast<int32_t>(persons_[i].styles.size()) : -1;
}

QString PreferenceDB::Style(int32_t i, int32_t s) const {
    if (!PersonIn(i) || s < 0 || s >= persons_[i].styles.size())
        return QString();
    return persons_[i].styles[s];
}

QString PreferenceDB::Filter(int32_t i) const { return FilterIn(i) ? filters_[i].name : QString(); }

int32_t PreferenceDB::FilterWordCount(int32_t i) const {
    return FilterIn(i) ? static_cast<int32_t>(filters_[i].words.size()) : 0;
}

QString PreferenceDB::FilterWord(int32_t i, int32_t w) const {
    if (!FilterIn(i) || w < 0 || w >= filters_[i].words.size())
        return QString();
    return filters_[i].words[w];
}

} // namespace tessaline

namespace tessaline::MainWindow {

PreferenceDB& Preferences() {
    return Made(Shell().FamilyPreferences);
}

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::PreferenceDB>::operator()(
    tessaline::PreferenceDB* p) const {
    delete p;
}
