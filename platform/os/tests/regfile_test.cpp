/*
 * Puts registry text through import and export and compares the result with what the registry
 * calls read back, first inside this process and then through the command-line tool run as a
 * child. Both sides meet in the store that TL_REGISTRY_DIR names, so a test can change that
 * variable to get an empty registry and must put it back to see its own data again. Refused input
 * is checked twice, for the error text and for the absence of anything written. The last two tests
 * deal with key depth: one at the limit through the calls, one far past it with rows inserted by
 * SQL and then read, exported and deleted by the normal code.
 */
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/process.h"
#include "tlos/regfile.h"
#include "tlos/registry.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace platform;

namespace {

const char* kProduct = "Software\\Vardello\\3D Tessalux";

TEST(RegFile, ImportsEveryFormFromCp932Text) {
    // The lines depend on their order: "Gone" is set and then removed, and Old\Deep is created
    // just before its parent is deleted. The sign in 表 matters as well, because its second CP932
    // byte is 0x5C, the backslash, and a parser that unescapes byte by byte would break the path.
    std::string utf8 = "REGEDIT4\r\n"
                       "\r\n"
                       "; machine-wide values\r\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Vardello\\3D Tessalux\\Directories]\r\n"
                       "\"InstallDir\"=\"C:\\\\Program Files\\\\表計算\\\\\"\r\n"
                       "@=\"既定 \\\"quoted\\\"\"\r\n"
                       "\"Logging\"=dword:ffffffff\r\n"
                       "\"Blob\"=hex:00,01,\\\r\n"
                       "  fe,ff\r\n"
                       "\"Path\"=hex(2):25,54,45,4d,50,25,00\r\n"
                       "\"Gone\"=\"x\"\r\n"
                       "\"Gone\"=-\r\n"
                       "[HKCU\\Software\\Old\\Deep]\r\n"
                       "[-HKEY_CURRENT_USER\\Software\\Old]\r\n"
                       "\"ignored\"=\"under a deleted key\"\r\n"
                       "[HKEY_CLASSES_ROOT\\.htm]\r\n"
                       "@=\"htmlfile\"\r\n";
    std::string cp932;
    ASSERT_TRUE(acp::TryEncode(utf8, cp932));
    // Puts a key under Old before the import, so the deletion has to remove stored content as well
    // as the key the file itself has just created.
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "Software\\Old\\Keep", "v", "1") == ERROR_SUCCESS);
    std::string error;
    ASSERT_TRUE(ImportRegText(cp932, &error)) << error;

    std::string dirs = std::string(kProduct) + "\\Directories";
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, dirs, "InstallDir"), "C:\\Program Files\\表計算\\");
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, dirs, ""), "既定 \"quoted\"");
    // ffffffff sets all 32 bits, which comes back as -1 through the signed result.
    EXPECT_EQ(RegGetDword(HKEY_LOCAL_MACHINE, dirs, "Logging"), -1);
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(RegGetBinary(HKEY_LOCAL_MACHINE, dirs, "Blob"), std::string("\x00\x01\xfe\xff", 4));
    RegKey k = RegKey::Open(HKEY_LOCAL_MACHINE, dirs);
    DWORD type = 0, size = 0;
    // A null data pointer asks for type and size alone. The seven bytes are the six of %TEMP% and
    // the terminating NUL, which counts as part of the stored value.
    ASSERT_EQ(RegQueryValueEx(k.get(), "Path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    EXPECT_EQ(size, 7u);
    EXPECT_FALSE(RegValueExists(HKEY_LOCAL_MACHINE, dirs, "Gone"));
    // Also shows that the value line after the deleted key was skipped: storing it would have
    // brought Old back.
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Old"));
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, ".htm", ""), "htmlfile");
}

