// Session, environment and small system services.
#include "engine.h"
#include "kx3d/kx3d.h"
#include "render/settings.h"
#include "tlos/acp.h"
#include "tlos/named_objects.h"
#include "tlos/paths.h"

#include <filesystem>

using namespace kx;

namespace {
// Holds the engine's session-wide services: nested start and stop, the temporary work folder,
// environment values, a single-instance lock, text conversions and the unit. Most of them read or
// write the one Session behind S(); the lock and the font chooser are globals of this file.
// Kxi_Initialize and Kxi_Terminate must be paired, because a counter decides which call really
// resets or clears. Texts enter through InText and leave through PutText.
platform::SingleInstanceLock g_lock;

// Records a result for Kxi_GetLastReturnCode. Calls that return without it, such as Kxi_Terminate,
// leave the recorded code untouched.
int32_t Done(int32_t rc) {
    S().lastReturnCode = rc;
    return rc;
}
} // namespace

// Sessions nest: the first Initialize opens a fresh model, and a library loaded beside the main
// program that calls Initialize and Terminate around its own work leaves the main scene alone.
KXAPI int32_t Kxi_Initialize(void) {
    Session& s = S();
    // The test sees the count before the increment: going from 0 to 1 resets everything below,
    // going from 1 to 2 only counts.
    if (s.initialized++ > 0)
        return Done(KX_OK);
    ResetDocument();
    ResetViewSession();
    render::ResetDrawSettings();
    s.open.reset();
    s.undo.clear();
    s.redo.clear();
    s.partsBuffer = {};
    s.shapeBuffer.reset();
    s.deletedIds.clear();
    s.partsBackup.reset();
    s.shapeBackup.reset();
    s.extEnv[KX_ENV_TEXT_MODE] = 1;
    return Done(KX_OK);
}

KXAPI int32_t Kxi_Terminate(void) {
    Session& s = S();
    // An unmatched call is refused, which keeps the counter from falling below zero.
    if (s.initialized == 0)
        return KX_ERR;
    // Only the outermost call drops the open state and the undo history. The document stays until
    // the next first Kxi_Initialize resets it.
    if (--s.initialized == 0) {
        s.open.reset();
        s.undo.clear();
        s.redo.clear();
    }
    return KX_OK;
}

static std::string WorkFolder() {
    return platform::JoinPath(platform::TempDir(), S().tempWork);
}

KXAPI int32_t Kxi_SetTempWork(const char* name) {
    std::string n = InText(name);
    // The work name is one folder below the temporary folder, never a path out of it.
    if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos ||
        n.find('\\') != std::string::npos)
        return Done(KX_ERR_ARG);
    // Stored before the folder is made, because WorkFolder reads it. It stays set when the
    // creation fails.
    S().tempWork = n;
    std::error_code ec;
    std::filesystem::create_directories(WorkFolder(), ec);
    return Done(ec ? KX_ERR : KX_OK);
}

KXAPI int32_t Kxi_RelaseTempWork(void) {
    // Without a work name there is no folder of the session's own. The recursive delete below must
    // not run on a path built from an empty name.
    if (S().tempWork.empty())
        return KX_OK;
    std::error_code ec;
    std::filesystem::remove_all(WorkFolder(), ec);
    // Forgotten even when the delete failed, so a second call finds nothing to do and returns
    // KX_OK.
    S().tempWork.clear();
    return ec ? KX_ERR : KX_OK;
}

KXAPI int32_t Kxi_GetTempFolder(char* out) {
    // Ends in a slash, so a caller can append a file name directly.
    PutText(out, platform::TempDir() + "/");
    return KX_OK;
}

KXAPI int32_t Kxi_GetSpecialFolder(int32_t csidl, char* out) {
    std::string p = platform::GetSpecialFolderPath(csidl);
    PutText(out, p, 256);
    return p.empty() ? KX_ERR : KX_OK;
}

KXAPI int32_t Kxi_GetShortPathName(const char* longPath, char* out) {
    // Linux has no short names: the path is its own short form.
    PutText(out, InText(longPath));
    return KX_OK;
}

KXAPI int32_t Kxi_SetExtEnv(int32_t item, int32_t value) {
    if (item == KX_ENV_TEXT_MODE)
        return KX_OK; // names always go into caller buffers
    S().extEnv[item] = value;
    return KX_OK;
}

// Gives the value both as the result and through the pointer. An item that was not set reads as 0,
// the same as one set to 0.
KXAPI int32_t Kxi_GetExtEnv(int32_t item, int32_t* value) {
    int32_t v = 0;
    if (item == KX_ENV_TEXT_MODE) {
        v = 1;
    } else if (auto it = S().extEnv.find(item); it != S().extEnv.end()) {
        v = it->second;
    }
    Put(value, v);
    return v;
}

KXAPI int32_t Kxi_GetExtEnvString(int32_t item, char* out) {
    // The only text item is the file the last save could not reference.
    PutText(out, item == KX_ENV_MISSING_FILE ? files::MissingFile() : std::string());
    return KX_OK;
}

// Returns the previous switch, so a caller can put it back afterwards.
KXAPI int32_t Kxi_SetMessageSwitch(int32_t on) {
    int32_t prev = S().messageSwitch;
    S().messageSwitch = on;
    return prev;
}

KXAPI int32_t Kxi_GetLastReturnCode(void) {
    return S().lastReturnCode;
}

KXAPI int32_t Kxi_ClearLastReturnCode(void) {
    S().lastReturnCode = 0;
    return KX_OK;
}

