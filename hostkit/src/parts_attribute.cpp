/*
 * Reads the attributes of engine parts into PartsAttributeBlock objects, gives access to them as
 * text or typed values, and writes changes back. ReadBlock gathers one part's entry list, binary
 * record and model attribute; Collect walks a part tree and links the results into a list. The
 * getters and setters take an id whose upper 16 bits choose the source and whose lower 16 bits
 * choose the item. Setters change the block in memory, and the engine sees the change when
 * UpdatePartsAttributeBlock is called. The caller owns what it receives and releases a list
 * through its head.
 */
#include "attribute_block.h"
#include "binders.h"
#include "files.h"

#include <hostkit/Hostkit.h>
#include <tlos/acp.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

using hostkit::kEntryBlock;
using hostkit::kRecordBlock;
using hostkit::kRecordSize;

namespace {

constexpr int32_t kCountId = -1;
// Upper half of an id that addresses the binary record. Field 2 of the record is therefore 322 *
// 65536 + 2 = 21102594.
constexpr int32_t kRecordSource = 322;

// Offset and length count bytes in the system code page, not characters and not UTF-8 bytes. The
// four slices follow one another without gaps and end at byte 256.
struct Slice {
    int32_t index;
    size_t offset, length;
};
// The model attribute's fixed fields, by attribute index: name, item number, price, remarks.
constexpr Slice kSlices[] = {{1, 0, 48}, {13, 48, 48}, {14, 96, 16}, {15, 112, 144}};

std::string Trim(const std::string& s) {
    // White space at both ends, the ideographic space included.
    size_t b = 0, e = s.size();
    // Answers how many bytes of white space lie directly after or before `at`: 1, 3 for the
    // ideographic space, which takes three bytes in UTF-8, or 0. strchr also matches its own
    // terminator, so the extra test of the byte keeps a zero byte from counting as a space.
    auto space = [&](size_t at, bool forward) -> size_t {
        const std::string_view v(s);
        if (forward) {
            if (at < e && std::strchr(" \t\r\n\v\f", v[at]) && v[at])
                return 1;
            if (at + 3 <= e && v.substr(at, 3) == "\u3000")
                return 3;
        } else {
            if (at > b && std::strchr(" \t\r\n\v\f", v[at - 1]) && v[at - 1])
                return 1;
            if (at >= b + 3 && v.substr(at - 3, 3) == "\u3000")
                return 3;
        }
        return 0;
    };
    // The front is trimmed first and the second loop stops at the new `b`. Text made of blanks
    // alone ends with b equal to e and gives an empty string.
    while (size_t n = space(b, true))
        b += n;
    while (size_t n = space(e, false))
        e -= n;
    return s.substr(b, e - b);
}

std::string NulText(const char* p, size_t cap) {
    return std::string(p, ::strnlen(p, cap));
}

// Decides which parts are merged in a collected list. The binary record is not compared, so parts
// that differ there alone still count as the same.
bool SameContent(const PartsAttributeBlock& a, const PartsAttributeBlock& b) {
    return a.entries == b.entries && a.maker == b.maker && a.attribute == b.attribute;
}

// Reads one part; null when the engine is missing, the part is not there, or only count targets
// are wanted and this part is none.
PartsAttributeBlock* ReadBlock(int32_t part, bool countTargetsOnly) {
    IKX3DInterface& e = IKX3DInterface::GetInstance();
    if (!e.IsLoaded() || e.Kxi_CheckPartsIndex(part) < 0)
        return nullptr;
    // Held by a unique_ptr until the end, so an early return or an exception frees the half-filled
    // block.
    auto block = std::make_unique<PartsAttributeBlock>();
    int32_t countTarget = 0;
    bool hasAttribute = false;
    const int32_t model = e.Kxi_GetPartsModelIndex(part);
    // A part without a model or without an attribute still yields a block; its attribute and maker
    // texts are then empty.
    if (model >= 0) {
        const int32_t attr = e.Kxi_GetModelAttributeIndex(model);
        if (attr >= 0) {
            std::vector<char> text(4096, 0), maker(4096, 0);
            int32_t sw = 0;
            if (e.Kxi_GetAttribute(attr, text.data(), &sw) >= 0) {
                block->attribute = NulText(text.data(), text.size());
                countTarget = sw;
                hasAttribute = true;
            }
            if (e.Kxi_GetMakerAttribute(attr, maker.data()) >= 0)
                block->maker = NulText(maker.data(), maker.size());
        }
    }
    // A part whose attribute could not be read is treated as no count target.
    if (countTargetsOnly && (!hasAttribute || countTarget == 0))
        return nullptr;

    int32_t size = 0;
    // The entry block starts with an 8-byte header: version at 0, total size including the header
    // at 4. Smaller blocks hold no entries.
    if (e.Kxi_GetPartsExtendBlockEx(part, kEntryBlock, &size) >= 0 && size >= 8) {
        std::vector<uint8_t> b((size_t)size, 0);
        if (e.Kxi_GetPartsExtendBlockDataEx(part, kEntryBlock, b.data()) >= 0) {
            auto i32 = [&](size_t at) {
                int32_t v;
                std::memcpy(&v, b.data() + at, 4);
                return v;
            };
            block->entriesVersion = i32(0);
            // The header's size may claim more than the engine gave: read only what is there.
            const size_t end = std::min<size_t>(b.size(), (size_t)std::max(i32(4), 8));
            size_t pos = 8;
            while (block->entries.size() < hostkit::kMaxEntries && pos + 4 <= end) {
                const int32_t n = i32(pos);
                // The negative test has to come first, because a negative length cast to size_t
                // would be huge. The loop condition guarantees pos + 4 <= end, so the subtraction
                // cannot wrap.
                if (n < 0 || (size_t)n > end - pos - 4)
                    break; // an entry that does not fit ends the list
                const char* text = reinterpret_cast<const char*>(b.data() + pos + 4);
                // The stored length counts the closing zero byte, and strnlen drops it: "abc" is
                // stored with length 4 and takes 8 bytes with its length field.
                block->entries.emplace_back(text, ::strnlen(text, (size_t)n));
                pos += (size_t)n + 4;
            }
        }
    } else if (size > 0 && size < 8) {
        block->entriesVersion = 0;
    }
    size = 0;
    if (e.Kxi_GetPartsExtendBlockEx(part, kRecordBlock, &size) >= 0 &&
        (size_t)size >= kRecordSize) {
        // A record longer than kRecordSize is kept whole, so the bytes after the known fields
        // survive a read and a write back.
        std::vector<uint8_t> r((size_t)size, 0);
        if (e.Kxi_GetPartsExtendBlockDataEx(part, kRecordBlock, r.data()) >= 0)
            block->record = std::move(r);
    }
    block->part = part;
    return block.release();
}

// Adds the part and then its children, depth first, so a parent comes before its children. Bit 1
// of `options` takes count targets alone, bit 2 merges parts of equal content.
void Collect(int32_t part, int32_t options, PartsAttributeBlock*& head, PartsAttributeBlock*& tail) {
    IKX3DInterface& e = IKX3DInterface::GetInstance();
    if (!e.IsLoaded() || e.Kxi_CheckPartsIndex(part) < 0)
        return;
    if (PartsAttributeBlock* b = ReadBlock(part, (options & 1) != 0)) {
        PartsAttributeBlock* same = nullptr;
        if (options & 2)
            for (PartsAttributeBlock* q = head; q; q = q->next)
                if (SameContent(*q, *b)) {
                    same = q;
                    break;
                }
        if (same) {
            // The first block found stands for the later ones: its part index and record are kept
            // and the duplicate is dropped after being counted.
            ++same->occurrences;
            delete b;
        } else if (!head) {
            head = tail = b;
        } else {
            tail->next = b;
            // The back link also marks a block as not being the head, which
            // ReleasePartsAttributBlock relies on.
            b->previous = tail;
            tail = b;
        }
    }
    // Children are visited even if the part itself was filtered out or merged.
    const int32_t n = e.Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i)
        if (const int32_t c = e.Kxi_GetChildPartsIndex(part, i); c >= 0)
            Collect(c, options, head, tail);
}

