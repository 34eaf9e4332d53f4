#include "tlos/regfile.h"

#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/hex.h"
#include "tlos/paths.h"
#include "tlos/registry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace platform {
namespace {

struct Root {
    const char* name;
    const char* shortName;
    HKEY key;
};
constexpr Root kRoots[] = {
    {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
    {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT},
};

// Splits "ROOT\rest" into the root handle and the rest.
std::optional<std::pair<const Root*, std::string>> SplitRoot(std::string_view path) {
    std::size_t cut = path.find('\\');
    std::string_view head = path.substr(0, cut);
    std::string rest = cut == std::string_view::npos ? "" : std::string(path.substr(cut + 1));
    for (const Root& r : kRoots)
        if (EqualsNoCase(head, r.name) || EqualsNoCase(head, r.shortName))
            return std::make_pair(&r, rest);
    return std::nullopt;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2))
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

// ---- reading ---------------------------------------------------------------------------------

struct Op {
    enum Kind : unsigned char { CreateKey, DeleteKey, SetValue, DeleteValue } kind;
    int line;
    const Root* root;
    std::string path;
    std::string name;
    DWORD type = 0;
    std::string data;
};

// The checked file's changes, packed one after another: a file is checked whole before anything
// is written, so they are held until then, and held as small as the file's own text holds them
// (a value's key is the key record before it). Chunks rather than one growing buffer keep the
// peak near what is held.
class OpLog {
public:
    void Add(const Op& op) {
        std::string r;
        r.push_back(static_cast<char>(op.kind));
        Number(r, static_cast<uint64_t>(op.line));
        switch (op.kind) {
        case Op::CreateKey:
        case Op::DeleteKey:
            Number(r, static_cast<uint64_t>(op.root - kRoots));
            Text(r, op.path);
            break;
        case Op::SetValue:
            Text(r, op.name);
            Number(r, op.type);
            Text(r, op.data);
            break;
        case Op::DeleteValue:
            Text(r, op.name);
            break;
        }
        if (chunks_.empty() || chunks_.back().size() + r.size() > chunks_.back().capacity()) {
            chunks_.emplace_back();
            chunks_.back().reserve(std::max(kChunk, r.size()));
        }
        chunks_.back().append(r);
    }

    // Calls `apply` with every change in order; stops at the first that it refuses.
    template <typename F> bool ForEach(F apply) const {
        Op op{Op::CreateKey, 0, nullptr, {}, {}, 0, {}};
        for (const std::string& chunk : chunks_) {
            std::string_view in(chunk);
            while (!in.empty()) {
                op.kind = static_cast<Op::Kind>(in[0]);
                in.remove_prefix(1);
                op.line = static_cast<int>(Number(in));
                if (op.kind == Op::CreateKey || op.kind == Op::DeleteKey) {
                    op.root = &kRoots[Number(in)];
                    op.path = Text(in);
                } else {
                    op.name = Text(in);
                    if (op.kind == Op::SetValue) {
                        op.type = static_cast<DWORD>(Number(in));
                        op.data = Text(in);
                    }
                }
                if (!apply(op))
                    return false;
            }
        }
        return true;
    }

private:
    static constexpr std::size_t kChunk = std::size_t(1) << 20;

    static void Number(std::string& out, uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<char>(0x80 | (v & 0x7F)));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    static void Text(std::string& out, std::string_view t) {
        Number(out, t.size());
        out.append(t);
    }
    static uint64_t Number(std::string_view& in) {
        uint64_t v = 0;
        for (int shift = 0; !in.empty(); shift += 7) {
            const auto b = static_cast<unsigned char>(in[0]);
            in.remove_prefix(1);
            v |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        return v;
    }
    static std::string_view Text(std::string_view& in) {
        const std::size_t n = static_cast<std::size_t>(Number(in));
        std::string_view t = in.substr(0, n);
        in.remove_prefix(t.size());
        return t;
    }

    std::vector<std::string> chunks_;
};

// The file's physical lines as UTF-8, one at a time: a UTF-16LE file and a CP932 one are decoded
// line by line, so that no decoded copy of the whole file is made.
class LineSource {
public:
    enum class Encoding { Utf8, Cp932, Utf16Le };
    LineSource(std::string_view text, Encoding enc) : text_(text), enc_(enc) {}

