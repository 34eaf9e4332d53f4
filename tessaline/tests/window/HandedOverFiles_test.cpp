// A model handed over by a second copy of the program, and the question about textures the engine
// could not load, on the real window.
#include "RealWindow.h"

#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "materials/FileSelectForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

// Registers n textures under gone0.bmp, gone1.bmp and so on in the temporary folder, where no test
// here writes such files, so the engine holds an index for each but has no image. The ids come
// back in creation order, and the tests rely on that: gone0.bmp is the first one asked about.
std::vector<int32_t> MissingTextures(int n) {
    std::vector<int32_t> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(Kxi_CreateTexture(
            QDir::temp().filePath(QStringLiteral("gone%1.bmp").arg(i)).toUtf8().constData()));
    return ids;
}

TEST(HandedOverFiles, MissingTexturesAreAskedUntilAllAreDropped) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const auto ids = MissingTextures(5);
    // Cleared first, so that the 1 expected at the end can only come from dropping textures.
    Shell().EditFlag = 0;
    std::vector<QString> asked;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Tex_QueryForm"));
        asked.push_back(d.findChild<QLineEdit*>(QStringLiteral("FilenameText"))->text());
        // The current path is already in the list, so a size of 1 means the first question. With
        // five textures, gone0 is dropped alone, then the answer for gone1 also covers gone2 to
        // gone4.
        const char* button = asked.size() == 1 ? "DiscardCmd" : "DiscardAllCmd";
        d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        return 0;
    });
    MainWindow::QueryMissingTextures();
    ASSERT_EQ(asked.size(), 2u) << "after drop-all the rest go without a question";
    EXPECT_EQ(asked[0], QDir::temp().filePath(QStringLiteral("gone0.bmp")));
    for (int32_t id : ids)
        EXPECT_LT(Kxi_CheckTextureIndex(id), 0) << id;
    EXPECT_EQ(Shell().EditFlag, 1);
    char name[KX_TEXT_CAPACITY];
    // Here -1 means that no unloaded image is left, which is the state the second call below
    // starts from.
    EXPECT_EQ(Kxi_GetUnloadedImageTop(name), -1);

    // Nothing missing: nothing asked.
    MainWindow::QueryMissingTextures();
    EXPECT_EQ(asked.size(), 2u);
    e2e::QuitRealWindow();
}

TEST(HandedOverFiles, OnlyABitmapReplacesAMissingImageAndTheCloseBoxDrops) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const auto ids = MissingTextures(2);
    const QString bmp = QDir::temp().filePath(QStringLiteral("new.bmp"));
    const QString ktb = QDir::temp().filePath(QStringLiteral("new.ktb"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    // Both files hold the same BMP data, so only the extension can make the window treat them
    // differently.
    ASSERT_TRUE(picture.save(ktb, "BMP"));
    // The thumbnail browser is offered a texture file first, then the bitmap.
    std::vector<QString> offered = {ktb, bmp};
    size_t next = 0;
    int shown = 0;
    // This runner is entered again while it is still running: clicking ReferenceCmd in the
    // question opens the browser, which is served by the first branch before the click returns.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (d.objectName() == QStringLiteral("FileSelectForm")) {
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            QString folder = QDir::tempPath();
            b.SetFolder(folder);
            const QString want = QFileInfo(offered[next++]).fileName();
            for (int16_t i = 0; i < b.FileCount(); ++i)
                if (b.Files[size_t(i)].name == want) {
                    // Scrolling the wanted file to the top makes it slot 0, the one selected next.
                    b.TopIndex = i;
                    b.DispSelect(0);
                }
            EXPECT_TRUE(b.OKCommand->isEnabled()) << want.toStdString();
            b.OKCommand->click();
            return 0;
        }
        // Browser dialogs have returned above, so this counts questions only: 1 is for ids[0], 2
        // for ids[1].
        if (++shown == 1) {
            auto* reference = d.findChild<QPushButton*>(QStringLiteral("ReferenceCmd"));
            reference->click();
            EXPECT_TRUE(d.isVisible()) << "a texture file leaves the question open";
            // The second click takes new.bmp from the list, which settles the first question.
            reference->click();
        } else {
            d.close();
        }
        return 0;
    });
    MainWindow::QueryMissingTextures();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(next, 2u);
    EXPECT_GE(Kxi_CheckTextureIndex(ids[0]), 0) << "replaced, so kept";
    EXPECT_LT(Kxi_CheckTextureIndex(ids[1]), 0) << "the close box drops it";
    e2e::QuitRealWindow();
}

TEST(HandedOverFiles, AHandedOverModelIsOpenedAndAMissingOneReported) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return 1;
    });
    const QString missing = QDir::temp().filePath(QStringLiteral("nowhere.k3d"));
    QString path = QStringLiteral("  ") + missing + QStringLiteral(" ");
    int32_t mode = 0;
    MainWindow::OpenHandedOverFile(path, mode);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, ("ファイル [" + missing + "] は存在しません").toStdString());
    EXPECT_EQ(boxes[0].title, "確認");

    const QString model = QDir::temp().filePath(QStringLiteral("handed over.k3d"));
    // QFile::copy does not overwrite, so a copy left by an earlier run would make the next
    // assertion fail.
    QFile::remove(model);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    Shell().EditFlag = 0;
    // Both modes open the model, but only mode 0 keeps its path as the current file. Mode 1 runs
    // second, so it must also clear the path mode 0 left.
    for (int32_t m : {0, 1}) {
        path = QStringLiteral(" ") + model + QStringLiteral("  ");
        mode = m;
        MainWindow::OpenHandedOverFile(path, mode);
        EXPECT_EQ(path, model) << "trimmed";
        EXPECT_EQ(Shell().FilePath, m == 0 ? model : QString());
        EXPECT_GT(Kxi_GetChildPartsNum(0), 0) << "the sample room is the open model";
    }
    // Still the one box from the missing file: neither successful opening showed a message.
    EXPECT_EQ(boxes.size(), 1u);
    e2e::QuitRealWindow();
}

} // namespace