// Gives a field of the binary record as text: an integer at 0, doubles at 8, 16, 24, 64 and 104,
// and 32-byte texts at 32 and 72. Without a record, or for a field outside 1 to 8, the text is
// empty.
std::string FieldText(const PartsAttributeBlock& b, int32_t field) {
    if (b.record.size() < kRecordSize || field < 1 || field > 8)
        return {};
    const uint8_t* r = b.record.data();
    char out[128] = {};
    auto dbl = [&](size_t at) {
        double v;
        std::memcpy(&v, r + at, 8);
        // "%f" writes six decimals, so 1.5 becomes "1.500000".
        std::snprintf(out, sizeof out, "%f", v);
    };
    switch (field) {
    case 1: {
        int32_t v;
        std::memcpy(&v, r, 4);
        std::snprintf(out, sizeof out, "%d", v);
        break;
    }
    case 2:
        dbl(8);
        break;
    case 3:
        dbl(16);
        break;
    case 4:
        dbl(24);
        break;
    case 6:
        dbl(64);
        break;
    case 8:
        dbl(104);
        break;
    case 5:
    case 7: {
        const char* s = reinterpret_cast<const char*>(r + (field == 5 ? 32 : 72));
        // A text may fill its 32 bytes without a terminator, so the length search is bounded.
        return Trim(hostkit::FromBlockText(std::string_view(s, ::strnlen(s, 32))));
    }
    }
    return Trim(out);
}