    // False at the end; `bad` when a line is not the encoding's.
    bool Next(std::string_view& line, bool& bad) {
        bad = false;
        if (done_)
            return false;
        std::size_t end = text_.size();
        if (enc_ == Encoding::Utf16Le) {
            for (std::size_t i = pos_; i + 1 < text_.size(); i += 2)
                if (text_[i] == '\n' && text_[i + 1] == '\0') {
                    end = i;
                    break;
                }
        } else {
            end = std::min(text_.find('\n', pos_), text_.size());
        }
        std::string_view raw = text_.substr(pos_, end - pos_);
        done_ = end == text_.size();
        pos_ = done_ ? end : end + (enc_ == Encoding::Utf16Le ? 2 : 1);
        switch (enc_) {
        case Encoding::Utf8:
            line = raw;
            break;
        case Encoding::Cp932:
            decoded_ = acp::Decode(raw);
            line = decoded_;
            break;
        case Encoding::Utf16Le:
            bad = !acp::TryDecodeUtf16Le(raw, decoded_);
            line = decoded_;
            break;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view text_;
    Encoding enc_;
    std::size_t pos_ = 0;
    bool done_ = false;
    std::string decoded_;
};

class Parser {
public:
    Parser(LineSource& lines, bool utf8) : lines_(lines), utf8_(utf8) {}

    bool Run(OpLog& ops, std::string& error) {
        bool header = false;
        int first = 0, no = 0;
        bool joining = false;
        std::string cur;
        std::string_view raw;
        bool bad = false;
        // Physical lines joined where a line ends in "\" (hex data), each logical line taken
        // as it is complete.
        auto logical = [&](std::string_view line, bool open) {
            line_ = first;
            std::string_view l = Trim(line);
            if (l.empty() || l[0] == ';')
                return true;
            if (!header) {
                if (l != "REGEDIT4" && l != "Windows Registry Editor Version 5.00")
                    return Fail(error, "the file does not begin with REGEDIT4");
                header = true;
                version5_ = l != "REGEDIT4";
                return true;
            }
            if (open) {
                error = "line " + std::to_string(line_) +
                        ": the value continues (\\) past the end of the file";
                return false;
            }
            if (!(l[0] == '[' ? KeyLine(l, ops) : ValueLine(l, ops))) {
                error = "line " + std::to_string(line_) + ": " + why_;
                return false;
            }
            return true;
        };
        while (lines_.Next(raw, bad)) {
            if (bad)
                return Fail(error, "the file is not valid UTF-16LE");
            ++no;
            if (!joining)
                first = no;
            std::string_view t = joining ? Trim(raw) : raw;
            if (joining)
                cur.append(t);
            const std::string_view tail = Trim(joining ? std::string_view(cur) : t);
            const bool continues =
                !tail.empty() && tail.back() == '\\' && tail.front() != '[' && tail.front() != ';';
            if (continues) {
                if (!joining)
                    cur.assign(t);
                cur.resize(cur.rfind('\\'));
                joining = true;
                continue;
            }
            const bool ok = logical(joining ? std::string_view(cur) : t, false);
            joining = false;
            cur.clear();
            if (!ok)
                return false;
        }
        if (joining && !logical(cur, true))
            return false;
        if (!header)
            return Fail(error, "the file does not begin with REGEDIT4");
        return true;
    }

private:
    bool Fail(std::string& error, const std::string& why) {
        error = why;
        return false;
    }
    bool Bad(const std::string& why) {
        why_ = why;
        return false;
    }
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    }

    // True when a NUL inside a single text would end it early (before its terminating NULs).
    // No such text in the file's own encoding holds one; UTF-16LE text does. A list holds NULs
    // between its texts, so nothing can be told from them.
    static bool NulInside(DWORD type, std::string_view b) {
        while (!b.empty() && b.back() == '\0')
            b.remove_suffix(1);
        return type != REG_MULTI_SZ && b.find('\0') != std::string_view::npos;
    }

    // Hex-coded text to UTF-8. A version 5 file holds it in UTF-16LE, as Windows exports it; a
    // REGEDIT4 file in its own encoding, unless a NUL inside a single text shows UTF-16LE there
    // too. Text that is neither is refused rather than stored cut at its first NUL.
    bool HexText(DWORD type, std::string_view bytes, std::string& out) {
        if (version5_ || NulInside(type, bytes)) {
            if (!acp::TryDecodeUtf16Le(bytes, out))
                return Bad("hex(" + std::to_string(type) + ") text is not UTF-16LE");
            return true;
        }
        // The text itself is UTF-8 by now; hex-coded text is still in the file's encoding.
        out = utf8_ ? std::string(bytes) : acp::Decode(bytes);
        return true;
    }

    bool KeyLine(std::string_view l, OpLog& ops) {
        if (l.back() != ']')
            return Bad("a key line must end with ]");
        l = l.substr(1, l.size() - 2);
        bool del = !l.empty() && l[0] == '-';
        if (del)
            l.remove_prefix(1);
        auto split = SplitRoot(l);
        if (!split)
            return Bad("unknown registry root in [" + std::string(l) + "]");
        root_ = split->first;
        path_ = split->second;
        if (del && path_.empty())
            return Bad("a whole root cannot be deleted");
        // Checked here so that the file changes nothing; a deep key may still be deleted.
        if (!del && Depth(path_) > kMaxKeyDepth)
            return Bad("the key is more than " + std::to_string(kMaxKeyDepth) +
                       " levels deep");
        ops.Add(Op{del ? Op::DeleteKey : Op::CreateKey, line_, root_, path_, {}, 0, {}});
        inKey_ = !del;
        return true;
    }

    // Empty pieces name no level, as in every registry call.
    static std::size_t Depth(std::string_view path) {
        std::size_t depth = 0;
        for (std::size_t i = 0; i < path.size(); ++i)
            if (path[i] != '\\' && (i == 0 || path[i - 1] == '\\'))
                ++depth;
        return depth;
    }

    // A quoted text at s[pos] ('"' there); pos moves past the closing quote.
    bool Quoted(std::string_view s, std::size_t& pos, std::string& out) {
        out.clear();
        for (++pos; pos < s.size(); ++pos) {
            char c = s[pos];
            if (c == '"') {
                ++pos;
                return true;
            }
            if (c == '\\' && pos + 1 < s.size())
                c = s[++pos];
            out.push_back(c);
        }
        return Bad("a quoted text is not closed");
    }

    static int HexDigit(char c) { return platform::HexDigit(c); }

    bool HexBytes(std::string_view s, std::string& out) {
        out.clear();
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
                ++i;
            if (i >= s.size())
                break;
            int hi = HexDigit(s[i]), lo = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
            if (hi < 0 || lo < 0)
                return Bad("bad hex byte");
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
                ++i;
            if (i < s.size()) {
                if (s[i] != ',')
                    return Bad("hex bytes must be separated by commas");
                ++i;
                if (Trim(s.substr(i)).empty())
                    return Bad("hex data ends with a comma: a continued line is missing");
            }
        }
        return true;
    }

