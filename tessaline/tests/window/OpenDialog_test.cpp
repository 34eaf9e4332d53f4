// File > Open in the real window goes through the common dialogs library: its dialog shows the
// chosen model's comment and the model opens.
#include "RealWindow.h"

#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "shell/MainWindow_menus.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <QGroupBox>
#include <QPlainTextEdit>

using namespace tessaline;

namespace {

TEST(OpenDialog, FileOpenShowsTheModelCommentAndOpensIt) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    // A model with its preview picture, as the program saves them.
    const QString path = QDir::tempPath() + QStringLiteral("/居間の案.k3d");
    {
        QImage picture(48, 32, QImage::Format_RGB888);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(path, "BMP"));
        int32_t w = 0, h = 0, bits = 0, length = 0;
        const QByteArray file = QFile::encodeName(path);
        ASSERT_EQ(Kxi_GetBmpSize(file.constData(), &w, &h, &bits, &length), 0);
        ASSERT_EQ(Kxi_SaveFile(0, file.constData(), "南向きの居間", length, 3), 0);
    }
    QString group, comment;
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++shown;
        auto* fd = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(fd, nullptr) << "the library's file dialog";
        if (!fd)
            return 0;
        group = d.findChild<QGroupBox*>(QStringLiteral("2000"))->title();
        // The user picks the file in the dialog's list once its folder is read, then Open.
        fd->setDirectory(QDir::tempPath());
        fd->show();
        auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
        auto* files = qobject_cast<QFileSystemModel*>(list->model());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return files->index(path).isValid() && files->rowCount(list->rootIndex()) > 0; },
            5000));
        list->setCurrentIndex(files->index(path));
        comment = d.findChild<QPlainTextEdit*>(QStringLiteral("2"))->toPlainText();
        d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Open)
            ->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("OpenMenu")).Action()->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(group, QStringLiteral("コメント"));
    EXPECT_EQ(comment, QStringLiteral("南向きの居間"));
    EXPECT_EQ(Shell().FilePath, path);
    e2e::QuitRealWindow();
}

} // namespace