// Looks in the part's own entries first and falls back to the model attribute when that gives
// nothing, blanks included. Bit 1 of `options` skips the entries and bit 2 skips the fallback.
// Indexes count from 1.
std::string EntryText(const PartsAttributeBlock& b, int32_t index, int32_t options) {
    std::string result;
    if (!(options & 1) && index >= 1 && (size_t)index <= b.entries.size())
        result = Trim(hostkit::FromBlockText(b.entries[(size_t)index - 1]));
    if (!(options & 2) && result.empty()) {
        // Index 11 is the maker text, which the engine keeps apart from the attribute text, so it
        // has no slice.
        if (index == 11)
            return Trim(b.maker);
        for (const Slice& s : kSlices)
            if (s.index == index) {
                // The fields are byte positions of the system code page.
                const std::string ansi = hostkit::ToBlockText(b.attribute);
                // A short attribute may end before the field begins. With 60 bytes, index 13
                // starts at 48 and gets the remaining 12, while index 14 starts at 96 and is
                // empty.
                if (ansi.size() <= s.offset)
                    return {};
                return Trim(hostkit::FromBlockText(ansi.substr(s.offset, s.length)));
            }
    }
    return result;
}

// The shift is done unsigned, so id -1 gives 0xFFFF and not -1.
int32_t Source(int32_t id) {
    return (int32_t)((uint32_t)id >> 16);
}

