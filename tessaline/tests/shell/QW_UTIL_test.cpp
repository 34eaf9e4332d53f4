#include "shell/QW_FileInfo.h"
#include "shell/QW_UTIL.h"
#include "shell/QW_UTIL_ime.h"
#include "tlos/atomic_file.h"
#include "tltest/qt_print.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tessaline;

namespace {

// What the input method still composes is added to the text, at most 128 bytes of it and up to a
// NUL, and only once: a committed or a dropped composition adds nothing.
TEST(QW_UTIL, AppendImeCompositionAddsWhatIsStillComposed) {
    const QString longComposition(70, QChar(0x690D)); // 140 bytes
    const struct {
        QStringList preedits; // the input method's composing texts, in order
        QString expected;
    } cases[] = {
        {{}, QStringLiteral("観葉")},
        {{QStringLiteral("植物")}, QStringLiteral("観葉植物")},
        {{QStringLiteral("植"), QStringLiteral("植物")}, QStringLiteral("観葉植物")},
        {{QStringLiteral("植物"), QString()}, QStringLiteral("観葉")},
        {{longComposition}, QStringLiteral("観葉") + QString(64, QChar(0x690D))},
        {{QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")}, QStringLiteral("観葉ab")},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        box.show();
        box.activateWindow();
        box.setFocus();
        QW_UTIL::TrackImeComposition(box);
        for (const QString& p : c.preedits) {
            QInputMethodEvent e(p, {});
            QApplication::sendEvent(&box, &e);
        }
        EXPECT_EQ(QW_UTIL::AppendImeComposition(box, QStringLiteral("観葉")), c.expected)
            << c.preedits.join(u'|').toStdString();
        EXPECT_EQ(QW_UTIL::AppendImeComposition(box, QStringLiteral("観葉")), QStringLiteral("観葉"))
            << "taken once";
    }
}

TEST(QW_UTIL, NameParts) {
    struct Case {
        const char *path, *name, *folder, *lowerExt, *ext, *stripped;
    } cases[] = {
        {"/a/b.txt", "b.txt", "/a/", ".txt", ".txt", "b.txt"},
        {"b.txt", "b.txt", "", ".txt", ".txt", "b.txt"},
        {"/a/", "", "/a/", "", "", "a/"},
        {"", "0", "", "", "", ""},
        {"/A.B/C", "C", "/A.B/", ".b/c", "", "C"},
        {"C:\\x\\NAME.KTM", "NAME.KTM", "C:\\x\\", ".ktm", ".KTM", "NAME.KTM"},
        {"C:\\x\\dir\\", "", "C:\\x\\dir\\", "", "", "dir\\"},
        {"/x/noext", "noext", "/x/", "", "", "noext"},
        {"/", "", "/", "", "", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QW_UTIL::StripPath(c.path), c.stripped) << c.path;
        EXPECT_EQ(QW_UTIL::GetFileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(QW_UTIL::GetFolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(QW_UTIL::GetLowerExtension(c.path), c.lowerExt) << c.path;
        EXPECT_EQ(QW_UTIL::GetExtension(c.path), c.ext) << c.path;
    }
    QString folder, name;
    QW_UTIL::SplitPath("/x", folder, name);
    EXPECT_EQ(folder, "/");
    EXPECT_EQ(name, "x");
    EXPECT_EQ(QW_UTIL::RemoveFileSpec("/a/b.k3d"), "/a");
    EXPECT_EQ(QW_UTIL::RemoveFileSpec("/b.k3d"), "/");
    EXPECT_EQ(QW_UTIL::RemoveExtension("/a.b/c.k3d"), "/a.b/c");
    // An extension longer than the 259 characters GetExtension hands back still goes whole.
    const QString longExt = "/x/name." + QString(300, QLatin1Char('e'));
    EXPECT_EQ(QW_UTIL::GetExtension(longExt).size(), 259);
    EXPECT_EQ(QW_UTIL::RemoveExtension(longExt), "/x/name");
    EXPECT_EQ(QW_UTIL::TrimAtNull(QString("ab") + QChar(0) + "c"), "ab");
}

// The device folder's names of labels: blanks, slashes and any other byte as a backslash, "x" and
// two hex digits, the bytes of the label in UTF-8.
TEST(QW_UTIL, DeviceLabelEscapes) {
    const struct {
        const char* name;
        QString label;
    } cases[] = {
        {"PHOTOS", QStringLiteral("PHOTOS")},
        {"My\\x20Disk", QStringLiteral("My Disk")},
        {"A\\x2fB", QStringLiteral("A/B")},
        {"\\xe5\\x86\\x99\\xe7\\x9c\\x9f\\x20\\x31", QStringLiteral("写真 1")},
        {"odd\\xZZ", QStringLiteral("odd\\xZZ")},
        {"end\\x2", QStringLiteral("end\\x2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QW_UTIL::DecodeDeviceLabel(QString::fromUtf8(c.name)), c.label) << c.name;
}

TEST(QW_UTIL, ShortenPathForDisplay) {
    const QString longPath = "/home/user/Documents/models/living/room.k3d"; // 43 characters
    EXPECT_EQ(QW_UTIL::ShortenPathForDisplay("/a/b.k3d", 9), "/a/b.k3d");
    // Exactly the maximum is shortened too: from 1-based position 43 - 30 + 6 = 19 the first
    // separator starts the tail.
    EXPECT_EQ(QW_UTIL::ShortenPathForDisplay(longPath, 30), "/.../models/living/room.k3d");
    EXPECT_EQ(QW_UTIL::ShortenPathForDisplay(longPath, 43), "/.../user/Documents/models/living/room.k3d");
    EXPECT_EQ(QW_UTIL::ShortenPathForDisplay("/x/averyveryverylongfilename.k3d", 20),
              "averyveryverylongfilename.k3d");
}

TEST(QW_UTIL, FileSystemQueries) {
    ASSERT_TRUE(QDir().mkpath("dir"));
    platform::WriteFileAtomic(".hidden", "x");
    EXPECT_TRUE(QW_UTIL::PathExists("dir", true, false));
    EXPECT_FALSE(QW_UTIL::PathExists("dir", false, false));
    EXPECT_TRUE(QW_UTIL::PathExists(".hidden", false, false));
    EXPECT_FALSE(QW_UTIL::PathExists(".hidden", false, true));
    EXPECT_FALSE(QW_UTIL::PathExists("", false, false));
    EXPECT_FALSE(QW_UTIL::CreateFolder("dir"));
    EXPECT_FALSE(QW_UTIL::CreateFolder("missing/child"));
    EXPECT_TRUE(QW_UTIL::CreateFolder("dir/child"));
    EXPECT_EQ(QW_UTIL::GetVolumeLabel("/no/such/root", "CD-ROM"), "CD-ROM");
    // A link is of the kind of what it points at; a dangling one is an entry, as a file.
    ASSERT_TRUE(QFile::link("dir", "dirlink"));
    ASSERT_TRUE(QFile::link(".hidden", "filelink"));
    ASSERT_TRUE(QFile::link("nothing-here", "dangling"));
    struct Case {
        const char* path;
        bool folder, found;
    } links[] = {{"dirlink", true, true},   {"dirlink", false, false}, {"filelink", false, true},
                 {"filelink", true, false}, {"dangling", false, true}, {"dangling", true, false}};
    for (const auto& c : links)
        EXPECT_EQ(QW_UTIL::PathExists(c.path, c.folder, false), c.found) << c.path << " " << c.folder;
}

TEST(QW_UTIL, ReservedDeviceNames) {
    for (const char* n : {"com1", "COM0.TXT", "CON.BAK", "nul", "Lpt9.x", "PRN"})
        EXPECT_TRUE(QW_UTIL::IsReservedDeviceName(n)) << n;
    for (const char* n : {"COM10", "CONSOLE", "NULL", "com", "a.con"})
        EXPECT_FALSE(QW_UTIL::IsReservedDeviceName(n)) << n;
}

TEST(QW_UTIL, UrlEncodeWorkedValues) {
    struct Case {
        QString in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a-b", "a%2Db"},
        {"@Z9", "@Z9"},
        {"a b.~_", "a%20b%2E%7E%5F"},
        {"あ", "%A4%A2"},
        {"ア", "%A5%A2"},
        {QString::fromUtf8("\xE4\xBA\x9C"), "%B0%A1"}, // 亜, Shift_JIS 88 9F
        {QString(QChar(0xFF71)), "%A5%A2"},            // half-width ｱ is widened
        {QString(QChar(0xFF62)), "%8E%A2"},            // half-width corner bracket stays
        {QString(QChar(0xFF66)), "%8E%A6"},            // half-width ｦ is not widened
        {QString(QChar(0xFF76)) + QChar(0xFF9E), "%A5%AC"},                 // ｶﾞ → ガ
        {QString(QChar(0xFF8A)) + QChar(0xFF9F) + QChar(0xFF71), "%A5%D1%A5%A2"}, // ﾊﾟｱ → パア
        {"\r\n", "%0D%0A"},
        {QString(QChar(0xFF61)) + QChar(0xFF64), "%8E%A1%8E%A4"},        // ｡ and ､ stay half-width
        {QString(QChar(0xFF65)), "%A1%A6"},                               // ･ widens to ・
        {QString(QChar(0xFF73)) + QChar(0xFF9E), "%A5%F4"},               // ｳﾞ → ヴ
        {QString(QChar(0xFF9F)), "%A1%AC"},                               // a lone ﾟ widens to ゜
        {QString::fromUtf8("\xE6\xBC\xBE\xE7\x87\xB9\xE7\x86\x99"), "%DF%A1%E0%A1%F4%A6"}, // lead bytes E0, EA
        {QString::fromUtf8("\xED\x95\x9C"), "%3F"},                       // not in the code page
        {QString(QChar(0xE000)), "%F0%40"}, // a user-defined character keeps its own two bytes
    };
    for (const auto& c : cases) EXPECT_EQ(QW_UTIL::UrlEncode(c.in), c.out) << c.out;
}

TEST(QW_FileInfo, KindsByExtension) {
    struct Case {
        const char* path;
        int32_t kind;
    } cases[] = {
        {"", Unrecognised},      {"/a/noext", Unrecognised}, {"/a/x.", Unrecognised},
        {"/a/X.JPG", Jpeg},      {"/a/x.jpeg", Jpeg},        {"/a/x.qwc", ColorFile},
        {"/a/x.dxf", Dxf},       {"/a/x.skp", SketchUp},     {"/a/x.K3D", K3dModel},
        {"/a/x.qwm", QwmModel},  {"/a/x.ktb", Texture},      {"/a/x.ktc", ColorMaterial},
        {"/a.b/noext", Unrecognised},
        // Without the host library a material file cannot be read and counts as no colour.
        {"/a/x.ktm", Material},
    };
    for (const auto& c : cases) EXPECT_EQ(QW_FileInfo::GetFileKind(c.path), c.kind) << c.path;
    EXPECT_EQ(QW_FileInfo::GetKindOfExtension(".JPG"), Unrecognised);
    EXPECT_EQ(QW_FileInfo::GetKindOfExtension(".jpg"), Jpeg);
}

TEST(QW_FileInfo, ExtensionsPredicatesAndAcceptance) {
    EXPECT_EQ(QW_FileInfo::GetExtensionOfKind(Jpeg, true), ".jpg");
    EXPECT_EQ(QW_FileInfo::GetExtensionOfKind(ColorMaterial, false), "ktm");
    EXPECT_EQ(QW_FileInfo::GetExtensionOfKind(SketchUp, true), ".");
    EXPECT_EQ(QW_FileInfo::GetExtensionOfKind(6, false), "");
    EXPECT_TRUE(QW_FileInfo::IsImageKind(Material));
    EXPECT_FALSE(QW_FileInfo::IsImageKind(ColorMaterial));
    EXPECT_FALSE(QW_FileInfo::IsColorKind(Material));
    EXPECT_TRUE(QW_FileInfo::IsModelKind(Dxf));
    EXPECT_FALSE(QW_FileInfo::IsPictureKind(Texture));
    struct Case {
        int32_t kind, target;
        bool accepted;
    } cases[] = {
        {SketchUp, 0, false}, {Dxf, 0, false},   {Texture, 2, true}, {ColorMaterial, 2, false},
        {K3dModel, 4, false}, {K3dModel, 1, true}, {ColorFile, 3, true}, {6, 0, false},
        {Gif, 1, false},      {QwmModel, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QW_FileInfo::IsKindAccepted(c.kind, c.target), c.accepted)
            << c.kind << " " << c.target;
}

} // namespace