    bool ValueLine(std::string_view l, OpLog& ops) {
        Op op{Op::SetValue, line_, root_, path_, {}, 0, {}};
        std::size_t pos = 0;
        if (l[0] == '@') {
            pos = 1;
        } else if (l[0] == '"') {
            std::string raw;
            if (!Quoted(l, pos, raw))
                return false;
            op.name = raw;
        } else {
            return Bad("a value line must begin with \" or @");
        }
        std::string_view rest = Trim(l.substr(pos));
        if (rest.empty() || rest[0] != '=')
            return Bad("= expected after the value name");
        rest = Trim(rest.substr(1));
        if (!root_)
            return Bad("a value before any key");
        if (!inKey_)
            return true; // values under a deleted key are ignored, as regedit does

        if (rest == "-") {
            op.kind = Op::DeleteValue;
        } else if (!rest.empty() && rest[0] == '"') {
            std::size_t p = 0;
            std::string raw;
            if (!Quoted(rest, p, raw))
                return false;
            if (!Trim(rest.substr(p)).empty())
                return Bad("text after the closing quote");
            op.type = REG_SZ;
            op.data = raw;
        } else if (rest.substr(0, 6) == "dword:") {
            std::string_view digits = rest.substr(6);
            if (digits.empty() || digits.size() > 8)
                return Bad("dword: needs 1 to 8 hex digits");
            uint32_t v = 0;
            for (char c : digits) {
                int d = HexDigit(c);
                if (d < 0)
                    return Bad("bad hex digit in dword:");
                v = v * 16 + static_cast<uint32_t>(d);
            }
            op.type = REG_DWORD;
            op.data = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
        } else if (rest.substr(0, 3) == "hex") {
            std::size_t colon = rest.find(':');
            if (colon == std::string_view::npos)
                return Bad("hex data needs a colon");
            std::string_view kind = rest.substr(3, colon - 3);
            op.type = REG_BINARY;
            if (!kind.empty()) {
                if (kind.size() < 3 || kind.front() != '(' || kind.back() != ')')
                    return Bad("bad hex(type)");
                uint32_t t = 0;
                for (char c : kind.substr(1, kind.size() - 2)) {
                    int d = HexDigit(c);
                    if (d < 0 || t > 0x0FFFFFFF)
                        return Bad("bad hex(type)");
                    t = t * 16 + static_cast<uint32_t>(d);
                }
                op.type = t;
            }
            if (!HexBytes(rest.substr(colon + 1), op.data))
                return false;
            if (op.type == REG_SZ || op.type == REG_EXPAND_SZ || op.type == REG_MULTI_SZ) {
                std::string text;
                if (!HexText(op.type, op.data, text))
                    return false;
                op.data = std::move(text);
            }
            if (op.type == REG_DWORD && op.data.size() != 4)
                return Bad("hex(4) needs 4 bytes");
        } else {
            return Bad("unknown value data");
        }
        ops.Add(op);
        return true;
    }