// Conversions the way a variant changes type.
bool ToInt(const HKIT_Value& v, int32_t& out) {
    switch (v.type) {
    case HKIT_Value::Type::Int:
    case HKIT_Value::Type::Bool:
    case HKIT_Value::Type::Error:
        out = v.i;
        return true;
    case HKIT_Value::Type::Double:
    case HKIT_Value::Type::Date:
        // Checked before the cast, because converting a double outside the int range is undefined.
        // NaN and infinities are refused as well.
        if (!std::isfinite(v.d) || std::fabs(v.d) > 2147483647.0)
            return false;
        // 2.5 becomes 2 and 3.5 becomes 4.
        out = (int32_t)std::nearbyint(v.d); // halves to the even neighbour
        return true;
    case HKIT_Value::Type::Text: {
        char* end = nullptr;
        const double d = std::strtod(v.text.c_str(), &end);
        // The whole text must be a number apart from blanks around it: "12 " is accepted, "12 mm"
        // and an empty text are refused.
        if (end == v.text.c_str() || Trim(end) != "" || !std::isfinite(d) ||
            std::fabs(d) > 2147483647.0)
            return false;
        out = (int32_t)std::nearbyint(d);
        return true;
    }
    case HKIT_Value::Type::Empty:
        out = 0;
        return true;
    }
    return false;
}
bool ToDouble(const HKIT_Value& v, double& out) {
    switch (v.type) {
    case HKIT_Value::Type::Int:
    case HKIT_Value::Type::Bool:
    case HKIT_Value::Type::Error:
        out = v.i;
        return true;
    case HKIT_Value::Type::Double:
    case HKIT_Value::Type::Date:
        out = v.d;
        return true;
    case HKIT_Value::Type::Text: {
        char* end = nullptr;
        // `out` is written even when the answer is false: "12 mm" leaves 12 in it. The caller has
        // to reset it after a failure.
        out = std::strtod(v.text.c_str(), &end);
        return end != v.text.c_str() && Trim(end).empty();
    }
    case HKIT_Value::Type::Empty:
        out = 0;
        return true;
    }
    return false;
}
bool ToText(const HKIT_Value& v, std::string& out) {
    char buf[64];
    switch (v.type) {
    case HKIT_Value::Type::Text:
        out = v.text;
        return true;
    case HKIT_Value::Type::Empty:
        out.clear();
        return true;
    case HKIT_Value::Type::Int:
        out = std::to_string(v.i);
        return true;
    case HKIT_Value::Type::Bool:
        out = v.i ? "True" : "False";
        return true;
    case HKIT_Value::Type::Double:
    case HKIT_Value::Type::Date:
        // Fifteen digits keep the binary rounding out of sight, so 0.1 gives "0.1". A date is
        // written as its plain number.
        std::snprintf(buf, sizeof buf, "%.15g", v.d);
        out = buf;
        return true;
    case HKIT_Value::Type::Error:
        return false;
    }
    return false;
}

// Turns an exception into `failure`, whose type follows the function's result; callers returning a
// block pointer therefore cast nullptr to that type.
template <class Fn> auto Guard(Fn fn, decltype(fn()) failure) {
    try {
        return fn();
    } catch (...) {
        return failure;
    }
}

} // namespace

namespace hostkit {
// Writes the layout that ReadBlock parses, so the two must change together.
std::vector<uint8_t> BuildEntryBlock(const std::vector<std::string>& texts) {
    size_t size = 8;
    for (const std::string& t : texts)
        size += t.size() + 5;
    std::vector<uint8_t> b;
    b.reserve(size);
    auto i32 = [&](int32_t v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        b.insert(b.end(), p, p + 4);
    };
    i32(1);
    i32((int32_t)size);
    for (const std::string& t : texts) {
        i32((int32_t)t.size() + 1);
        b.insert(b.end(), t.begin(), t.end());
        b.push_back(0);
    }
    return b;
}
} // namespace hostkit

// Reads a single part without the count-target filter. The block stands alone and is released like
// a list of one.
PartsAttributeBlock* GetPartsAttributeBlock(int32_t part, int32_t, int32_t) {
    return Guard([&] { return ReadBlock(part, false); }, (PartsAttributeBlock*)nullptr);
}

PartsAttributeBlock* CollectPartsAttributeBlocks(int32_t root, int32_t options, int32_t* count,
                                                 int32_t) {
    return Guard(
        [&] {
            PartsAttributeBlock *head = nullptr, *tail = nullptr;
            Collect(root, options, head, tail);
            // Counts the blocks in the list; merged parts are not added, they show in
            // `occurrences`.
            if (count)
                *count = GetPartsAttributeBlockNum(head);
            return head;
        },
        (PartsAttributeBlock*)nullptr);
}

PartsAttributeBlock* GetNextPartsAttributeBlock(PartsAttributeBlock* block) {
    return block ? block->next : nullptr;
}