TEST(RegFile, ExportImportRoundTripInBothEncodings) {
    RegSetString(HKEY_CURRENT_USER, kProduct, "", "default");
    // Quotes in the name and a backslash in the data need escaping on export. ソ and 表 both end in
    // byte 0x5C in CP932, so escaping must go by character and not by byte.
    RegSetString(HKEY_CURRENT_USER, std::string(kProduct) + "\\Environment", "Name \"q\"",
                 "ﾃﾞﾌｫﾙﾄ色 ソ\\表");
    // A line break inside a value has to survive a format that is itself read line by line.
    RegSetString(HKEY_CURRENT_USER, std::string(kProduct) + "\\Environment", "Multi", "a\r\nb");
    RegSetDword(HKEY_CURRENT_USER, std::string(kProduct) + "\\WalkParam", "Heiht", 400);
    RegSetBinary(HKEY_CURRENT_USER, std::string(kProduct) + "\\WalkParam", "Raw",
                 std::string(40, '\x7f'));
    // Copied into a string because the setenv calls below may invalidate the pointer from getenv.
    // The variable must already be set, as a string cannot be built from null.
    const std::string first = std::getenv("TL_REGISTRY_DIR");

    for (RegFileEncoding enc : {RegFileEncoding::Cp932, RegFileEncoding::Utf8}) {
        std::string text, error;
        ASSERT_TRUE(ExportRegText("HKEY_CURRENT_USER\\Software\\Vardello", enc, text, &error))
            << error;
        EXPECT_EQ(text.substr(0, 10), "REGEDIT4\r\n");
        if (enc == RegFileEncoding::Utf8)
            text = "\xEF\xBB\xBF" + text; // a BOM is accepted

        // A separate folder for each encoding means that the import starts with nothing, so
        // whatever the second export shows came from the text. mkdir must succeed, which also
        // proves the folder was not there before.
        std::string other = first + (enc == RegFileEncoding::Utf8 ? "-u" : "-c");
        ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
        setenv("TL_REGISTRY_DIR", other.c_str(), 1);
        ASSERT_TRUE(ImportRegText(text, &error)) << error;
        std::string again;
        ASSERT_TRUE(ExportRegText("HKEY_CURRENT_USER\\Software\\Vardello", enc, again, &error));
        // The export writes no byte-order mark, so the three bytes added above are skipped before
        // comparing.
        EXPECT_EQ(again, text.substr(enc == RegFileEncoding::Utf8 ? 3 : 0));
        // Asks for name "Q" where Name "q" was stored: value names match without regard to case.
        EXPECT_EQ(
            RegGetString(HKEY_CURRENT_USER, std::string(kProduct) + "\\Environment", "name \"Q\""),
            "ﾃﾞﾌｫﾙﾄ色 ソ\\表");
        EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, std::string(kProduct) + "\\Environment", "Multi"),
                  "a\r\nb");
        // Back to the source data, which the next pass exports and the code after the loop adds
        // to.
        setenv("TL_REGISTRY_DIR", first.c_str(), 1);
    }

    // A text CP932 cannot hold makes a CP932 export fail, not write a '?'.
    RegSetString(HKEY_CURRENT_USER, kProduct, "emoji", "\xF0\x9F\x98\x80");
    std::string text, error;
    EXPECT_FALSE(ExportRegText("HKCU\\Software", RegFileEncoding::Cp932, text, &error));
    // The message has to point the user to the encoding that can hold the text.
    EXPECT_NE(error.find("UTF-8"), std::string::npos);
}

