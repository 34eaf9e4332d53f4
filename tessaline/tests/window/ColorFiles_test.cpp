// Tools > "色ファイルの一括作成(&B)...": a colour file for each listed colour, in the folder the
// user chose, that the engine reads back.
#include "RealWindow.h"

#include "documents/MainWindow_docs.h"
#include "shell/MainWindow_menus.h"
#include "ui/PaletteClass.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

TEST(ColorFiles, EachListedColourIsWrittenToTheChosenFolder) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const char* names[] = {"若草", "煉瓦"};
    const float reds[] = {0.25f, 0.75f};
    PaletteClass& list = MainWindow::PaletteModel();
    list.SetCurFileNum(2);
    for (int i = 0; i < 2; ++i) {
        const int32_t colour = Kxi_CreateColor();
        KxColorInfo info{};
        info.diffuse[0] = reds[i];
        info.opacity = 1;
        Kxi_SetColor(colour, &info, names[i]);
        list.SetCurFileName(i, QString::fromUtf8(names[i]));
        list.SetCurFileLength(i, -colour);
    }
    const QString folder = QDir::temp().filePath(QStringLiteral("colour files"));
    QDir(folder).removeRecursively();
    bool cancel = true;
    QString title;
    ui::ScopedCommonDialogResponder chooser([&](const ui::CommonDialogRequest& r) {
        title = r.title;
        ui::CommonDialogReply reply;
        reply.accepted = !cancel;
        reply.paths = {folder};
        return reply;
    });
    MainWindow::MakeColorFileMenu_Click();
    EXPECT_EQ(title, QStringLiteral("色ファイルの一括作成"));
    EXPECT_FALSE(QDir(folder).exists()) << "cancelled: nothing written";

    cancel = false;
    MainWindow::MakeColorFileMenu_Click();
    for (int i = 0; i < 2; ++i) {
        const QString file =
            QDir(folder).filePath(QString::fromUtf8(names[i]) + QStringLiteral(".qwc"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(f.read(2), QByteArray("BM")) << "the sample picture comes first";
        f.close();
        int32_t w = 0, h = 0, bits = 0, length = 0;
        ASSERT_GE(Kxi_GetBmpSize(QFile::encodeName(file).constData(), &w, &h, &bits, &length), 0);
        EXPECT_EQ(w, 64);
        KxColorInfo back{};
        char name[KX_TEXT_CAPACITY] = {};
        ASSERT_EQ(Kxi_LoadColorFile(QFile::encodeName(file).constData(), length, &back, name), 0);
        EXPECT_FLOAT_EQ(back.diffuse[0], reds[i]);
        EXPECT_STREQ(name, names[i]);
    }
    QDir(folder).removeRecursively();
    e2e::QuitRealWindow();
}

} // namespace
