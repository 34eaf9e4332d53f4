// The LHA archive library's stand-in, reading archives through libarchive.
//
// Extraction makes two passes over the archive: the first reads every header and every member's
// data, so that a bad name, a bad CRC, an unknown method or a cut archive is found before
// anything is written; the second writes the selected files, each through a temporary file that
// is renamed into place only when it is whole.
#include "unlha32/unlha32.h"

#include "lh5.h"

#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>

#include <archive.h>
#include <archive_entry.h>

#include <fnmatch.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Command {
    bool add = false;
    bool skipUnsafe = false; // "-s": members that would land outside are left out
    std::string archive;
    std::string destination;
    std::vector<std::string> patterns; // the files to add for "a"
};

bool EqualsAscii(std::string_view a, std::string_view b) { return platform::EqualsNoCase(a, b); }

bool Tokenize(std::string_view line, std::vector<std::string>& tokens) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size())
            break;
        std::string token;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                token += line[i];
            ++i;
        }
        if (quoted)
            return false;
        tokens.push_back(std::move(token));
    }
    return true;
}

bool EndsWithSeparator(std::string_view s) { return !s.empty() && (s.back() == '\\' || s.back() == '/'); }

// "a [-n] [-y] ARCHIVE FILE...": the archive gets ".lzh" when its name has no extension.
bool ParseAdd(const std::vector<std::string>& tokens, Command& command, std::string& why) {
    command.add = true;
    for (std::size_t t = 1; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        if (command.archive.empty() && token.size() > 1 && token[0] == '-') {
            if (!EqualsAscii(token, "-n") && !EqualsAscii(token, "-y")) {
                why = "unsupported switch " + token;
                return false;
            }
        } else if (command.archive.empty()) {
            command.archive = token;
        } else if (EndsWithSeparator(token)) {
            why = "a folder cannot be added: " + token;
            return false;
        } else {
            command.patterns.push_back(token);
        }
    }
    if (command.archive.empty() || command.patterns.empty()) {
        why = "\"a\" needs an archive and a file";
        return false;
    }
    const std::size_t slash = command.archive.find_last_of("/\\");
    const std::string base = command.archive.substr(slash == std::string::npos ? 0 : slash + 1);
    if (base.find('.') == std::string::npos)
        command.archive += ".lzh";
    return true;
}

// The switches "e" takes, before or after its operands: -s, and those that change nothing here
// since nothing is ever shown or asked: -n and -n1 (no progress display), -y (no questions) and
// the -j group of the questions and checks an extraction would make ("-jyco0").
bool IsExtractSwitch(std::string_view token) {
    if (EqualsAscii(token, "-s") || EqualsAscii(token, "-y") || EqualsAscii(token, "-n") ||
        EqualsAscii(token, "-n1"))
        return true;
    if (token.size() < 3 || token[0] != '-' || (token[1] | 0x20) != 'j')
        return false;
    return std::all_of(token.begin() + 2, token.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool ParseCommand(std::string_view line, Command& command, std::string& why) {
    std::vector<std::string> tokens;
    if (!Tokenize(line, tokens)) {
        why = "unterminated double quote in the command line";
        return false;
    }
    if (!tokens.empty() && EqualsAscii(tokens[0], "a"))
        return ParseAdd(tokens, command, why);
    if (tokens.empty() || !EqualsAscii(tokens[0], "e")) {
        why = "only the commands \"e\" and \"a\" are supported";
        return false;
    }
    bool haveDestination = false;
    for (std::size_t t = 1; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        if (IsExtractSwitch(token)) {
            if (EqualsAscii(token, "-s"))
                command.skipUnsafe = true;
        } else if (token.size() > 1 && token[0] == '-' && command.archive.empty()) {
            why = "unsupported switch " + token;
            return false;
        } else if (command.archive.empty()) {
            command.archive = token;
        } else if (!haveDestination && EndsWithSeparator(token)) {
            std::string folder = token;
            while (folder.size() > 1 && EndsWithSeparator(folder))
                folder.pop_back();
            command.destination = folder;
            haveDestination = true;
        } else {
            command.patterns.push_back(token);
        }
    }
    if (command.archive.empty()) {
        why = "no archive named";
        return false;
    }
    if (!haveDestination)
        command.destination = ".";
    return true;
}

// The member name's pieces, or false when the name is absolute or climbs out.
bool SafePieces(std::string_view name, std::vector<std::string>& pieces) {
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::string piece;
    auto flush = [&] {
        if (piece == "..")
            return false;
        if (!piece.empty() && piece != ".")
            pieces.push_back(piece);
        piece.clear();
        return true;
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!flush())
                return false;
        } else {
            piece += c;
        }
    }
    return flush();
}

