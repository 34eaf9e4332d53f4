/*
 * Reads a part model's extension blocks into one attribute record and keeps the latest record for
 * repeated queries. ReadPartAttributes opens the file's blocks, fetches each through ReadBlock,
 * and fills the texts from block 321 or, without it, from the file's title and comment. It then
 * composes the combined texts 16 to 20 and stores the result with the file's stamp. The engine's
 * block calls carry no handle, so the open, the reads and the close belong together under one
 * lock.
 */
#include "part_attributes.h"

#include "corelink/catalogue_values.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>
#include <tlos/paths.h>

#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace corelink {

namespace {

// Lowest byte first: 41 01 00 00 in hex is 0x141, or 321. The casts to uint8_t stop bytes from
// 0x80 up being sign-extended. The caller must make sure that four bytes are there.
uint32_t ReadU32(const std::string& b, std::size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

double ReadDouble(const std::string& b, std::size_t at) {
    double d = 0;
    // Copied bytewise because the offset in the string need not be aligned for a double.
    std::memcpy(&d, b.data() + at, sizeof d);
    return d;
}

// The zero-ended text of a fixed field, cut to 31 bytes.
std::string FieldText(const std::string& b, std::size_t at, std::size_t width) {
    const std::size_t end = std::min(b.size(), at + width);
    std::string raw = at < end ? b.substr(at, end - at) : std::string();
    // Without a zero byte find returns npos and the limit of 31 applies. The cut counts code page
    // bytes, so callers decode afterwards.
    raw = raw.substr(0, std::min(raw.find('\0'), std::size_t(31)));
    return raw;
}

// A block at the part (index 0) or, failing that, at the file level (index -1).
bool ReadBlock(int32_t number, std::string& out, bool partFirst) {
    for (int32_t index : {0, -1}) {
        // Without partFirst the part level is skipped and just the file level is asked. An error
        // or an empty block at one level moves on to the next.
        if (index == 0 && !partFirst)
            continue;
        int32_t size = 0;
        if (Kxi_GetExtendBlockEx(index, number, &size) != 0 || size <= 0)
            continue;
        std::vector<char> buf(static_cast<std::size_t>(size));
        if (Kxi_GetExtendBlockDataEx(index, number, buf.data()) != 0)
            continue;
        out.assign(buf.data(), buf.size());
        return true;
    }
    return false;
}

std::string TrimBlanksRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    // A trailing full-width blank counts as a blank too.
    while (s.size() >= 3 && s.compare(s.size() - 3, 3, "　") == 0) {
        // The full-width blank takes three bytes in UTF-8. Removing it may uncover ordinary
        // blanks, which go next, so mixed runs are trimmed completely.
        s.resize(s.size() - 3);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.pop_back();
    }
    return s;
}

} // namespace

bool ParsePartsInfoBlock(const std::string& block, std::array<std::string, 21>& texts) {
    if (block.size() < 8 || ReadU32(block, 0) != 1)
        return false;
    // The claimed size is capped at the real one, so no text is read beyond the block.
    const std::size_t total = std::min<std::size_t>(ReadU32(block, 4), block.size());
    std::size_t at = 8;
    for (int i = 1; i <= 15; ++i) {
        if (at + 4 > total)
            break;
        const uint32_t len = ReadU32(block, at);
        at += 4;
        // at is at most total here, so the subtraction cannot wrap. With total 20 and at 12, a
        // length of 8 still fits and 9 ends the reading; the texts read so far stay and the result
        // is true.
        if (len > total - at)
            break;
        // Texts in the model file are in the system code page.
        texts[std::size_t(i)] = acp::DecodeToNul(block.data() + at, len);
        at += len;
    }
    return true;
}

