/*
 * Stores and fetches single items of a compound document, on disk or in memory, through
 * mdStorageFile. An item is a stream in its own storage below "VidiviWizard" and consists of a
 * four byte little-endian length followed by the data. The readers share Walk and the writers
 * share Fill, so both carriers have the same layout.
 */
#include "dlgkit/zrd_reader.h"

#include "dlgkit/mdStorageFile.h"

#include <cstring>

namespace dlgkit {

namespace {
bool Walk(mdStorageFile& f, const char* storage, const char* stream, std::string& out) {
    // A create argument of 0 makes these calls pure openings; each step looks in the storage
    // opened by the one before.
    if (!f.OpenOrCreateSubStorage("VidiviWizard", 0) || !f.OpenOrCreateSubStorage(storage, 0) ||
        !f.OpenOrCreateStream(stream, 0))
        return false;
    uint8_t len[4];
    if (f.ReadStream(len, 4) != 4)
        return false;
    // The bytes 5, 1, 0, 0 give 5 + 256 = 261. Widening to uint32_t before the shift keeps a high
    // last byte out of the sign bit of int.
    const uint32_t n = uint32_t(len[0]) | uint32_t(len[1]) << 8 | uint32_t(len[2]) << 16 |
                       uint32_t(len[3]) << 24;
    // The length is checked against what the stream holds before anything is allocated.
    const int64_t size = f.StreamSize();
    // In a stream of 10 bytes n may be at most 6. The comparison is done in 64 bits, so a length
    // near 4 GB does not turn negative and slip through.
    if (size < 4 || int64_t(n) > size - 4)
        return false;
    out.resize(n);
    // With n at 0 the read returns 0 as well, so an empty item counts as success.
    return f.ReadStream(out.data(), n) == n;
}

bool Put(mdStorageFile& f, const char* storage, const char* stream, const std::string& data) {
    if (!f.CreateSubStorage(storage) || !f.CreateStream(stream))
        return false;
    const uint32_t n = uint32_t(data.size());
    const uint8_t len[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    // Empty data is stored as the length 0 alone, which Walk reads back as an empty item.
    const bool ok = f.WriteStream(len, 4) && (data.empty() || f.WriteStream(data.data(), n));
    f.ReleaseStream();
    // Goes back to "VidiviWizard", so the next Put creates its storage beside this one and not
    // inside it.
    f.PopStorage();
    return ok;
}

bool Fill(mdStorageFile& f, const std::string& comment, const std::string& bitmap) {
    if (!f.CreateSubStorage("VidiviWizard"))
        return false;
    bool ok = Put(f, "FILECOMMENT", "FileComment.1", comment);
    // Without a bitmap the storage is left out altogether, and reading that item then fails
    // instead of giving an empty result.
    if (ok && !bitmap.empty())
        ok = Put(f, "THUMBNAIL", "Thumbnail.1", bitmap);
    f.PopStorage();
    return ok;
}
} // namespace

bool ReadZrdItem(const std::string& path, const char* storage, const char* stream,
                 std::string& out) {
    out.clear();
    mdStorageFile f;
    f.Init();
    // Needed before opening, since mdStorageFile refuses to open an existing document without the
    // flag.
    f.SetReadOnly(1);
    if (!f.OpenOrCreateDocFile(path, 0))
        return false;
    const bool ok = Walk(f, storage, stream, out);
    f.Close();
    // Walk may have resized or partly filled out before failing; the caller gets an empty string
    // instead.
    if (!ok)
        out.clear();
    return ok;
}

bool ReadZrdItemFromMemory(const std::vector<uint8_t>& block, const char* storage,
                           const char* stream, std::string& out) {
    out.clear();
    mdStorageFile f;
    f.Init();
    f.SetReadOnly(1);
    if (!f.OpenOnMemory(block))
        return false;
    const bool ok = Walk(f, storage, stream, out);
    f.Close();
    if (!ok)
        out.clear();
    return ok;
}

bool WriteZrd(const std::string& path, const std::string& comment, const std::string& bitmap) {
    mdStorageFile f;
    f.Init();
    if (!f.CreateDocFile(path))
        return false;
    const bool ok = Fill(f, comment, bitmap);
    f.Close();
    return ok;
}

bool WriteZrdToMemory(std::vector<uint8_t>& block, const std::string& comment,
                      const std::string& bitmap) {
    mdStorageFile f;
    f.Init();
    if (!f.CreateOnMemory(block))
        return false;
    const bool ok = Fill(f, comment, bitmap);
    // The finished document reaches block in this call, not during Fill.
    f.Close();
    return ok;
}

} // namespace dlgkit
