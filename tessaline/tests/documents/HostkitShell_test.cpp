// The main program's calls into the host library bind by name and reach the library: the PNG
// thumbnail goes behind a saved model with the library's trailer and comes back out of it.
#include "documents/HostkitShell.h"
#include "shell/HostkitImports.h"

#include <kx3d/kx3d.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>

#include <QFile>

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
