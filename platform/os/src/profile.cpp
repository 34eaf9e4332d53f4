/*
 * Reads and writes INI files with the semantics of the Windows private profile functions, taking
 * and giving UTF-8 while the file holds CP932. Reads load and parse the file, let Query choose a
 * text or a list, and pass the answer to Fill when it must fit a buffer. Writes encode their texts
 * first and then go through Modify, which reloads the document under a lock and replaces the file
 * atomically. The Ini functions wrap the same paths for C++ strings, and IniFileView answers from
 * a document loaded once.
 */
#include "tlos/profile.h"

#include "profile_doc.h"

#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/file_lock.h"
#include "tlos/paths.h"

#include <cstring>

namespace platform {
namespace {

using profile::Doc;

// What a read answers: one text, or a list of texts (CP932 bytes).
struct Answer {
    // When this is false, Query has put exactly one text in items, and IntOf and StringOf rely on
    // that by reading items[0].
    bool list = false;
    std::vector<std::string> items;
};

Doc Load(const std::string& file) {
    std::string bytes;
    // A file that can't be read counts as an empty document, so reads fall back to their defaults.
    if (!ReadFile(file, bytes))
        bytes.clear();
    return profile::Parse(bytes);
}

// A name from a caller, in the file's encoding; nullopt when CP932 cannot hold it (it cannot be
// in the file then).
std::optional<std::string> Enc(const char* utf8) {
    std::string out;
    if (!acp::TryEncode(utf8, out))
        return std::nullopt;
    return out;
}

// Trailing spaces go before the quotes, since StripQuotes wants the closing quote to be the last
// character: 'a' followed by a space becomes a. A null default reads as empty.
std::string DefaultText(const char* def) {
    std::string d = def ? acp::Encode(def) : std::string();
    while (!d.empty() && d.back() == ' ')
        d.pop_back();
    return profile::StripQuotes(d);
}

// A null section asks for the section names and a null key for the section's key names; with both
// given, one value is looked up.
Answer Query(const char* section, const char* key, const char* def, const Doc& doc) {
    Answer a;
    if (!section) {
        a.list = true;
        a.items = doc.SectionNames();
        return a;
    }
    std::optional<std::string> sec = Enc(section);
    if (!key) {
        if (sec)
            a.items = doc.KeyNames(*sec);
        // A section that is missing or has no keys answers with the default as a plain text, not
        // with an empty list.
        a.list = !a.items.empty();
        if (!a.list)
            a.items = {DefaultText(def)};
        return a;
    }
    std::optional<std::string> k = Enc(key);
    std::optional<std::string> v;
    if (sec && k)
        v = doc.Value(*sec, *k);
    // Quotes are stripped from the answer alone; the document keeps them.
    a.items = {v ? profile::StripQuotes(*v) : DefaultText(def)};
    return a;
}

Answer Query(const char* section, const char* key, const char* def, const char* file) {
    return Query(section, key, def, Load(file));
}

// Needs an answer from a lookup with both section and key, so that items[0] exists. Only an empty
// text gives def: a value such as "xyz" parses to 0.
int32_t IntOf(const Answer& a, int32_t def) {
    const std::string& s = a.items[0];
    return s.empty() ? def : profile::ParseInt(s);
}

// Cuts text to at most max bytes on a character boundary of its encoding.
using CutFn = std::size_t (*)(std::string_view, std::size_t);

std::size_t CutUtf8(std::string_view s, std::size_t max) {
    if (s.size() <= max)
        return s.size();
    std::size_t n = max;
    // s[n] is the first byte to be dropped. While it is a continuation byte the cut would split a
    // character, so it moves back: "aé" is 61 C3 A9, and with max 2 the cut falls to 1.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

std::size_t CutCp932(std::string_view s, std::size_t max) {
    return acp::TruncateLength(s, max);
}

// Returns the bytes written without the final NUL. A single text is cut to size - 1; a list is
// written as NUL-ended texts with one more NUL to close it.
uint32_t Fill(const Answer& a, char* buf, uint32_t size, CutFn cut) {
    if (!buf || size == 0)
        return 0;
    if (!a.list) {
        const std::string& s = a.items.empty() ? std::string() : a.items[0];
        std::size_t n = cut(s, size - 1);
        std::memcpy(buf, s.data(), n);
        buf[n] = '\0';
        return static_cast<uint32_t>(n);
    }
    if (size == 1) {
        buf[0] = '\0';
        return 0;
    }
    std::size_t pos = 0;
    for (const std::string& s : a.items) {
        // With "ab" and "cde", size 8 just fits both (3 + 3 + 2) and 7 is returned. Size 7 cuts
        // the second to "cd", closes with two NULs and returns 5.
        if (pos + s.size() + 2 <= size) { // the text, its NUL and the closing NUL
            std::memcpy(buf + pos, s.data(), s.size());
            buf[pos + s.size()] = '\0';
            pos += s.size() + 1;
            continue;
        }
        if (size - pos >= 2) {
            std::size_t n = cut(s, size - pos - 2);
            std::memcpy(buf + pos, s.data(), n);
            buf[pos + n] = '\0';
            buf[pos + n + 1] = '\0';
        } else {
            // The fit test always leaves room for one byte, so pos is at most size - 1 and the
            // closing NUL still fits here.
            buf[pos] = '\0';
        }
        // A cut list reports size - 2 even when the cut at a character boundary wrote less.
        return size - 2;
    }
    buf[pos] = '\0';
    // Size 1 was handled above, so buf[1] exists.
    if (pos == 0)
        buf[1] = '\0'; // an empty list is still a double NUL
    return static_cast<uint32_t>(pos);
}

// Callers decode before Fill, so the buffer size counts UTF-8 bytes and the cut must be CutUtf8.
Answer ToUtf8(Answer a) {
    for (std::string& s : a.items)
        s = acp::Decode(s);
    return a;
}

// Reads, changes and writes the file under its lock (tlos/file_lock.h), so every program and
// session of the user that writes the file waits for the others. `change` answers false when
// nothing changed: nothing is written then and no lock is taken, so a change that finds nothing
// to do in a folder the program only reads still succeeds and leaves nothing behind there. It may
// fail through *ok.
template <typename Change> bool Modify(const char* file, Change change) {
    if (!file || !*file)
        return false;
    std::string path = file;
    {
        // A trial run without the lock, to learn whether there is anything to do. `change` may
        // thus run twice, on two documents, and must not use up or alter what it captured.
        Doc doc = Load(path);
        bool ok = true;
        if (!change(doc, ok))
            return ok;
    }
    const FileLock lock(path);
    if (!lock.Locked())
        return false;
    // Loaded again because another program may have written the file between the trial and the
    // lock; saving the first document would lose that change.
    Doc doc = Load(path);
    bool ok = true;
    if (change(doc, ok) && ok)
        ok = WriteFileAtomic(path, doc.Serialize());
    return ok;
}

} // namespace

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                                 uint32_t size, const char* file) {
    // Without a file name the answer is an empty text, not def.
    if (!file)
        return Fill(Answer{false, {}}, buf, size, CutUtf8);
    return Fill(ToUtf8(Query(section, key, def, file)), buf, size, CutUtf8);
}

int32_t GetPrivateProfileInt(const char* section, const char* key, int32_t def, const char* file) {
    if (!section || !key || !file)
        return def;
    return IntOf(Query(section, key, "", file), def);
}

// A null or missing section, or a name CP932 can't hold, gives an empty list, which is two NULs if
// the buffer has room.
uint32_t GetPrivateProfileSection(const char* section, char* buf, uint32_t size, const char* file) {
    Answer a;
    a.list = true;
    if (section && file)
        if (std::optional<std::string> sec = Enc(section))
            a.items = Load(file).SectionLines(*sec);
    return Fill(ToUtf8(std::move(a)), buf, size, CutUtf8);
}

uint32_t GetPrivateProfileSectionNames(char* buf, uint32_t size, const char* file) {
    if (!file)
        return Fill(Answer{true, {}}, buf, size, CutUtf8);
    return Fill(ToUtf8(Query(nullptr, nullptr, nullptr, file)), buf, size, CutUtf8);
}

// A null key deletes the section and a null value deletes the key. The texts are encoded before
// Modify, so one that CP932 can't hold fails with the file untouched.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
    if (!section)
        return false;
    std::string sec, k, v;
    if (!acp::TryEncode(section, sec) || (key && !acp::TryEncode(key, k)) ||
        (value && !acp::TryEncode(value, v)))
        return false;
    return Modify(file, [&](Doc& doc, bool&) {
        if (!key)
            return doc.DeleteSection(sec);
        if (!value)
            return doc.DeleteKey(sec, k);
        // The Windows profile functions store the value without its surrounding blanks, and
        // programs reading the file back with other readers expect it so.
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        // The blanks here include line breaks, more than Trim in the document code takes off. A
        // value of blanks alone ends with first == last and is stored empty.
        std::size_t first = 0, last = v.size();
        while (first < last && blank(v[first]))
            ++first;
        while (last > first && blank(v[last - 1]))
            --last;
        // Counts as a change even if the value was the same, so the file is written again.
        doc.SetValue(sec, k, v.substr(first, last - first));
        return true;
    });
}