// Repeated calls succeed while this process holds the lock; 1 means it could not be taken.
KXAPI int32_t Kxi_CreateSynchroObject(void) {
    if (g_lock.held())
        return KX_OK;
    std::error_code ec;
    // The lock is named after the running program's file name without its folder: /opt/a/plan
    // gives "kx3d-plan", so equally named programs share one lock. When the link cannot be read,
    // the name falls back to "program".
    std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    return g_lock.Acquire("kx3d-" + (exe.empty() ? std::string("program") : exe)) ? KX_OK : 1;
}

KXAPI int32_t Kxi_ReleaseSynchroObject(void) {
    if (!g_lock.held())
        return KX_ERR;
    g_lock.Release();
    return KX_OK;
}

KXAPI int32_t Kxi_UrlEncode(const char* in, char* out) {
    // Product pages take their queries in the system code page.
    std::string bytes = acp::Encode(InText(in));
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    // Works on encoded bytes, so a character of two bytes can give two escapes. The unsigned type
    // matters: isalnum and the shift below need values of 0 to 255.
    for (unsigned char c : bytes) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            r += (char)c;
        } else {
            r += '%';
            // High half first, then the low half: '/' is 0x2F and becomes %2F.
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    PutText(out, r, 1024);
    return KX_OK;
}

namespace {
// Half-width katakana U+FF61..U+FF9F to their full-width forms.
const char16_t kKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    u"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

// The high bits of the lead byte give the sequence length, and each following byte adds six bits:
// E3 82 AB gives 3, then 0xC2, then 0x30AB (カ).
std::u32string ToU32(const std::string& s) {
    std::u32string r;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t cp;
        int n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            n = 3;
        } else {
            cp = c & 0x07;
            n = 4;
        }
        // The size test stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        r += cp;
        i += n;
    }
    return r;
}

// The reverse of ToU32, choosing the length by the size of the code point: 0x30AC (ガ) becomes E3
// 82 AC.
std::string ToU8(const std::u32string& s) {
    std::string r;
    for (char32_t c : s) {
        if (c < 0x80)
            r += (char)c;
        else if (c < 0x800) {
            r += (char)(0xC0 | (c >> 6));
            r += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r += (char)(0xE0 | (c >> 12));
            r += (char)(0x80 | ((c >> 6) & 0x3F));
            r += (char)(0x80 | (c & 0x3F));
        } else {
            r += (char)(0xF0 | (c >> 18));
            r += (char)(0x80 | ((c >> 12) & 0x3F));
            r += (char)(0x80 | ((c >> 6) & 0x3F));
            r += (char)(0x80 | (c & 0x3F));
        }
    }
    return r;
}
} // namespace

KXAPI int32_t Kxi_ExChangeKana(const char* in, char* out) {
    std::u32string s = ToU32(InText(in)), r;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // Everything outside the half-width block passes through unchanged.
        if (c < 0xFF61 || c > 0xFF9F) {
            r += c;
            continue;
        }
        // The table follows code point order: ｶ is U+FF76, so index 21, which holds カ. A sound
        // mark that joins nothing is converted here by itself.
        char32_t f = kKana[c - 0xFF61];
        char32_t next = i + 1 < s.size() ? s[i + 1] : 0;
        // A following sound mark joins the kana it marks (カ + ﾞ = ガ, ﾊ + ﾟ = パ).
        bool voicable = (f >= U'カ' && f <= U'ト') || (f >= U'ハ' && f <= U'ホ');
        if (next == 0xFF9E && (voicable || f == U'ウ')) {
            // A voiced kana directly follows its plain one in Unicode: カ 30AB, ガ 30AC. ヴ does not
            // stand next to ウ, so it is named outright.
            f = f == U'ウ' ? U'ヴ' : f + 1;
            ++i;
        } else if (next == 0xFF9F && f >= U'ハ' && f <= U'ホ') {
            // The ハ row runs in threes, plain, voiced, half-voiced: ハ 30CF, バ 30D0, パ 30D1.
            f += 2;
            // The mark has been merged into the kana, so it is skipped.
            ++i;
        }
        r += f;
    }
    PutText(out, ToU8(r), 1024);
    return KX_OK;
}

namespace {
KxFontChooser g_fontChooser = nullptr;
}

KXAPI void Kxi_SetFontChooser(KxFontChooser chooser) {
    g_fontChooser = chooser;
}

KXAPI int32_t Kxi_ChooseFont(intptr_t owner, char* fontName, int32_t* bold, int32_t* italic,
                             int32_t* underline, int32_t* strike, int32_t* size) {
    // The chooser gets these pointers as they are, so a missing one is refused here. Without a
    // chooser the answer is 0, the same as when it returns anything but 1.
    if (!g_fontChooser || !fontName || !bold || !italic || !underline || !strike || !size)
        return 0;
    return g_fontChooser(owner, fontName, bold, italic, underline, strike, size) == 1 ? 1 : 0;
}

KXAPI int32_t Kxi_GetGraphicLibrary(void) {
    return 1;
}
KXAPI int32_t Kxi_GetHouseInfo(float* wallThickness, float* wallHeight, float* floorHeight) {
    // The engine keeps no house defaults of its own; the caller's stay in force.
    for (float* p : {wallThickness, wallHeight, floorHeight})
        Put(p, -1);
    return KX_OK;
}

KXAPI int32_t Kxi_GetVRMLOption(int32_t item) {
    return item == 1 ? 0 : KX_ERR_ARG;
}

KXAPI int32_t Kxi_SetUnit(int32_t unit) {
    // Units run from 0 to 4; a refused value leaves the current one in force.
    if (unit < 0 || unit > 4)
        return KX_ERR_ARG;
    S().unit = unit;
    return KX_OK;
}

KXAPI int32_t Kxi_GetUnit(int32_t* unit) {
    Put(unit, S().unit);
    return S().unit;
}