// Hex-coded text as Windows exports it (UTF-16LE under the version 5 header) and as REGEDIT4
// holds it (the file's encoding), read back as the stored bytes.
TEST(RegFile, HexTextInEitherEncoding) {
    const std::string v5 = "Windows Registry Editor Version 5.00";
    struct Case {
        std::string header;
        const char* data;
        DWORD type;
        // Built with explicit lengths so that the NULs inside and at the end are compared too. In
        // the second case 68,88 is U+8868 and 3a,79 is U+793A: "ab" and its NUL make 3 bytes, the
        // two characters 6 and the closing NULs 2, together 11. In the third, 3d,d8,00,de is a
        // surrogate pair that becomes one 4-byte character, plus its NUL.
        std::string stored; // UTF-8 as a query hands it out
    } cases[] = {
        {v5, "hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00", REG_EXPAND_SZ,
         std::string("%TEMP%\0", 7)},
        {v5, "hex(7):61,00,62,00,00,00,68,88,3a,79,00,00,00,00", REG_MULTI_SZ,
         std::string("ab\0表示\0\0", 11)},
        {v5, "hex(2):3d,d8,00,de,00,00", REG_EXPAND_SZ, std::string("\xF0\x9F\x98\x80\0", 5)},
        {"REGEDIT4", "hex(2):25,54,45,4d,50,25,00", REG_EXPAND_SZ, std::string("%TEMP%\0", 7)},
        {"REGEDIT4", "hex(7):61,00,62,00,00", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        // A NUL inside shows UTF-16LE under the REGEDIT4 header too.
        {"REGEDIT4", "hex(2):25,00,54,00,\\\r\n  25,00,00,00", REG_EXPAND_SZ,
         std::string("%T%\0", 4)},
        // A REGEDIT4 list is in the file's encoding, whatever NULs it holds.
        {"REGEDIT4", "hex(7):61,00,00,62,00,00", REG_MULTI_SZ, std::string("a\0\0b\0\0", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::string error;
        // The cases write the same value one after another, so each import after the first must
        // also replace the type and data left by the one before.
        ASSERT_TRUE(ImportRegText(c.header + "\r\n[HKEY_CURRENT_USER\\H]\r\n\"v\"=" + c.data +
                                      "\r\n",
                                  &error))
            << error;
        RegKey k = RegKey::Open(HKEY_CURRENT_USER, "H");
        // Size goes in as the room in the buffer and comes out as the number of bytes stored,
        // which then cuts the buffer for the comparison.
        DWORD type = 0, size = 64;
        std::string buf(64, '\0');
        ASSERT_EQ(RegQueryValueEx(k.get(), "v", nullptr, &type,
                                  reinterpret_cast<BYTE*>(buf.data()), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(buf.substr(0, size), c.stored);
    }

    // The file as Windows writes it: UTF-16LE behind its byte-order mark.
    std::string file = "\xFF\xFE";
    // Adding a zero high byte gives valid UTF-16LE only because this text is pure ASCII.
    for (char c : v5 + "\r\n[HKEY_CURRENT_USER\\W]\r\n\"n\"=\"x\"\r\n") {
        file += c;
        file += '\0';
    }
    std::string error;
    ASSERT_TRUE(ImportRegText(file, &error)) << error;
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "W", "n"), "x");
}

// "\\x" `levels` times: a key path that many levels below `head`.
std::string Deep(const std::string& head, std::size_t levels) {
    std::string path = head;
    for (std::size_t i = 0; i < levels; ++i)
        path += "\\x";
    return path;
}

TEST(RegFile, BadFilesChangeNothing) {
    struct Case {
        std::string text;
        const char* where;
    } cases[] = {
        {"[HKEY_CURRENT_USER\\A]\r\n", "REGEDIT4"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n[HKEY_NOWHERE\\B]\r\n", "line 3"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:0g\r\n", "line 3"},
        {"REGEDIT4\r\n\"v\"=\"before any key\"\r\n[HKEY_CURRENT_USER\\A]\r\n", "line 2"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v=\"open\r\n", "line 3"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=dword:123456789\r\n", "line 3"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex(4):01\r\n", "line 3"},
        {"REGEDIT4\r\n[-HKEY_CURRENT_USER]\r\n", "line 2"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A\r\n", "line 2"},
        // A continued hex value needs its next line.
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:01,\\", "line 3"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:01,\\\r\n", "line 3"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:01,\\\r\n\r\n", "line 3"},
        // UTF-16LE text that is not whole is refused, not stored cut.
        {"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\A]\r\n"
         "\"v\"=hex(2):25,00,54\r\n",
         "line 3"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex(2):25,00,00,d8,00,00\r\n", "line 3"},
        // One level deeper than Windows allows (A is the first level).
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n[" + Deep("HKEY_CURRENT_USER\\A", kMaxKeyDepth) +
             "]\r\n",
         "line 3"},
    };
    for (const Case& c : cases) {
        // Cut short because the text with the deep key runs to over a thousand characters.
        SCOPED_TRACE(c.text.substr(0, 200));
        std::string error;
        EXPECT_FALSE(ImportRegText(c.text, &error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        // In many cases the line creating A is valid and comes before the bad one, so this fails
        // if the import writes as it reads and does not undo it.
        EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "A"));
    }
    std::string error;
    EXPECT_FALSE(ImportRegFile("no-such.reg", &error));
}

TEST(RegFile, ToolImportsAndExports) {
    ASSERT_TRUE(WriteFileAtomic("seed.reg", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\T]\r\n"
                                            "\"InstallDir\"=\"/opt/t/\"\r\n"));
    // The list is the whole argument vector, program name included. The file name is relative, so
    // the tool has to run in this process's working directory.
    RunResult r = RunAndWait(TLREGEDIT, {"tlregedit", "import", "seed.reg"});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    // Read here, written by the child: both processes must be using the same store.
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, "Software\\T", "InstallDir"), "/opt/t/");

    r = RunAndWait(TLREGEDIT, {"tlregedit", "export", "out.reg", "HKLM\\Software\\T", "--utf8"});
    EXPECT_EQ(r.exitCode, 0);
    std::string text;
    ASSERT_TRUE(ReadFile("out.reg", text));
    EXPECT_NE(text.find("\"InstallDir\"=\"/opt/t/\""), std::string::npos);

    // Exit code 1 means the command was understood but failed; 2 means the command line itself was
    // wrong.
    EXPECT_EQ(RunAndWait(TLREGEDIT, {"tlregedit", "import", "missing.reg"}).exitCode, 1);
    EXPECT_EQ(RunAndWait(TLREGEDIT, {"tlregedit", "frobnicate", "x"}).exitCode, 2);
    // --help answers; an unknown option or one the command does not take is refused.
    EXPECT_EQ(RunAndWait(TLREGEDIT, {"tlregedit", "--help"}).exitCode, 0);
    // Option names must match in full; a beginning of --utf8 is not taken for it.
    EXPECT_EQ(RunAndWait(TLREGEDIT, {"tlregedit", "export", "o.reg", "HKLM", "--utf"}).exitCode, 2);
    EXPECT_EQ(RunAndWait(TLREGEDIT, {"tlregedit", "import", "--utf8", "seed.reg"}).exitCode, 2);
    // The refused export above must not have created its output file.
    EXPECT_FALSE(platform::FileExists("o.reg"));
}

// Windows keeps keys at most 512 levels deep: a deeper one is refused at every way in, and
// nothing of the call stays.
TEST(RegFile, KeysDeeperThanWindowsAllowsAreRefused) {
    // A is itself one level, so kMaxKeyDepth - 1 levels below it reach the limit exactly.
    // Deep("A", 2), for example, is A\x\x, three levels.
    const std::string deepest = Deep("A", kMaxKeyDepth - 1);
    std::string error;
    ASSERT_TRUE(ImportRegText("REGEDIT4\r\n[HKEY_CURRENT_USER\\" + deepest + "]\r\n\"v\"=\"ok\"\r\n",
                              &error))
        << error;
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, deepest, "v"), "ok");

    HKEY key = 0;
    DWORD disposition = 0;
    // Opening an existing key at the limit must still work, and the disposition tells that it was
    // opened and not made anew.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, deepest.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    HKEY below = 0;
    // The name is a single level, but depth counts from the root and not from the handle it is
    // given with.
    EXPECT_EQ(RegCreateKeyEx(key, "y", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &below, nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, Deep("B", kMaxKeyDepth).c_str(), 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &below, nullptr),
              ERROR_INVALID_PARAMETER);
    // The upper levels of the refused path would have been allowed on their own; none of them may
    // remain.
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "B"));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, deepest + "\\y"));
}