bool Selected(const Command& command, const std::string& fileName) {
    if (command.patterns.empty())
        return true;
    return std::any_of(command.patterns.begin(), command.patterns.end(), [&](const std::string& p) {
        return p == "*.*" || p == "*" || ::fnmatch(p.c_str(), fileName.c_str(), 0) == 0;
    });
}

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

// Member names are in the code page of the tools that write LHA archives (CP932), unless a
// header says otherwise. libarchive turns them into the current locale's text, so for the walk
// this thread uses a UTF-8 locale whatever the program's own is: under "C" every Japanese name
// would be refused.
class Utf8Locale {
public:
    Utf8Locale() : own_(newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
        if (own_)
            previous_ = uselocale(own_);
    }
    ~Utf8Locale() {
        if (own_) {
            uselocale(previous_);
            freelocale(own_);
        }
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t own_ = nullptr, previous_ = nullptr;
};

// What a pass does with one file member: `name` is its file name, `size` the size its header
// gives; the data is read from `a`.
using MemberSink =
    std::function<int(archive* a, const std::string& name, uint64_t size, std::string& why)>;

// Walks every member, checking its name and type; folders are passed over. With `skipped`, a
// member whose name would land outside or that is no plain file is handed to it and left out
// instead of refusing the archive.
int Walk(const std::string& path, const MemberSink& sink, std::string& why,
         const std::function<void(const std::string&)>& skipped = {}) {
    Utf8Locale utf8;
    std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
    if (!a) {
        why = "out of memory";
        return UNLHA_ERROR_ARCHIVE;
    }
    archive_read_support_format_lha(a.get());
    archive_read_set_options(a.get(), "lha:hdrcharset=CP932");
    if (archive_read_open_filename(a.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK) {
        why = path + ": " + (archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot open");
        return UNLHA_ERROR_ARCHIVE;
    }
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF)
            return UNLHA_OK;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            const char* text = archive_error_string(a.get());
            why = path + ": " + (text ? text : "damaged archive");
            return UNLHA_ERROR_ARCHIVE;
        }
        const char* raw = archive_entry_pathname_utf8(entry);
        if (!raw) {
            why = path + ": a member name cannot be read";
            return UNLHA_ERROR_ARCHIVE;
        }
        std::vector<std::string> pieces;
        const bool safe = SafePieces(raw, pieces);
        const mode_t type = archive_entry_filetype(entry);
        if (safe && type == AE_IFDIR)
            continue;
        if (!safe || type != AE_IFREG || pieces.empty()) {
            if (skipped) {
                skipped(raw);
                continue;
            }
            why = std::string(safe ? "member is not a plain file: " : "member name leaves the destination: ") + raw;
            return UNLHA_ERROR_UNSAFE_NAME;
        }
        const la_int64_t size = archive_entry_size(entry);
        const int sunk = sink(a.get(), pieces.back(), size > 0 ? uint64_t(size) : 0, why);
        if (sunk != UNLHA_OK)
            return sunk;
    }
}

// Reads the member's data to its end, handing each block on; the reader checks the CRC there.
// Compressed data may expand to far more than its header says: reading stops past `size`.
int ReadData(archive* a, uint64_t size, const std::function<bool(const char*, std::size_t)>& block,
             std::string& why) {
    char buffer[16 * 1024];
    uint64_t total = 0;
    for (;;) {
        const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n == 0)
            return UNLHA_OK;
        if (n < 0) {
            const char* text = archive_error_string(a);
            why = text ? text : "member data cannot be read";
            return UNLHA_ERROR_ARCHIVE;
        }
        total += static_cast<uint64_t>(n);
        if (total > size) {
            why = "member data runs past the " + std::to_string(size) + " bytes of its header";
            return UNLHA_ERROR_ARCHIVE;
        }
        if (!block(buffer, static_cast<std::size_t>(n)))
            return UNLHA_ERROR_WRITE;
    }
}