bool WritePrivateProfileSection(const char* section, const char* lines, const char* file) {
    if (!section)
        return false;
    std::string sec;
    if (!acp::TryEncode(section, sec))
        return false;
    std::vector<std::string> body;
    // The texts lie one after another, each with its NUL, and an empty one ends the list:
    // "a=1\0b=2\0\0" gives two lines.
    for (const char* p = lines; p && *p; p += std::strlen(p) + 1) {
        std::string line;
        if (!acp::TryEncode(p, line))
            return false;
        body.push_back(std::move(line));
    }
    return Modify(file, [&](Doc& doc, bool&) {
        // Null deletes the section, while an empty list keeps its header and removes the lines.
        if (!lines)
            return doc.DeleteSection(sec);
        doc.ReplaceSection(sec, body);
        return true;
    });
}

namespace {
std::string StringOf(const Doc& doc, std::string_view section, std::string_view key,
                     std::string_view def, std::size_t capacity) {
    std::string s(section), k(key), d(def);
    Answer a = Query(s.c_str(), k.c_str(), d.c_str(), doc);
    // Capacity 0 means no limit. Otherwise it counts CP932 bytes with the closing NUL, as a
    // caller's buffer would: capacity 6 leaves 5 bytes, which hold two double-byte characters and
    // not half of a third.
    if (capacity == 0)
        return acp::Decode(a.items[0]);
    std::string buf(capacity, '\0');
    uint32_t n = Fill(a, buf.data(), static_cast<uint32_t>(capacity), CutCp932);
    return acp::Decode(std::string_view(buf.data(), n));
}
} // namespace