    LineSource& lines_;
    bool utf8_;
    bool version5_ = false;
    int line_ = 0;
    std::string why_;
    const Root* root_ = nullptr;
    std::string path_;
    bool inKey_ = false;
};

LSTATUS Apply(const Op& op) {
    switch (op.kind) {
    case Op::CreateKey: {
        LSTATUS rc = ERROR_SUCCESS;
        RegKey::Create(op.root->key, op.path, KEY_ALL_ACCESS, &rc);
        return rc;
    }
    case Op::DeleteKey: {
        LSTATUS rc = RegDeleteTree(op.root->key, op.path.c_str());
        return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
    }
    case Op::SetValue: {
        LSTATUS rc = ERROR_SUCCESS;
        RegKey k = RegKey::Create(op.root->key, op.path, KEY_ALL_ACCESS, &rc);
        if (!k.ok())
            return rc;
        return RegSetValueEx(k.get(), op.name.c_str(), 0, op.type,
                             reinterpret_cast<const BYTE*>(op.data.data()),
                             static_cast<DWORD>(op.data.size()));
    }
    case Op::DeleteValue: {
        RegKey k = RegKey::Open(op.root->key, op.path, KEY_SET_VALUE);
        if (!k.ok())
            return ERROR_SUCCESS;
        LSTATUS rc = RegDeleteValue(k.get(), op.name.c_str());
        return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
    }
    }
    return ERROR_INVALID_PARAMETER;
}

// ---- writing ---------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(RegFileEncoding enc) : utf8_(enc == RegFileEncoding::Utf8) {}