// A setting in bytes that may only make a bound tighter (the tests keep theirs small).
uint64_t Tightened(const char* variable, uint64_t standard, bool lower) {
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return standard;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (*end != '\0')
        return standard;
    return lower ? std::min<uint64_t>(v, standard) : std::max<uint64_t>(v, standard);
}

// What one extraction may write: four times the largest part archive the catalogue downloads
// (256 MiB), and never so much that less than the margin stays free on the destination's disk.
constexpr uint64_t kExtractLimit = 4 * (uint64_t(256) << 20);
constexpr uint64_t kFreeMargin = uint64_t(64) << 20;

uint64_t ExtractLimit() { return Tightened("TL_UNLHA_EXTRACT_LIMIT", kExtractLimit, true); }
uint64_t FreeMargin() { return Tightened("TL_UNLHA_FREE_MARGIN", kFreeMargin, false); }

// The bytes free to this user on the disk that holds `path`, or the nearest folder above it that
// exists; false when none can be asked.
bool FreeBytes(std::string path, uint64_t& free) {
    for (;;) {
        struct statvfs fs {};
        if (::statvfs(path.c_str(), &fs) == 0) {
            free = uint64_t(fs.f_bavail) * fs.f_frsize;
            return true;
        }
        const std::string up = platform::DirPart(path);
        if (up.empty() || up == path)
            return false;
        path = up;
    }
}

// The whole archive is read: every member's header size counts against the extraction limit
// before its data is read (a check decodes it all too), and the selected ones are added to
// `selectedBytes`.
int Check(const std::string& path, std::string& why, bool skipUnsafe = false,
          const std::function<bool(const std::string&)>& selected = nullptr,
          uint64_t* selectedBytes = nullptr) {
    const uint64_t limit = ExtractLimit();
    uint64_t total = 0;
    return Walk(
        path,
        [&](archive* a, const std::string& name, uint64_t size, std::string& w) -> int {
            total += size;
            if (total > limit) {
                w = "the archive expands to more than the " + std::to_string(limit) +
                    " bytes one extraction may write";
                return UNLHA_ERROR_WRITE;
            }
            if (selectedBytes && selected && selected(name))
                *selectedBytes += size;
            return ReadData(a, size, [](const char*, std::size_t) { return true; }, w);
        },
        why, skipUnsafe ? std::function<void(const std::string&)>([](const std::string&) {}) : nullptr);
}

void CopyOut(const std::string& text, char* output, uint32_t size) {
    if (!output || size == 0)
        return;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n; // never cut a UTF-8 character in two
    std::memcpy(output, text.data(), n);
    output[n] = '\0';
}

// ---- writing: level-2 headers, members packed ("-lh5-") or stored ("-lh0-") --------------------