// Counts from the given block to the end, so a block in the middle gives the rest of the list.
int32_t GetPartsAttributeBlockNum(PartsAttributeBlock* block) {
    int32_t n = 0;
    for (; block; block = block->next)
        ++n;
    return n;
}

int32_t ReleasePartsAttributBlock(PartsAttributeBlock* block) {
    // A block with a predecessor is refused and nothing is freed, since releasing from the middle
    // would leave the previous block pointing at deleted memory.
    if (!block || block->previous)
        return 0;
    while (block) {
        PartsAttributeBlock* next = block->next;
        delete block;
        block = next;
    }
    return 1;
}

int32_t GetPartsAttributeEx(PartsAttributeBlock* block, int32_t id, int32_t options, int32_t,
                            std::string* text) {
    if (!block || !text)
        return 0;
    return Guard(
        [&] {
            const int32_t source = Source(id);
            // The count is given for the full id -1 alone. Other ids with upper half 0xFFFF end in
            // the last branch and give an empty text, whereas GetPartsAttributeVarEx gives the
            // count for them too.
            if (id == kCountId)
                *text = std::to_string(block->occurrences);
            else if (source == 0 || source == kEntryBlock)
                *text = EntryText(*block, id & 0xFFFF, options);
            else if (source == kRecordSource)
                *text = FieldText(*block, id & 0xFFFF);
            else
                text->clear();
            return 1;
        },
        0);
}

int32_t GetPartsAttribute(PartsAttributeBlock* block, int32_t id, std::string* text) {
    return GetPartsAttributeEx(block, id, 0, 0, text);
}

// The type already in `value` is also an input: for some record fields it decides the form of the
// result. If the part has no record, or the field or source is unknown, `value` stays as it came
// and the answer is still 1.
int32_t GetPartsAttributeVarEx(PartsAttributeBlock* block, int32_t id, int32_t options, int32_t,
                               HKIT_Value* value) {
    if (!block || !value)
        return 0;
    return Guard(
        [&] {
            const int32_t source = Source(id);
            if (source == 0xFFFF) {
                *value = HKIT_Value{HKIT_Value::Type::Int, block->occurrences, 0, {}};
            } else if (source == 0 || source == kEntryBlock) {
                *value = HKIT_Value{HKIT_Value::Type::Text, 0, 0,
                                    EntryText(*block, id & 0xFFFF, options)};
            } else if (source == kRecordSource && block->record.size() >= kRecordSize) {
                const int32_t f = id & 0xFFFF;
                const uint8_t* r = block->record.data();
                if (f == 1) {
                    int32_t v;
                    std::memcpy(&v, r, 4);
                    // A caller asking for Bool gets -1 for true, as variants do; Error keeps the
                    // raw number. Other types are replaced by an Int.
                    if (value->type == HKIT_Value::Type::Bool)
                        value->i = v ? -1 : 0;
                    else if (value->type == HKIT_Value::Type::Error)
                        value->i = v;
                    else
                        *value = HKIT_Value{HKIT_Value::Type::Int, v, 0, {}};
                } else if (f == 2 || f == 3 || f == 4 || f == 6 || f == 8) {
                    // Byte offset by field number; the zeros belong to numbers that the condition
                    // above keeps out.
                    static const size_t at[9] = {0, 0, 8, 16, 24, 0, 64, 0, 104};
                    double v;
                    std::memcpy(&v, r + at[f], 8);
                    if (value->type == HKIT_Value::Type::Date)
                        value->d = v;
                    else
                        *value = HKIT_Value{HKIT_Value::Type::Double, 0, v, {}};
                } else if (f == 5 || f == 7) {
                    // Unlike FieldText, this text is not trimmed.
                    const char* s = reinterpret_cast<const char*>(r + (f == 5 ? 32 : 72));
                    *value = HKIT_Value{HKIT_Value::Type::Text, 0, 0,
                                        hostkit::FromBlockText({s, ::strnlen(s, 32)})};
                }
            }
            return 1;
        },
        0);
}

int32_t GetPartsAttributeVar(PartsAttributeBlock* block, int32_t id, HKIT_Value* value) {
    return GetPartsAttributeVarEx(block, id, 0, 0, value);
}

