/*
 * Reads the style families from an ini file into two lists and looks up a family's styles by name.
 * Find calls Load each time, so it needs only "folder" to be set and sees the file's current
 * content. Load walks the numbered sections and then the lettered ones, cutting texts to a byte
 * limit and spreading comma lists over fixed arrays.
 */
#include "mdKinwiz.h"

#include <tlos/acp.h>
#include <tlos/paths.h>
#include <tlos/profile.h>

#include <cstdlib>

namespace corelink {

namespace {
// Counts a closing zero byte, so at most 259 bytes of text remain.
constexpr std::size_t kListCapacity = 260;

// The file's buffers count bytes of the system code page; cutting the UTF-8 form instead would
// keep fewer characters and could split one.
std::string Cut(const std::string& s, std::size_t capacity = kListCapacity) {
    // A quick way out: Japanese text takes no more bytes in code page 932 than in UTF-8. Only
    // longer text is encoded and measured, so 100 kana, 300 bytes here but 200 there, still stay
    // whole.
    if (s.size() <= capacity - 1)
        return s;
    const std::string cp932 = acp::Encode(s);
    if (cp932.size() <= capacity - 1)
        return s;
    return acp::Decode(acp::Truncate(cp932, capacity - 1));
}
} // namespace

// For "1,2,3" and k = 5 the result is 1, 2, 3, 1, 2. A trailing comma counts as one empty value
// before the wrap, and an empty list gives k empty strings.
std::vector<std::string> TakeListValues(const std::string& list, int k) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    for (int i = 0; i < k; ++i) {
        if (pos > list.size())
            pos = 0;
        const std::size_t comma = list.find(',', pos);
        if (comma == std::string::npos) {
            out.push_back(list.substr(pos));
            pos = 0; // past the last comma: start again from the beginning
        } else {
            out.push_back(list.substr(pos, comma - pos));
            pos = comma + 1;
        }
    }
    return out;
}

void mdKinwiz::ClearRecord(tagFAMILYDATA& r) {
    r = tagFAMILYDATA();
}

int mdKinwiz::Load() {
    numbered.clear();
    lettered.clear();
    const std::string file = platform::ResolveCase(platform::JoinPath(folder, "family.ini"));
    version = platform::IniGetInt(file, "Settings", "Version", 0);
    choiceCount = platform::IniGetInt(file, "Settings", "ChoiceNum", 0);
    selectChoiceCount = platform::IniGetInt(file, "Settings", "SelectChoiceNum", 0);
    auto readList = [&](std::vector<tagFAMILYDATA>& list, auto sectionName) {
        // One record serves the whole list and is cleared only here. A section without "Choice",
        // "SelectChoice" or "Style" therefore takes over those values from the section before it.
        tagFAMILYDATA work;
        ClearRecord(work);
        for (int n = 0;; ++n) {
            const std::string section = sectionName(n);
            if (section.empty())
                break;
            // A missing "StyleNum" marks the end, so sections must follow without a gap: with
            // Family.0 and Family.2 only the first is read. A count of 0 is valid and keeps the
            // family.
            const int32_t count = platform::IniGetInt(file, section, "StyleNum", -1);
            if (count == -1)
                break;
            work.styleCount = count;
            work.name = Cut(platform::IniGetString(file, section, "Name", ""));
            const std::string choice = Cut(platform::IniGetString(file, section, "Choice", ""));
            if (!choice.empty()) {
                const auto v = TakeListValues(choice, choiceCount);
                for (std::size_t i = 0; i < v.size() && i < 10; ++i)
                    work.values[i] = std::atoi(v[i].c_str());
            }
            const std::string select =
                Cut(platform::IniGetString(file, section, "SelectChoice", ""));
            if (!select.empty()) {
                const auto v = TakeListValues(select, selectChoiceCount);
                for (std::size_t i = 0; i < v.size() && i < 3; ++i)
                    work.values[10 + i] = std::atoi(v[i].c_str());
            }
            const std::string style = Cut(platform::IniGetString(file, section, "Style", ""));
            // At most three names are kept, while styleCount holds the file's number even if it is
            // larger.
            if (!style.empty() && count > 0) {
                const auto v = TakeListValues(style, count);
                for (std::size_t i = 0; i < v.size() && i < 3; ++i)
                    work.styles[i] = v[i];
            }
            list.push_back(work);
        }
    };
    readList(numbered, [](int n) { return "Family." + std::to_string(n); });
    // The empty name after "z" ends this list at 26 sections.
    readList(lettered, [](int n) {
        return n < 26 ? std::string("Family.") + char('a' + n) : std::string();
    });
    return 1;
}

// The outputs are written only on a match. All three style slots are then filled, whatever
// styleCount says, each cut to 127 bytes in the code page.
int mdKinwiz::Find(const std::string& family, int32_t& styleCount,
                   std::array<std::string, 3>& styles) {
    Load();
    for (const auto* list : {&numbered, &lettered})
        for (const tagFAMILYDATA& f : *list)
            if (f.name == family) {
                styleCount = f.styleCount;
                for (std::size_t i = 0; i < 3; ++i)
                    styles[i] = Cut(f.styles[i], 128);
                return 1;
            }
    return 0;
}

} // namespace corelink