std::string IniGetString(std::string_view file, std::string_view section, std::string_view key,
                         std::string_view def, std::size_t capacity) {
    return StringOf(Load(std::string(file)), section, key, def, capacity);
}

int32_t IniGetInt(std::string_view file, std::string_view section, std::string_view key,
                  int32_t def) {
    // The views are copied into strings because a string_view need not end in a NUL.
    return GetPrivateProfileInt(std::string(section).c_str(), std::string(key).c_str(), def,
                                std::string(file).c_str());
}

namespace {
std::vector<std::string> Decoded(std::vector<std::string> items) {
    for (std::string& s : items)
        s = acp::Decode(s);
    return items;
}
} // namespace

std::vector<std::string> IniSectionNames(std::string_view file) {
    return Decoded(Load(std::string(file)).SectionNames());
}

std::vector<std::string> IniKeyNames(std::string_view file, std::string_view section) {
    std::optional<std::string> sec = Enc(std::string(section).c_str());
    return sec ? Decoded(Load(std::string(file)).KeyNames(*sec)) : std::vector<std::string>{};
}

std::vector<std::string> IniSection(std::string_view file, std::string_view section) {
    std::optional<std::string> sec = Enc(std::string(section).c_str());
    return sec ? Decoded(Load(std::string(file)).SectionLines(*sec)) : std::vector<std::string>{};
}

// c_str() is never null, so an empty value is stored as empty and doesn't delete the key.
bool IniWriteString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value) {
    return WritePrivateProfileString(std::string(section).c_str(), std::string(key).c_str(),
                                     std::string(value).c_str(), std::string(file).c_str());
}

bool IniDeleteKey(std::string_view file, std::string_view section, std::string_view key) {
    return WritePrivateProfileString(std::string(section).c_str(), std::string(key).c_str(),
                                     nullptr, std::string(file).c_str());
}

bool IniDeleteSection(std::string_view file, std::string_view section) {
    return WritePrivateProfileString(std::string(section).c_str(), nullptr, nullptr,
                                     std::string(file).c_str());
}

bool IniWriteSection(std::string_view file, std::string_view section,
                     const std::vector<std::string>& lines) {
    std::string list;
    for (const std::string& l : lines) {
        if (l.empty())
            continue; // an empty string would end the list
        list += l;
        list.push_back('\0');
    }
    // For no lines this leaves a list that is empty but not null, so the section is emptied rather
    // than deleted.
    list.push_back('\0');
    return WritePrivateProfileSection(std::string(section).c_str(), list.c_str(),
                                      std::string(file).c_str());
}

// A snapshot: the lookups don't read the file again, so later writes to it don't show in this
// view.
IniFileView::IniFileView(std::string_view file)
    : doc_(std::make_unique<const Doc>(Load(std::string(file)))) {}

// Defined here, where Doc is a complete type, as the unique_ptr needs to delete it.
IniFileView::~IniFileView() = default;

std::string IniFileView::GetString(std::string_view section, std::string_view key,
                                   std::string_view def, std::size_t capacity) const {
    return StringOf(*doc_, section, key, def, capacity);
}

int32_t IniFileView::GetInt(std::string_view section, std::string_view key, int32_t def) const {
    const std::string s(section), k(key);
    // The empty default makes a missing key read as an empty text, which IntOf turns into def.
    return IntOf(Query(s.c_str(), k.c_str(), "", *doc_), def);
}

} // namespace platform
