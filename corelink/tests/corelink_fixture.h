// Corelink as the main program meets it: the library loaded by its Windows name and bound by
// name against the function types of its header, over a library tree that each test builds.
#pragma once

#include <corelink/Corelink.h>

#include <kx3d/kx3d.h>
#include <tlos/acp.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utime.h>
#include <vector>

// Loads the library once per process and looks exports up by name, so tests call it through the
// header's types alone. Each CorelinkTest starts with a data folder in the sandbox and a registry
// value naming it. Tests put part files there with AddPart, whose bytes come from a short engine
// session in PartModel, then call Init and read results through Hits. TearDown ends the library's
// session, while the loaded module stays for the next test.
inline platform::HMODULE CorelinkLibrary() {
    static platform::HMODULE lib = platform::LoadLibrary("Corelink.dll");
    return lib;
}

// VD(FindDB)(...): the export bound by name, typed by the header.
#define VD(name) (reinterpret_cast<decltype(&::VD_##name)>(BindCorelink("VD_" #name)))
// Looks the name up afresh at each use. A missing export is recorded as a test failure with the
// loader's error, and null comes back.
inline void* BindCorelink(const char* name) {
    void* f = CorelinkLibrary() ? platform::GetProcAddress(CorelinkLibrary(), name) : nullptr;
    if (!f)
        ADD_FAILURE() << "Corelink lacks " << name << ": " << platform::DynlibLastError();
    return f;
}

// The folder is made first because ofstream creates no directories. The temporary stream closes at
// the end of its statement, so the file can be read at once.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    platform::MakeDirs(platform::DirPart(path));
    std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
inline void SetTime(const std::string& path, std::time_t t) {
    utimbuf b{t, t};
    utime(path.c_str(), &b);
}

// Block 321 of fifteen texts (system code page), version 1.
inline std::string PartsInfoBlock(const std::array<std::string, 15>& texts, uint32_t version = 1) {
    std::string body;
    for (const auto& t : texts) {
        const std::string cp = acp::Encode(t);
        // The length counts encoded bytes plus the closing NUL, so an empty text has length 1 and
        // takes 5 bytes.
        const uint32_t n = uint32_t(cp.size() + 1);
        body.append(reinterpret_cast<const char*>(&n), 4);
        body += cp;
        body += '\0';
    }
    std::string b;
    // The 8 covers the version and this total itself: fifteen empty texts give 75 + 8 = 83.
    const uint32_t total = uint32_t(body.size() + 8);
    b.append(reinterpret_cast<const char*>(&version), 4);
    b.append(reinterpret_cast<const char*>(&total), 4);
    return b + body;
}

// A part model file whose top part carries block 321 with the texts.
inline std::string PartModel(const std::array<std::string, 15>& texts) {
    static std::string scratch;
    EXPECT_EQ(Kxi_Initialize(), 0);
    const int32_t part = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(part, "part");
    const std::string block = PartsInfoBlock(texts);
    Kxi_SetPartsExtendBlockDataEx(part, 321, block.data(), int32_t(block.size()));
    // Every call saves over this one name, so the model is handed back as bytes for the caller to
    // place.
    const std::string path = platform::JoinPath(platform::TempDir(), "model.k3d");
    EXPECT_EQ(Kxi_SaveFile(part, path.c_str(), "", 0, 0), 0);
    Kxi_Terminate();
    return ReadFile(path);
}

// Texts 1..15 of block 321 by name.
struct PartTexts {
    std::string series, name, colour, features, material, style, maker, productName, number,
        price, remarks;
    // The index is the text number less one: features, text 8, goes to t[7]. Texts 4 to 7 have no
    // field and stay empty.
    std::array<std::string, 15> Block() const {
        std::array<std::string, 15> t;
        t[0] = series;
        t[1] = name;
        t[2] = colour;
        t[7] = features;
        t[8] = material;
        t[9] = style;
        t[10] = maker;
        t[11] = productName;
        t[12] = number;
        t[13] = price;
        t[14] = remarks;
        return t;
    }
};

class CorelinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CorelinkLibrary(), nullptr) << platform::DynlibLastError();
        data = platform::JoinPath(tltest::SandboxDir(), "data");
        platform::MakeDirs(data + "/PARTS");
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                               data);
        database = data + "/PARTS/index.mdb";
    }
    void TearDown() override { VD(Terminate)(); }

    // Left for the test to call, so that parts can be added before the library opens the database
    // path.
    void Init() { VD(Init)("258", database.c_str(), 0); }

    // The path is relative to the data folder. The time is set after the write, which would
    // otherwise replace it; 0 keeps the time of writing.
    void AddPart(const std::string& rel, const PartTexts& t, std::time_t when = 0) {
        const std::string path = data + "/" + rel;
        WriteFile(path, PartModel(t.Block()));
        if (when)
            SetTime(path, when);
    }

    // Folder and name are joined without a separator, so the folder text must end in its own.
    // Fresh zeroed buffers each round keep one hit's text out of the next.
    std::vector<std::string> Hits(int count, int list) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            char name[512] = {}, folder[512] = {};
            VD(GetAt)(i, nullptr, name, folder, list);
            out.push_back(std::string(folder) + name);
        }
        return out;
    }

    std::string data, database;
};
