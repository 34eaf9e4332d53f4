// The help module's web pages: which shortcut each entry opens, what the message panel says, and
// which shortcut addresses reach the opener.
#include "ui/Hlp_Main.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace Hlp = tessaline::Hlp_Main;

namespace {

TEST(HlpMain, EveryEntryHasItsShortcutAndStatusAndTheSeparatorsHaveNone) {
    struct Case {
        int16_t index;
        const char* file;
        const char16_t* status;
    };
    const Case cases[] = {
        {0, "SUPPORT.URL", u"サポート情報ページを開きます"},
        {2, "DATACENTER.URL", u"素材データダウンロードページを開きます"},
        {4, "", u"フォトアルバムのページを開きます"},
        {5, "BUILDER.URL", u"工務店検索のページを開きます"},
        {6, "3DCRHOME.URL", u"Tessaluxのページを開きます"},
        {10, "HOMEPAGE.URL", u"Vardelloのトップページを開きます"},
        {11, "Center.URL", u"データセンターへ接続します"},
        {7, "", nullptr},
        {9, "", nullptr},
        {12, "", nullptr},
        {-1, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Hlp::WebPageFile(c.index), QString::fromLatin1(c.file));
        EXPECT_EQ(Hlp::WebPageStatus(c.index), c.status ? QString::fromUtf16(c.status) : QString());
    }
    // Entries 1 and 3 name their services in the same pattern.
    for (int16_t i : {1, 3}) {
        EXPECT_TRUE(Hlp::WebPageFile(i).endsWith(QLatin1String(".URL")));
        EXPECT_TRUE(Hlp::WebPageStatus(i).endsWith(QStringLiteral("のページを開きます")));
    }
}

TEST(HlpMain, OnlyWebAddressesOfTheShortcutSectionReachTheOpener) {
    QTemporaryDir dir;
    struct Case {
        const char* text;
        const char* address;
    };
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=https://support.example.com/help?id=3\r\n",
         "https://support.example.com/help?id=3"},
        {"[DEFAULT]\nBASEURL=x\n[InternetShortcut]\nURL=http://example.com/\nIconIndex=0\n",
         "http://example.com/"},
        {"[InternetShortcut]\nURL=file:///bin/sh\n", ""},
        {"[InternetShortcut]\nURL=/usr/bin/xterm\n", ""},
        {"[InternetShortcut]\nURL=javascript:alert(1)\n", ""},
        {"[InternetShortcut]\nURL=-x https://example.com\n", ""},
        {"[InternetShortcut]\nURL=https://\n", ""},
        {"[InternetShortcut]\nIconIndex=0\n", ""},
        {"[Other]\nURL=https://example.com/\n", ""},
        {"\x01\x02\xff binary", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = dir.filePath(QStringLiteral("page%1.URL").arg(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
        f.close();
        EXPECT_EQ(Hlp::ShortcutAddress(path), QString::fromLatin1(c.address));
    }
    EXPECT_EQ(Hlp::ShortcutAddress(dir.filePath(QStringLiteral("missing.URL"))), QString());
    EXPECT_EQ(Hlp::ShortcutAddress(dir.path()), QString());
}

// The program folder ships a shortcut with a web address for every page the help menu, the
// toolbar and the data-center item open, so none of them opens nothing.
TEST(HlpMain, TheProgramFolderShipsAWebAddressForEveryPage) {
    for (int16_t i : {0, 1, 2, 3, 5, 6, 10, 11}) {
        SCOPED_TRACE(i);
        const QString address =
            Hlp::ShortcutAddress(QStringLiteral(TL_DATA_DIR) + Hlp::WebPageFile(i));
        EXPECT_TRUE(address.startsWith(QLatin1String("https://"))) << address.toStdString();
        EXPECT_FALSE(Hlp::WebPageName(i).isEmpty());
    }
}

} // namespace
