// The main program's calls into the host library bind by name and reach the library: the PNG
// thumbnail goes behind a saved model with the library's trailer and comes back out of it.
#include "documents/HostkitShell.h"
#include "documents/qw_main_docs.h"
#include "shell/HostkitImports.h"

#include <kx3d/kx3d.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TEST(HostkitShell, TheThumbnailGoesBehindTheModelWithTheLibrarysTrailer) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    const QString model = QString::fromStdString(platform::JoinPath(platform::TempDir(), "m.k3d"));
    const QString png = QString::fromStdString(platform::JoinPath(platform::TempDir(), "t.png"));
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(model).constData(), "", 0, 0), 0);
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG-thumb", 10);
    f.close();

    EXPECT_EQ(tessaline::Hostkit::HKIT_SetPNGThumbImage(model, png), 1);
    auto extract = HOSTKIT_FN(HKIT_GetPNGThumbImage);
    ASSERT_NE(extract, nullptr);
    const std::string out = platform::JoinPath(platform::TempDir(), "imgthumbtemp.png");
    int32_t tag = -1;
    ASSERT_EQ(extract(QFile::encodeName(model).constData(), out.c_str(), &tag), 1);
    EXPECT_EQ(tag, 0);
    QFile back(QString::fromStdString(out));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("\x89PNG-thumb", 10));
    EXPECT_EQ(Kxi_LoadFile(-1, QFile::encodeName(model).constData(), nullptr, 0, nullptr), 0);
    Kxi_Terminate();
}

// The mail command's call reaches the mail program through the host library and the mail
// library, with every piece of the message (the mail program stood in for by a script).
TEST(HostkitShell, MailWithTheModelReachesTheMailProgram) {
    namespace fs = std::filesystem;
    const std::string dir = platform::JoinPath(platform::TempDir(), "mailbin");
    fs::create_directories(dir);
    const std::string record = platform::JoinPath(platform::TempDir(), "mailed.txt");
    {
        std::ofstream script(dir + "/xdg-email");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
               << "'\n";
    }
    fs::permissions(dir + "/xdg-email", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);

    QString attachment = QString::fromStdString(platform::JoinPath(platform::TempDir(), "家.k3d"));
    QString subject = QStringLiteral("図面"), body = QStringLiteral("添付します"),
            address = QStringLiteral("kimura@example.jp"), name = QStringLiteral("木村");
    EXPECT_TRUE(tessaline::QW_MAIN::SendMailWithFile(0, attachment, subject, body, address, name));
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "--utf8\n--subject\n図面\n--body\n添付します\n--attach\n" +
                             attachment.toStdString() + "\nmailto:kimura@example.jp\n");
}

// The product pages' two conversions come back as the engine makes them: the query in the
// system code page's percent form, half-width kana made full-width; the text itself where the
// engine has no room for the answer.
TEST(HostkitShell, TheProductPageTextsAreTheEnginesConversions) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    struct Case {
        QString (*convert)(const QString&);
        QString in, out;
    };
    const QString longText(400, QChar(u'椅'));
    const Case cases[] = {
        {tessaline::QW_MAIN::UrlEncodeByEngine, QStringLiteral("椅子 a/b"),
         QStringLiteral("%88%D6%8Eq%20a%2Fb")},
        {tessaline::QW_MAIN::UrlEncodeByEngine, QStringLiteral("sofa"), QStringLiteral("sofa")},
        {tessaline::QW_MAIN::ExchangeKana, QStringLiteral("ｶﾞｲﾄﾞﾌﾞｯｸ ﾊﾟﾝ abc"),
         QStringLiteral("ガイドブック パン abc")},
        {tessaline::QW_MAIN::ExchangeKana, QStringLiteral("椅子"), QStringLiteral("椅子")},
        {tessaline::QW_MAIN::UrlEncodeByEngine, longText, longText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.convert(c.in), c.out) << c.in.toStdString();
    Kxi_Terminate();
}