void SplitComment(const std::string& comment, std::array<std::string, 21>& texts) {
    // Characters are counted as the system code page counts them: a double-byte one is one.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < comment.size();) {
        const unsigned char c = static_cast<unsigned char>(comment[i]);
        // The lead byte gives the length of a UTF-8 character: 0xE3 shifted right by 4 is 14, so
        // three bytes. substr shortens a character cut off at the end.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        chars.push_back(comment.substr(i, len));
        i += len;
    }
    // A comment of 120 characters fills texts 12, 13 and 14 with 48, 48 and 16 and leaves 8 for
    // text 15. A short comment sets the remaining texts to empty.
    const std::size_t widths[] = {48, 48, 16, std::string::npos};
    std::size_t at = 0;
    for (int k = 0; k < 4; ++k) {
        std::string piece;
        for (std::size_t n = 0; at < chars.size() && n < widths[k]; ++n)
            piece += chars[at++];
        texts[std::size_t(12 + k)] = TrimBlanksRight(piece);
    }
}

namespace {
std::string FileStamp(const std::string& path) {
    struct stat st {};
    // A file that cannot be queried gets an empty stamp.
    if (stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "/" +
           std::to_string(st.st_size);
}
} // namespace

int PartAttributeReader::ReadPartAttributes(const std::string& path, PARTATTR& record) {
    // Emptied before anything can fail, so the caller never sees values from an earlier part.
    record = PARTATTR();
    std::lock_guard<std::mutex> guard(lock_);
    const std::string stamp = FileStamp(path);
    // The path is compared without regard to case, and the stamp must match as well.
    if (!cachedPath_.empty() && platform::EqualsNoCase(cachedPath_, path) &&
        stamp == cachedStamp_) {
        record = cached_;
        return 1;
    }
    Kxi_SetMessageSwitch(0);
    char name[KX_TEXT_CAPACITY] = {};
    int32_t fileBlocks = 0, partBlocks = 0;
    // A failure here leaves the cached record of the earlier file in place.
    if (Kxi_OpenExtendBlock(path.c_str(), 1, &fileBlocks, name, &partBlocks) < 0)
        return 0;
    record.texts[0] = name;

    std::string block;
    if (ReadBlock(kBlockPartsInfo, block, true)) {
        ParsePartsInfoBlock(block, record.texts);
    } else {
        // Without the block the engine's two header texts serve; no engine session is needed
        // for them, so the caller's scene is left alone.
        char title[KX_TEXT_CAPACITY] = {};
        char comment[1024] = {};
        if (Kxi_GetFileAttribute(path.c_str(), title, comment) >= 0) {
            record.texts[11] = title;
            SplitComment(std::string(comment, strnlen(comment, sizeof comment)), record.texts);
        }
        record.texts[2] = record.texts[12];
    }
    if (ReadBlock(kBlockRawAttributes, block, false)) {
        // Brought to a fixed size so that the offsets below, which end at byte 104, exist even in
        // a short block; missing bytes read as zero.
        block.resize(kRawAttributesSize, '\0');
        record.raw322Int = int32_t(ReadU32(block, 0));
        for (int i = 0; i < 3; ++i)
            record.raw322Doubles[std::size_t(i)] = ReadDouble(block, 8 + 8 * std::size_t(i));
        record.raw322Text1 = acp::Decode(FieldText(block, 32, 32));
        record.raw322Double = ReadDouble(block, 64);
        record.raw322Text2 = acp::Decode(FieldText(block, 72, 32));
    }
    if (ReadBlock(kBlock323, block, false) && block.size() >= 4)
        record.block323 = int32_t(ReadU32(block, 0));
    // No path returns between the successful open and this call, and a new early return would have
    // to close the blocks too.
    Kxi_CloseExtendBlock();

    auto& t = record.texts;
    // Composed before texts 2 and 12 stand in for each other below, so text 16 uses text 2 as
    // read.
    t[16] = t[1].empty() ? t[2] : t[1] + " " + t[2];
    if (t[12].empty())
        t[12] = t[2];
    else if (t[2].empty())
        t[2] = t[12];
    t[17] = PriceText(t[14], t[4]);
    t[18] = SizeText(t[5], t[6], t[7]);
    // The blank goes in when the first half has text: "A" and "B" give "A B", while an empty first
    // half gives "B".
    t[19] = t[8] + (t[8].empty() ? "" : " ") + t[15];
    t[20] = t[3] + (t[3].empty() ? "" : " ") + t[9];
    // Path, stamp and record are replaced together, once the record is complete.
    cachedPath_ = path;
    cachedStamp_ = stamp;
    cached_ = record;
    return 1;
}

} // namespace corelink
