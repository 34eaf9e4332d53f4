// Colour files (.qwc): a bitmap sample, then "QWC1", the 68-byte colour record and the name
// (u32 length and bytes). A file without a picture starts with the colour data.
#include "files.h"

#include "../engine.h"
#include "binio.h"
#include "kx3d/kx3d_files.h"
#include "tlos/atomic_file.h"

#include <cstring>

using namespace kx;
using namespace kx::files;

// Replaces the colour data behind a picture: the first bmpLength bytes of the existing file are
// read back and written out again ahead of the new record, so whatever followed them is dropped.
// With bmpLength 0 the old file isn't read and the result starts at the tag.
KXAPI int32_t Kxi_SaveColorFile(const char* path, int32_t bmpLength, const KxColorInfo* info,
                                const char* name) {
    if (!path || !info || bmpLength < 0)
        return KX_ERR_ARG;
    std::string p = InText(path), prefix;
    if (bmpLength > 0) {
        std::string old;
        // The picture must be in memory before the write below replaces the same path.
        if (!ReadAll(p, old, size_t(256) << 20) || old.size() < (size_t)bmpLength)
            return KX_ERR_NO_FILE;
        prefix = old.substr(0, (size_t)bmpLength);
    }
    io::Writer w;
    w.out.append(prefix);
    w.Raw("QWC1", 4);
    w.Raw(info, sizeof *info);
    w.Str(name ? InText(name) : std::string());
    return platform::WriteFileAtomic(p, w.out.view()) ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_LoadColorFile(const char* path, int32_t bmpLength, KxColorInfo* info,
                                char* name) {
    if (!path)
        return KX_ERR_ARG;
    std::string data;
    if (!ReadAll(InText(path), data, size_t(256) << 20))
        return KX_ERR_NO_FILE;
    // Candidate offsets in order of preference: the caller's length, the size in the bitmap's own
    // header, then 0 for a file without a picture. The first one holding the tag decides.
    std::vector<size_t> starts;
    if (bmpLength > 0)
        starts.push_back((size_t)bmpLength);
    if (data.size() >= 6 && data[0] == 'B' && data[1] == 'M') {
        uint32_t size;
        std::memcpy(&size, data.data() + 2, 4);
        starts.push_back(size);
    }
    starts.push_back(0);
    for (size_t at : starts) {
        // Testing at > size first keeps the unsigned subtraction from wrapping.
        if (at > data.size() || data.size() - at < 4 || data.compare(at, 4, "QWC1"))
            continue;
        io::Reader r(reinterpret_cast<const uint8_t*>(data.data()) + at + 4, data.size() - at - 4);
        KxColorInfo c;
        r.Raw(&c, sizeof c);
        std::string n = r.Str();
        // A damaged record after a matching tag ends the load; info and name are still untouched
        // here.
        if (r.failed || n.size() > 4096)
            return KX_ERR_DAMAGED;
        if (info)
            *info = c;
        PutText(name, n);
        return KX_OK;
    }
    return KX_ERR_NOT_MODEL;
}