uint16_t Crc16(std::string_view bytes, uint16_t crc = 0) {
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Set16(std::string& s, std::size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

// `name` is UTF-8. It is written in CP932, as the archive's other readers expect; a name CP932
// cannot hold is written in UTF-8 with a code-page header saying so.
std::string MemberHeader(const std::string& name, const std::string& data, const std::string& packed,
                         bool stored, uint32_t time) {
    std::string bytes;
    const bool cp932 = acp::TryEncode(name, bytes);
    if (!cp932)
        bytes = name;
    std::string h;
    Put16(h, 0); // the header's size, set below
    h += stored ? "-lh0-" : "-lh5-";
    Put32(h, static_cast<uint32_t>(packed.size()));
    Put32(h, static_cast<uint32_t>(data.size()));
    Put32(h, time);
    h += '\x20';
    h += '\x02'; // level 2
    Put16(h, Crc16(data));
    h += 'U';
    // Extended headers: the header CRC (0x00), then the file name (0x01); each is preceded by
    // its size, and a size of 0 ends the list.
    Put16(h, 1 + 2 + 2);
    h += '\x00';
    const std::size_t crcAt = h.size();
    Put16(h, 0);
    Put16(h, static_cast<uint16_t>(1 + bytes.size() + 2));
    h += '\x01';
    h += bytes;
    if (!cp932) {
        Put16(h, 1 + 4 + 2);
        h += '\x46';
        Put32(h, 65001); // UTF-8
    }
    Put16(h, 0);
    Set16(h, 0, static_cast<uint16_t>(h.size()));
    Set16(h, crcAt, Crc16(h));
    return h;
}

int Add(const Command& command, std::string& log) {
    std::string out;
    for (const std::string& path : command.patterns) {
        std::string data;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !platform::ReadFile(path, data)) {
            log += path + ": cannot be read\n";
            return UNLHA_ERROR_WRITE;
        }
        const std::size_t slash = path.find_last_of('/');
        const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (data.size() > 0xFFFFFFFFu || name.empty() || name.size() > 0xFF00) {
            log += path + ": too large for the archive\n";
            return UNLHA_ERROR_WRITE;
        }
        // Packed, unless packing would not make it smaller (an empty or already packed file).
        std::string packed = data.empty() ? std::string() : unlha32::PackLh5(data);
        const bool stored = packed.size() >= data.size();
        if (stored)
            packed = data;
        out += MemberHeader(name, data, packed, stored, static_cast<uint32_t>(st.st_mtime)) + packed;
        log += name + "\n";
    }
    out += '\0';
    std::string error;
    if (!platform::WriteFileAtomic(command.archive, out, &error)) {
        log += command.archive + ": " + error + "\n";
        return UNLHA_ERROR_WRITE;
    }
    return UNLHA_OK;
}

int Extract(const Command& command, std::string& log) {
    std::string why;
    uint64_t bytes = 0;
    int result = Check(
        command.archive, why, command.skipUnsafe,
        [&](const std::string& name) { return Selected(command, name); }, &bytes);
    uint64_t free = 0;
    const uint64_t margin = FreeMargin();
    if (result == UNLHA_OK && FreeBytes(command.destination, free) &&
        (free < margin || bytes > free - margin)) {
        why = "the files take " + std::to_string(bytes) + " bytes; " + std::to_string(free) +
              " are free where they go, of which " + std::to_string(margin) + " must stay free";
        result = UNLHA_ERROR_WRITE;
    }
    if (result == UNLHA_OK && !platform::MakeDirs(command.destination)) {
        why = "cannot create the folder " + command.destination;
        result = UNLHA_ERROR_WRITE;
    }
    if (result == UNLHA_OK) {
        result = Walk(
            command.archive,
            [&](archive* a, const std::string& name, uint64_t size, std::string& w) -> int {
                if (!Selected(command, name))
                    return UNLHA_OK;
                const std::string target = platform::JoinPath(command.destination, name);
                platform::AtomicFile file(target);
                if (!file.ok()) {
                    w = target + ": " + file.error();
                    return UNLHA_ERROR_WRITE;
                }
                const int read = ReadData(
                    a, size, [&](const char* data, std::size_t n) { return file.Write(data, n); }, w);
                if (read == UNLHA_ERROR_WRITE)
                    w = target + ": " + file.error();
                if (read != UNLHA_OK)
                    return read;
                if (!file.Commit()) {
                    w = target + ": " + file.error();
                    return UNLHA_ERROR_WRITE;
                }
                log += name + "\n";
                return UNLHA_OK;
            },
            why,
            command.skipUnsafe
                ? std::function<void(const std::string&)>(
                      [&](const std::string& raw) { log += "skipped, outside the folder: " + raw + "\n"; })
                : nullptr);
    }
    if (result != UNLHA_OK)
        log += why + "\n";
    return result;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int Unlha(void*, const char* commandLine, char* output,
                                                 uint32_t outputSize) {
    Command command;
    std::string log;
    int result = UNLHA_ERROR_COMMAND;
    if (!commandLine)
        log = "no command line\n";
    else if (!ParseCommand(commandLine, command, log))
        log += "\n";
    else
        result = command.add ? Add(command, log) : Extract(command, log);
    CopyOut(log, output, outputSize);
    return result;
}

__attribute__((visibility("default"))) int UnlhaCheckArchive(const char* archivePath, int mode) {
    if (!archivePath)
        return 0;
    std::string why;
    return Check(archivePath, why, (mode & UNLHA_CHECK_SKIP_UNSAFE) != 0) == UNLHA_OK ? 1 : 0;
}

} // extern "C"

TL_ORDINAL_TABLE(TL_ORDINAL(1, Unlha));