    // The subtree in the order of a walk down it, without recursion: a key made earlier may
    // lie thousands of levels deep.
    bool Tree(HKEY top, const std::string& topPath) {
        struct Level {
            RegKey owned; // none for the top, which the caller holds
            HKEY key;
            std::vector<std::string> subs;
            std::size_t next;
            std::size_t pathSize; // the path's length down to this key
        };
        std::string path = topPath;
        std::vector<Level> levels;
        auto enter = [&](RegKey owned, HKEY key) {
            if (!Key(key, path))
                return false;
            std::vector<std::string> subs = RegSubKeyNames(key, "");
            levels.push_back({std::move(owned), key, std::move(subs), 0, path.size()});
            return true;
        };
        if (!enter(RegKey(), top))
            return false;
        while (!levels.empty()) {
            Level& level = levels.back();
            if (level.next == level.subs.size()) {
                levels.pop_back();
                continue;
            }
            const std::string name = level.subs[level.next++];
            RegKey sub = RegKey::Open(level.key, name, KEY_READ);
            if (!sub.ok())
                continue; // deleted meanwhile
            path.resize(level.pathSize);
            path += "\\" + name;
            const HKEY handle = sub.get();
            if (!enter(std::move(sub), handle))
                return false;
        }
        return true;
    }

    bool Bad(const std::string& why) {
        error_ = why;
        return false;
    }
    std::string& out() { return out_; }
    const std::string& error() const { return error_; }

private:
    // One key's line and values.
    bool Key(HKEY key, const std::string& fullPath) {
        if (!Text(fullPath, line_))
            return false;
        out_ += "[" + line_ + "]\r\n";

        DWORD maxName = 0, maxData = 0;
        if (RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &maxName, &maxData, nullptr, nullptr) != ERROR_SUCCESS)
            return Bad("cannot read " + fullPath);
        std::string name(maxName + 1, '\0'), data(maxData, '\0');
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = static_cast<DWORD>(name.size());
            DWORD dataSize = static_cast<DWORD>(data.size()), type = 0;
            LSTATUS rc = RegEnumValue(key, i, name.data(), &nameSize, nullptr, &type,
                                      reinterpret_cast<BYTE*>(data.data()), &dataSize);
            if (rc == ERROR_NO_MORE_ITEMS)
                break;
            if (rc != ERROR_SUCCESS)
                return Bad("cannot read the values of " + fullPath);
            if (!Value(std::string(name.data(), nameSize), type, data.substr(0, dataSize)))
                return false;
        }
        out_ += "\r\n";
        return true;
    }

    // UTF-8 → the file's encoding; false when CP932 cannot hold it.
    bool Text(std::string_view utf8, std::string& out) {
        if (utf8_) {
            out.assign(utf8);
            return true;
        }
        if (acp::TryEncode(utf8, out))
            return true;
        return Bad("\"" + std::string(utf8) + "\" cannot be written in CP932; export as UTF-8");
    }

    static std::string Escape(std::string_view s) {
        std::string out;
        for (char c : s) {
            if (c == '\\' || c == '"')
                out.push_back('\\');
            out.push_back(c);
        }
        return out;
    }

    void Hex(const char* prefix, std::string_view bytes, std::size_t lead) {
        std::string line = prefix;
        std::size_t col = lead + line.size();
        char b[4];
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(bytes[i]));
            line += b;
            col += 2;
            if (i + 1 < bytes.size()) {
                line += ',';
                ++col;
                if (col > 76) {
                    line += "\\\r\n  ";
                    col = 2;
                }
            }
        }
        out_ += line;
    }

    // Escaping happens on the UTF-8 text, before encoding: a CP932 trail byte may be 0x5C.
    bool Value(const std::string& name, DWORD type, std::string data) {
        std::string head;
        if (name.empty()) {
            head = "@=";
        } else {
            std::string n;
            if (!Text(Escape(name), n))
                return false;
            head = "\"" + n + "\"=";
        }
        out_ += head;
        bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
        if (text && type != REG_MULTI_SZ && !data.empty() && data.back() == '\0')
            data.pop_back();
        if (type == REG_SZ && data.find_first_of("\r\n") == std::string::npos) {
            std::string enc;
            if (!Text(Escape(data), enc))
                return false;
            out_ += "\"" + enc + "\"";
        } else if (type == REG_DWORD && data.size() == 4) {
            char b[16];
            uint32_t v = static_cast<uint8_t>(data[0]) | static_cast<uint8_t>(data[1]) << 8 |
                         static_cast<uint8_t>(data[2]) << 16 |
                         static_cast<uint32_t>(static_cast<uint8_t>(data[3])) << 24;
            std::snprintf(b, sizeof b, "dword:%08x", v);
            out_ += b;
        } else {
            if (text) {
                std::string enc;
                if (!Text(data, enc))
                    return false;
                data = enc;
                if (type != REG_MULTI_SZ)
                    data.push_back('\0');
            }
            char prefix[24];
            if (type == REG_BINARY)
                std::snprintf(prefix, sizeof prefix, "hex:");
            else
                std::snprintf(prefix, sizeof prefix, "hex(%x):", type);
            Hex(prefix, data, head.size());
        }
        out_ += "\r\n";
        return true;
    }

    bool utf8_;
    std::string out_, error_, line_;
};

