#include "shell/MainWindowForm.h"

#include <qtforms/PictureBox.h>

namespace tessaline {

struct MenuSet {};

MainWindowForm::MainWindowForm()
    : FormT<QMainWindow>(QStringLiteral("MainWindow")), menus_(std::make_unique<MenuSet>()) {
    setWindowTitle(QString::fromLatin1(kDesignCaption));
    resize(1024, 768);
}

MainWindowForm::~MainWindowForm() = default;

void MainWindowForm::CreateControls() {
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(ClientArea);
    for (int16_t i = 0; i < 4; ++i)
        DrawAreaPicture.Add(i, new PictureBox(ClientArea));
    SavePict = new PictureBox(this, QStringLiteral("SavePict"));
    SavePict->hide();
    Picture2 = new PictureBox(this, QStringLiteral("Picture2"));
    Picture2->hide();
    PalettePanel = new PictureBox(ClientArea, QStringLiteral("PalettePanel"));
}

namespace MainWindow {
MainWindowForm& form() { return MainWindowForm::Instance(); }
} // namespace MainWindow

} // namespace tessaline
