// A program for the answer-file tests: it shows a box, a dialog and an open dialog, each when
// its word is on the command line, and prints what it was answered.
#include "qtforms/CommonDialogs.h"
#include "qtforms/RunModal.h"
#include "tlos/msgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        if (word == "box") {
            int r = platform::ShowMessageBox("保存しますか?", platform::MB_YESNO, "確認");
            std::printf("box %d\n", r);
        } else if (word == "dialog") {
            QDialog d;
            d.setObjectName("SizeDialog");
            auto* width = new QLineEdit("10", &d);
            width->setObjectName("width");
            auto* lock = new QCheckBox(&d);
            lock->setObjectName("lock");
            auto* ok = new QPushButton("OK", &d);
            ok->setObjectName("1");
            // A width of 0 is refused with a box and the dialog stays open.
            QObject::connect(ok, &QPushButton::clicked, &d, [&] {
                if (width->text() == "0")
                    platform::ShowMessageBox("幅が範囲外です", platform::MB_OK, "");
                else
                    d.done(1);
            });
            int r = ui::RunModal(d);
            std::printf("dialog %d %s %d\n", r, width->text().toUtf8().constData(),
                        lock->isChecked() ? 1 : 0);
        } else if (word == "open") {
            ui::CommonDialogRequest req;
            req.title = "開く";
            auto reply = ui::ShowCommonDialog(req);
            std::printf("open %d %s\n", reply.accepted ? 1 : 0,
                        reply.paths.join(',').toUtf8().constData());
        }
    }
    std::fflush(stdout);
    return 0;
}
