// Hostkit as the main program meets it: the library loaded by its Windows name and bound by
// name against the function types of its header, with the engine in this process.
#pragma once

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline platform::HMODULE HostkitLibrary() {
#ifdef TL_HOSTKIT_UNDER_TEST
    // A function-local static is set on the first call, so the library is loaded once per process
    // and a failed load stays null for later callers too.
    static platform::HMODULE lib = platform::LoadLibrary(TL_HOSTKIT_UNDER_TEST);
#else
    static platform::HMODULE lib = platform::LoadLibrary("Hostkit.dll");
#endif
    return lib;
}

// HK(GetPartsView)(...): the export bound by name, typed by the header.
#define HK(name) (reinterpret_cast<decltype(&::name)>(BindHostkit(#name)))
// HK passes the same name to decltype and to this lookup, so the type and the export cannot drift
// apart. A missing export is recorded as a failure that does not stop the test, and null goes back
// to the caller.
inline void* BindHostkit(const char* name) {
    void* f = HostkitLibrary() ? platform::GetProcAddress(HostkitLibrary(), name) : nullptr;
    if (!f)
        ADD_FAILURE() << "Hostkit lacks " << name << ": " << platform::DynlibLastError();
    return f;
}

inline std::string TempPath(const std::string& name) {
    return platform::JoinPath(platform::TempDir(), name);
}
// Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened gives an
// empty string, the same as an empty file.
inline std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
inline void Spit(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back by
    // the next one. A file already there is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

class HostkitEngine : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without the library or the
        // engine.
        ASSERT_NE(HostkitLibrary(), nullptr) << platform::DynlibLastError();
        ASSERT_EQ(Kxi_Initialize(), 0);
        Kxi_SetUnit(KX_UNIT_MM);
    }
    void TearDown() override { Kxi_Terminate(); }

    static int32_t NamedPart(int32_t parent, const char* name) {
        const int32_t p = Kxi_CreateChildParts(parent);
        Kxi_SetPartsName(p, name);
        return p;
    }
    static int32_t FindByName(const std::string& name) {
        char buf[KX_TEXT_CAPACITY];
        // The next call takes no argument, so the engine itself holds the position of the walk;
        // nothing inside the loop may start another. The first part with the name wins, and -1
        // both ends the walk and reports that none was found.
        for (int32_t p = Kxi_GetTopPartsIndex(); p != -1; p = Kxi_GetNextPartsIndex())
            if (Kxi_GetPartsName(p, buf) == 0 && name == buf)
                return p;
        return -1;
    }
    // Saves the scene and opens the file again, as a user's save and open do.
    static void SaveAndReload() {
        const std::string path = TempPath("roundtrip.k3d");
        ASSERT_EQ(Kxi_SaveFile(0, path.c_str(), "", 0, 0), 0);
        // Restarting the engine makes sure that what is found afterwards came out of the file and
        // not from the scene in memory. Look parts up by name again after this call.
        Kxi_Terminate();
        ASSERT_EQ(Kxi_Initialize(), 0);
        ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
    }
    static std::vector<uint8_t> Block(int32_t part, int32_t number) {
        int32_t size = 0;
        // The size is asked for first to make the buffer. A missing block and one of size zero
        // both come back as an empty vector.
        if (Kxi_GetPartsExtendBlockEx(part, number, &size) != 0 || size <= 0)
            return {};
        std::vector<uint8_t> b((size_t)size);
        Kxi_GetPartsExtendBlockDataEx(part, number, b.data());
        return b;
    }
    static void SetBlock(int32_t part, int32_t number, const std::vector<uint8_t>& b) {
        ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(part, number, b.data(), (int32_t)b.size()), 0);
    }
};

// Little-endian building of blocks as other programs write them.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& f64(double v) { return raw(&v, 8); }
    Bytes& str(const std::string& s) { return raw(s.data(), s.size()); }
    Bytes& zeros(size_t n) {
        b.insert(b.end(), n, 0);
        return *this;
    }
    // Copies bytes in the host's own order, so the result is little-endian on a little-endian
    // machine. Nothing is padded: u16(1) followed by i32(2) gives the six bytes 01 00 02 00 00 00.
    Bytes& raw(const void* p, size_t n) {
        const auto* c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
};