// Keys far deeper than that, made earlier (written straight into the database here), are
// exported by the tool on a small stack and deleted with their whole chain.
TEST(RegFile, DeepKeysMadeEarlierAreExportedAndDeleted) {
    constexpr int kLevels = 2000; // past SQLite's thousand levels of cascading deletes
    // The top keys are made through the normal call, so the database and its tables exist before
    // SQL is run on them. The SQL finds them by their lower-case fold.
    ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "Deep", "top", "t"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "Kept", "top", "k"), ERROR_SUCCESS);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(RegistryUserDatabasePath().c_str(), &db), SQLITE_OK);
    auto exec = [&](const std::string& sql) {
        char* why = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &why), SQLITE_OK)
            << (why ? why : "");
        sqlite3_free(why);
    };
    exec("BEGIN");
    // Below each top key a chain of keys "x", each the child of the one before, and a value at
    // its bottom.
    for (const char* top : {"deep", "kept"}) {
        // Row n gets id base + n and the row before it as parent, except that the first hangs from
        // the top key. With base 10 the ids run from 11 to 2010: 11 has the top key as parent, 12
        // has 11, and so on. The order by n puts parents in before their children.
        exec("INSERT INTO keys(id,parent,name,fold,mtime) "
             "WITH RECURSIVE level(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM level WHERE n < " +
             std::to_string(kLevels) +
             ") SELECT base + n, CASE n WHEN 1 THEN top ELSE base + n - 1 END, 'x', 'x', 1 "
             "FROM level, (SELECT max(id) AS base FROM keys), "
             "(SELECT id AS top FROM keys WHERE parent=1 AND fold='" +
             top + "') ORDER BY n");
        // The highest id is the bottom of the chain just inserted, so this has to run before the
        // next pass adds more keys.
        exec("INSERT INTO vals(key,name,fold,type,data) "
             "SELECT max(id),'bottom','bottom',1,CAST('b' AS BLOB) FROM keys");
    }
    exec("COMMIT");
    sqlite3_close(db);
    // Confirms that the handmade rows form a chain the registry code can follow, before anything
    // is concluded from export or deletion.
    ASSERT_EQ(RegGetString(HKEY_CURRENT_USER, Deep("Deep", kLevels), "bottom"), "b");

    // The shell keeps the tool's stack at 256 KiB, where a walk that recursed could not go on.
    const RunResult r = RunAndWait(
        "/bin/sh", {"sh", "-c", "ulimit -s 256 && exec \"$0\" export out.reg HKCU\\\\Deep --utf8",
                    TLREGEDIT});
    ASSERT_TRUE(r.started);
    // exec put the tool in the shell's place, so running out of stack would show here as the
    // signal that ended it.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0);
    std::string text;
    EXPECT_TRUE(ReadFile("out.reg", text));
    // The full path of the lowest key followed at once by its value: the export reached the end of
    // the chain and kept the path whole.
    EXPECT_NE(text.find("[" + Deep("HKEY_CURRENT_USER\\Deep", kLevels) + "]\r\n\"bottom\"=\"b\""),
              std::string::npos);

    // The whole tree, and everything below a key that stays.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Deep"), ERROR_SUCCESS);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Deep"));
    {
        RegKey k = RegKey::Open(HKEY_CURRENT_USER, "Kept", KEY_ALL_ACCESS);
        ASSERT_TRUE(k.ok());
        // With a null subkey the content of the open key goes and the key itself stays.
        EXPECT_EQ(RegDeleteTree(k.get(), nullptr), ERROR_SUCCESS);
    }
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "Kept"));
    EXPECT_TRUE(RegSubKeyNames(HKEY_CURRENT_USER, "Kept").empty());
    // Looks at the table directly, because rows cut off from their parent cannot be found by any
    // path.
    ASSERT_EQ(sqlite3_open(RegistryUserDatabasePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Counts the chain keys of both trees at once, so it relies on no other key named x being in
    // this database.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM keys WHERE fold='x'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0) << "keys left behind";
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace
