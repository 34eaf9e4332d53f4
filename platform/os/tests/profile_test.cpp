/*
 * Pins down how INI files are read and changed, down to single bytes. Reads run a table of calls
 * in the Windows buffer style against one fixture, then hold the std::string calls and IniFileView
 * against the same data. Writes start from a new copy of a second fixture for each case and
 * compare the whole file afterwards. The files hold CP932 while the strings passed to the calls
 * are UTF-8, so fixtures and expected files go through Cp. The last test has two processes write
 * one file together.
 */
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Turns the UTF-8 literals of this source into the bytes a file holds. The characters ソ and 表 both
// end in the byte 0x5C, the backslash, in CP932, so code that took bytes for characters would trip
// over them.
std::string Cp(std::string_view utf8) {
    return acp::Encode(utf8);
}

// Returns the file undecoded, so line ends, blanks and the encoding all count in a comparison.
std::string Bytes(const std::string& path) {
    std::string s;
    ReadFile(path, s);
    return s;
}

// Holds repeated names on purpose: "Name" and "name" in one section, and a second section that
// differs from the first only in case. Lookups ignore case and take the first match, while the
// lists show every occurrence.
const char* kReadFixture = "; comment line\r\n"
                           "orphan=before any section\r\n"
                           "[General]\r\n"
                           "  Name  =  Value with spaces  \r\n"
                           "Quoted=\"  padded  \"\r\n"
                           "Single='x'\r\n"
                           "Mismatch=\"abc'\r\n"
                           "Empty=\r\n"
                           "Number= -42xyz\r\n"
                           "Hex=0x10\r\n"
                           "Neg= -0x1Fz\r\n"
                           "bare line\r\n"
                           ";Name=commented\r\n"
                           "name=second occurrence\r\n"
                           "[ spaced section ]\r\n"
                           "k=v\n" // a bare LF line end reads too
                           "[general]\r\n"
                           "Name=duplicate section\r\n"
                           "[表示]\r\n"
                           "ソ=表\r\n";

TEST(Profile, ReadRules) {
    ASSERT_TRUE(WriteFileAtomic("r.ini", Cp(kReadFixture)));
    // Selects the function a row goes through; Names ignores the section, key and default, and
    // Section ignores the key and default.
    enum Call { Str, Names, Section };
    struct Case {
        Call call;
        const char* section;
        const char* key;
        const char* def;
        // The buffer's capacity in bytes, terminators included. The text is UTF-8 here, so 表 needs
        // 4 bytes: three for the character and one for the terminator. A capacity of 3 therefore
        // gives an empty string.
        uint32_t size;
        std::string expect; // the bytes at the start of the buffer
        // The bytes written without the last terminator. "Value with spaces" gives 17, and the
        // list "orphan" gives 7, because the terminator that ends the entry counts. A value that
        // is cut gives the capacity minus 1 (6 gives 5), a cut list the capacity minus 2 (12 gives
        // 10), since two terminators close it.
        uint32_t result;
    } cases[] = {
        {Str, "general", "NAME", "d", 64, std::string("Value with spaces\0", 18), 17},
        {Str, "General", "Quoted", "d", 64, std::string("  padded  \0", 11), 10},
        {Str, "General", "Single", "d", 64, std::string("x\0", 2), 1},
        {Str, "General", "Mismatch", "d", 64, std::string("\"abc'\0", 6), 5},
        {Str, "General", "Empty", "d", 64, std::string("\0", 1), 0}, // present, so no default
        {Str, "General", "bare line", "d", 64, std::string("d\0", 2), 1},
        {Str, "General", "missing", "def  ", 64, std::string("def\0", 4), 3},
        {Str, "General", "missing", nullptr, 64, std::string("\0", 1), 0},
        {Str, "General", "missing", "'q'", 64, std::string("q\0", 2), 1},
        {Str, "spaced section", "K", "d", 64, std::string("v\0", 2), 1},
        // Names are trimmed on the caller's side too; the lines before the first header are the
        // section ""; a ";" line is a key like any other to a lookup, but no list shows it.
        {Str, " general\t", "  NAME ", "d", 64, std::string("Value with spaces\0", 18), 17},
        {Str, "", "orphan", "d", 64, std::string("before any section\0", 19), 18},
        {Str, "  ", nullptr, "d", 64, std::string("orphan\0\0", 8), 7},
        {Str, "General", ";name", "d", 64, std::string("commented\0", 10), 9},
        {Str, "", "; comment line", "d", 64, std::string("d\0", 2), 1}, // no "=": no value
        {Str, "表示", "ソ", "d", 64, std::string("表\0", 4), 3},
        {Str, "General", "Name", "d", 6, std::string("Value\0", 6), 5}, // cut
        {Str, "表示", "ソ", "d", 3, std::string("\0", 1), 0},           // no half character
        {Str, "General", "Name", "d", 0, std::string(), 0},
        {Str, "General", nullptr, "d", 64,
         std::string("Name\0Quoted\0Single\0Mismatch\0Empty\0Number\0Hex\0Neg\0name\0\0", 55),
         54},
        {Str, "General", nullptr, "d", 12, std::string("Name\0Quote\0\0", 12), 10},
        {Str, "Nowhere", nullptr, "d", 64, std::string("d\0", 2), 1},
        {Str, nullptr, nullptr, "d", 64,
         std::string("General\0spaced section\0general\0表示\0\0", 39), 38},
        {Names, nullptr, nullptr, nullptr, 10, std::string("General\0\0\0", 10), 8},
        {Names, nullptr, nullptr, nullptr, 1, std::string("\0", 1), 0},
        {Section, "spaced section", nullptr, nullptr, 64, std::string("k=v\0\0", 5), 4},
        {Section, "表示", nullptr, nullptr, 64, std::string("ソ=表\0\0", 9), 8},
        {Section, "Nowhere", nullptr, nullptr, 64, std::string("\0\0", 2), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + " / " +
                     (c.key ? c.key : "(null)") + " / " + std::to_string(c.size));
        // Longer than the largest capacity in the table (64) and filled with a marker, so the byte
        // just past the capacity can be read and shows whether a call wrote too far. With capacity
        // 0 that is the very first byte.
        std::string buf(80, '\x55');
        uint32_t r = 0;
        switch (c.call) {
        case Str:
            r = GetPrivateProfileString(c.section, c.key, c.def, buf.data(), c.size, "r.ini");
            break;
        case Names:
            r = GetPrivateProfileSectionNames(buf.data(), c.size, "r.ini");
            break;
        case Section:
            r = GetPrivateProfileSection(c.section, buf.data(), c.size, "r.ini");
            break;
        }
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(buf.substr(0, c.expect.size()), c.expect);
        EXPECT_EQ(buf[c.size], '\x55'); // nothing past the capacity
    }

    // Reading stops at the first character that is not part of the number, so " -42xyz" gives -42.
    // A 0x prefix switches to hexadecimal, also after a minus sign: -0x1F is -31.
    EXPECT_EQ(GetPrivateProfileInt("General", "Number", 7, "r.ini"), -42);
    EXPECT_EQ(GetPrivateProfileInt("General", "Hex", 7, "r.ini"), 16);
    EXPECT_EQ(GetPrivateProfileInt("General", "Neg", 7, "r.ini"), -31);
    // A value that is present but has no digits is 0, not the default.
    EXPECT_EQ(GetPrivateProfileInt("General", "Mismatch", 7, "r.ini"), 0);
    // An empty value does give the default here, unlike the string lookup, which returns the empty
    // text.
    EXPECT_EQ(GetPrivateProfileInt("General", "Empty", 7, "r.ini"), 7);
    EXPECT_EQ(GetPrivateProfileInt("General", "missing", 7, "r.ini"), 7);
    EXPECT_EQ(IniGetString("missing.ini", "General", "Name", "dflt"), "dflt");
    // A capacity in the std::string calls counts CP932 bytes, as an ANSI buffer would.
    EXPECT_EQ(IniGetString("r.ini", "表示", "ソ", "", 3), "表");
    // In CP932 the character takes two bytes, so with the terminator 3 is the smallest capacity
    // that returns it. The buffer calls above need 4 for the same text.
    EXPECT_EQ(IniGetString("r.ini", "表示", "ソ", "", 2), "");
    EXPECT_EQ(IniKeyNames("r.ini", "spaced section"), std::vector<std::string>{"k"});

    // A view of the file answers every lookup as the calls that read it afresh do, and keeps
    // answering so after the file changed.
    const IniFileView view("r.ini");
    const IniFileView none("missing.ini");
    const auto same = [&](const char* section, const char* key, const char* def, uint32_t size) {
        SCOPED_TRACE(std::string(section) + " / " + key + " / " + std::to_string(size));
        // A null default in the table becomes an empty string, since a std::string cannot be made
        // from a null pointer.
        EXPECT_EQ(view.GetString(section, key, def ? def : "", size),
                  IniGetString("r.ini", section, key, def ? def : "", size));
        EXPECT_EQ(view.GetInt(section, key, 7), IniGetInt("r.ini", section, key, 7));
        // A view of a file that does not exist can be made and answers with the default.
        EXPECT_EQ(none.GetString(section, key, "dflt"), "dflt");
    };
    for (const Case& c : cases)
        if (c.call == Str && c.section && c.key)
            same(c.section, c.key, c.def, c.size);
    for (const char* key : {"Number", "Hex", "Neg", "Mismatch", "Empty"})
        same("General", key, "", 0);
    // The view was made before this write, so it must go on giving the old values, while the call
    // that reads the file again gets the new one.
    ASSERT_TRUE(WriteFileAtomic("r.ini", Cp("[General]\r\nName=changed\r\nHex=3\r\n")));
    EXPECT_EQ(view.GetString("General", "Name"), "Value with spaces");
    EXPECT_EQ(view.GetInt("General", "Hex"), 16);
    EXPECT_EQ(IniGetString("r.ini", "General", "Name"), "changed");
}