// Changes the block in memory; UpdatePartsAttributeBlock carries it to the engine. The occurrence
// count cannot be set and answers 0.
int32_t SetPartsAttributeVar(PartsAttributeBlock* block, int32_t id, const HKIT_Value* in) {
    if (!block || !in)
        return 0;
    return Guard(
        [&] {
            const HKIT_Value v = *in;
            const int32_t source = Source(id);
            const int32_t index = id & 0xFFFF;
            if (source == 0xFFFF)
                return 0;
            if (source == 0 || source == kEntryBlock) {
                // Existing entries can be replaced but not added: index 0 and indexes past the end
                // are refused.
                if (index == 0 || (size_t)index > block->entries.size())
                    return 0;
                std::string text;
                if (!ToText(v, text))
                    return 1; // a value without a text form leaves the entry as it was
                block->entries[(size_t)index - 1] = hostkit::ToBlockText(text);
                return 1;
            }
            if (source != kRecordSource)
                return 1;
            // A part without a record gets a zeroed one, so the fields not set read as 0 or empty.
            if (block->record.empty())
                block->record.assign(kRecordSize, 0);
            uint8_t* r = block->record.data();
            switch (index) {
            case 1: {
                int32_t n = 0;
                // A value that cannot be converted is stored as 0, not refused.
                if (!ToInt(v, n))
                    n = 0;
                std::memcpy(r, &n, 4);
                return 1;
            }
            case 2:
            case 3:
            case 4:
            case 6:
            case 8: {
                static const size_t at[9] = {0, 0, 8, 16, 24, 0, 64, 0, 104};
                double d = 0;
                if (!ToDouble(v, d))
                    d = 0;
                std::memcpy(r + at[index], &d, 8);
                return 1;
            }
            case 5:
            case 7: {
                std::string text;
                if (!ToText(v, text))
                    return 1;
                // Cut to 31 bytes so that the 32-byte field keeps a closing zero.
                const std::string ansi = acp::Truncate(hostkit::ToBlockText(text), 31);
                uint8_t* field = r + (index == 5 ? 32 : 72);
                // The copy brings no terminator, so the old text must be cleared first: "AB"
                // written over "XYZW" would otherwise read "ABZW".
                std::memset(field, 0, 32);
                std::memcpy(field, ansi.data(), ansi.size());
                return 1;
            }
            default:
                return 0;
            }
        },
        0);
}

// A null string inside `text` is written as empty text, which sets a numeric field of the record
// to 0.
int32_t SetPartsAttribute(PartsAttributeBlock* block, int32_t id, const char* const* text) {
    if (!text)
        return 0;
    HKIT_Value v;
    v.type = HKIT_Value::Type::Text;
    if (*text)
        v.text = *text;
    return SetPartsAttributeVar(block, id, &v);
}

// Number 0 writes both blocks, and a block's own number writes that one. For a merged block the
// engine data of the first part alone is changed, because that is the index kept.
int32_t UpdatePartsAttributeBlock(PartsAttributeBlock* block, int32_t number, int32_t) {
    if (!block || block->part < 0)
        return 0;
    return Guard(
        [&] {
            IKX3DInterface& e = IKX3DInterface::GetInstance();
            if (!e.IsLoaded())
                return 0;
            // An empty list or record is skipped, so what the engine holds stays as it is and is
            // not overwritten with nothing.
            if ((number == 0 || number == kEntryBlock) && !block->entries.empty()) {
                const std::vector<uint8_t> b = hostkit::BuildEntryBlock(block->entries);
                e.Kxi_SetPartsExtendBlockDataEx(block->part, kEntryBlock, b.data(),
                                                (int32_t)b.size());
            }
            if ((number == 0 || number == kRecordBlock) && !block->record.empty())
                e.Kxi_SetPartsExtendBlockDataEx(block->part, kRecordBlock, block->record.data(),
                                                (int32_t)block->record.size());
            return 1;
        },
        0);
}