// Checks the whole text and packs its changes; false with why in *error.
bool CheckRegText(std::string_view text, OpLog& ops, std::string* error) {
    LineSource::Encoding enc = LineSource::Encoding::Utf8;
    if (text.substr(0, 2) == "\xFF\xFE") {
        // A file Windows exported: UTF-16LE behind its byte-order mark.
        text.remove_prefix(2);
        enc = LineSource::Encoding::Utf16Le;
    } else if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    } else if (!IsValidUtf8(text)) {
        // Parsed as UTF-8: in CP932 a 0x5C trail byte (表, ソ) would pass for an escape.
        enc = LineSource::Encoding::Cp932;
    }
    LineSource lines(text, enc);
    std::string why;
    if (!Parser(lines, enc != LineSource::Encoding::Cp932).Run(ops, why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool ApplyAll(const OpLog& ops, std::string* error) {
    return ops.ForEach([&](const Op& op) {
        LSTATUS rc = Apply(op);
        if (rc == ERROR_SUCCESS)
            return true;
        if (error)
            *error = "line " + std::to_string(op.line) + ": registry error " + std::to_string(rc);
        return false;
    });
}

} // namespace

bool ImportRegText(std::string_view text, std::string* error) {
    OpLog ops;
    return CheckRegText(text, ops, error) && ApplyAll(ops, error);
}

bool ImportRegFile(const std::string& path, std::string* error) {
    OpLog ops;
    {
        std::string text;
        if (!ReadFile(path, text)) {
            if (error)
                *error = "cannot read " + path;
            return false;
        }
        if (!CheckRegText(text, ops, error))
            return false;
    } // the text goes before the registry is written
    return ApplyAll(ops, error);
}

bool ExportRegText(std::string_view keyPath, RegFileEncoding encoding, std::string& out,
                   std::string* error) {
    auto split = SplitRoot(keyPath);
    if (!split) {
        if (error)
            *error = "unknown registry root in " + std::string(keyPath);
        return false;
    }
    RegKey key = RegKey::Open(split->first->key, split->second, KEY_READ);
    if (!key.ok()) {
        if (error)
            *error = "no such key: " + std::string(keyPath);
        return false;
    }
    std::string full = split->first->name;
    if (!split->second.empty())
        full += "\\" + split->second;
    Writer w(encoding);
    w.out() = "REGEDIT4\r\n\r\n";
    // The key path is written as the caller named it; names below keep their stored case.
    if (!w.Tree(key.get(), full)) {
        if (error)
            *error = w.error();
        return false;
    }
    out = std::move(w.out());
    return true;
}

bool ExportRegFile(const std::string& path, std::string_view keyPath, RegFileEncoding encoding,
                   std::string* error) {
    std::string text;
    if (!ExportRegText(keyPath, encoding, text, error))
        return false;
    return WriteFileAtomic(path, text, error);
}

} // namespace platform