TEST(Profile, WriteRules) {
    // "[A]" and "[a]" are the same section to the calls: a key is replaced in the first, but
    // deleting the section removes both. The blank line after "other=1" shows where a new key
    // goes, namely after the last line with text and before the blank one.
    const std::string fixture = Cp("; head\r\n"
                                   "[A]\r\n"
                                   "  Key = old \r\n"
                                   "other=1\r\n"
                                   "\r\n"
                                   "[B]\r\n"
                                   "x=1\r\n"
                                   "[a]\r\n"
                                   "dup=1\r\n");
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and each names w.ini itself.
        bool (*op)();
        bool ok;
        // The whole file expected afterwards. In the cases that fail or find nothing to delete it
        // equals the fixture, so a refused write must leave the file as it was.
        std::string expect; // UTF-8
    } cases[] = {
        {"replace keeps the file's name case",
         [] { return WritePrivateProfileString("a", "KEY", "new", "w.ini"); }, true,
         "; head\r\n[A]\r\nKey=new\r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"names are matched trimmed",
         [] { return WritePrivateProfileString(" a ", "\tKEY ", "new", "w.ini"); }, true,
         "; head\r\n[A]\r\nKey=new\r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"the value is written without its surrounding blanks, quotes kept",
         [] { return WritePrivateProfileString("A", "key", " \t new  value \t ", "w.ini") &&
                     WritePrivateProfileString("B", "q", "  \" padded \"  ", "w.ini") &&
                     WritePrivateProfileString("B", "blank", "   ", "w.ini"); },
         true,
         "; head\r\n[A]\r\nKey=new  value\r\nother=1\r\n\r\n[B]\r\nx=1\r\nq=\" padded \"\r\n"
         "blank=\r\n[a]\r\ndup=1\r\n"},
        {"a key of the section \"\" goes before the first header",
         [] { return WritePrivateProfileString("", " top ", "1", "w.ini"); }, true,
         "; head\r\ntop=1\r\n[A]\r\n  Key = old \r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"deleting the section \"\" removes the lines before the first header",
         [] { return WritePrivateProfileString("", nullptr, nullptr, "w.ini"); }, true,
         "[A]\r\n  Key = old \r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"new key after the section's last line",
         [] { return WritePrivateProfileString("A", "third", "3", "w.ini"); }, true,
         "; head\r\n[A]\r\n  Key = old "
         "\r\nother=1\r\nthird=3\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"new section at the end",
         [] { return WritePrivateProfileString("C", "k", "表 ソ", "w.ini"); }, true,
         "; head\r\n[A]\r\n  Key = old \r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"
         "[C]\r\nk=表 ソ\r\n"},
        {"null value deletes the key",
         [] { return WritePrivateProfileString("A", "key", nullptr, "w.ini"); }, true,
         "; head\r\n[A]\r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"null key deletes every section of the name",
         [] { return WritePrivateProfileString("a", nullptr, nullptr, "w.ini"); }, true,
         "; head\r\n[B]\r\nx=1\r\n"},
        {"deleting what is missing changes nothing",
         [] { return WritePrivateProfileString("Z", "k", nullptr, "w.ini"); }, true,
         "; head\r\n[A]\r\n  Key = old \r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"a section body is replaced in place",
         [] {
             // The lines are written as given, even "q", which has no "=". The blank line that
             // separates the section from the next one stays.
             return IniWriteSection("w.ini", "A", {"p=1", "q"});
         },
         true, "; head\r\n[A]\r\np=1\r\nq\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"text CP932 cannot hold fails",
         [] { return WritePrivateProfileString("A", "k", "\xF0\x9F\x98\x80", "w.ini"); }, false,
         "; head\r\n[A]\r\n  Key = old \r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
        {"a null section fails",
         [] { return WritePrivateProfileString(nullptr, "k", "v", "w.ini"); }, false,
         "; head\r\n[A]\r\n  Key = old \r\nother=1\r\n\r\n[B]\r\nx=1\r\n[a]\r\ndup=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing the fixture again for each case keeps one case's change out of the next.
        ASSERT_TRUE(WriteFileAtomic("w.ini", fixture));
        EXPECT_EQ(c.op(), c.ok);
        // Comparing all bytes also proves that lines the call did not concern keep their odd
        // spacing, such as "  Key = old ".
        EXPECT_EQ(Bytes("w.ini"), Cp(c.expect));
    }

    struct stat st {};
    // Deleting from a file that does not exist succeeds, as there is nothing left to remove.
    EXPECT_TRUE(IniDeleteKey("new.ini", "S", "k"));
    EXPECT_NE(stat("new.ini", &st), 0); // nothing to change: no file
    EXPECT_TRUE(IniWriteString("new.ini", "S", "k", "v"));
    EXPECT_EQ(Bytes("new.ini"), "[S]\r\nk=v\r\n");
    // Missing folders are not made for the caller; the write fails.
    EXPECT_FALSE(IniWriteString("no/such/dir/x.ini", "S", "k", "v"));
}

// Two programs writing one file at once lose none of each other's keys, and each sees the
// other's writes at once.
TEST(Profile, TwoProcessesShareOneFile) {
    constexpr int kKeys = 40;
    // The file exists with turn 0 before the fork, so both children start from the same state and
    // the second has a value to watch.
    ASSERT_TRUE(IniWriteString("shared.ini", "Hand", "turn", "0"));
    pid_t kids[2];
    for (int p = 0; p < 2; ++p) {
        kids[p] = fork();
        ASSERT_GE(kids[p], 0);
        if (kids[p] == 0) {
            // A failed expectation in a child would not reach the parent's test result, so the
            // child gathers its results here and reports them as its exit code.
            bool ok = true;
            for (int i = 0; i < kKeys; ++i)
                ok &= IniWriteString("shared.ini", "Keys",
                                     "p" + std::to_string(p) + "_" + std::to_string(i),
                                     std::to_string(i));
            // Hand-off: the second waits for the first's answer.
            if (p == 0)
                ok &= IniWriteString("shared.ini", "Hand", "turn", "1");
            if (p == 1) {
                // Waits up to about 10 seconds (2000 times 5 ms) for the first child, which sets
                // the turn after writing all its keys.
                for (int spin = 0; spin < 2000 && IniGetInt("shared.ini", "Hand", "turn") != 1;
                     ++spin)
                    usleep(5000);
                // Checked again because the loop also ends when its tries run out.
                ok &= IniGetInt("shared.ini", "Hand", "turn") == 1;
                ok &= IniWriteString("shared.ini", "Hand", "turn", "2");
            }
            // Leaves at once, so that the child does not go on into the parent's part of the test
            // or run the remaining tests a second time.
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t k : kids) {
        int status = 0;
        // Both children must have ended before the keys are counted below.
        ASSERT_EQ(waitpid(k, &status, 0), k);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Each write changes a file that the other child is changing too. If one child put back a copy
    // read before the other's write, keys would be lost and the count would fall below 80.
    EXPECT_EQ(IniKeyNames("shared.ini", "Keys").size(), 2u * kKeys);
    // The 2 is written after the second child's wait for the 1, so it is the last value whichever
    // child runs faster.
    EXPECT_EQ(IniGetInt("shared.ini", "Hand", "turn"), 2);
}

} // namespace
