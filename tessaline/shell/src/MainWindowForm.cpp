#include "shell/MainWindowForm.h"

#include "shell/MainWindow_controls.h"

#include <qtforms/PictureBox.h>
#include <view/MainWindow_view.h>

#include <QLabel>
#include <QStatusBar>

namespace tessaline {

SubsystemState<MenuSet> NewMenuSet();

MainWindowForm::MainWindowForm()
    : FormT<QMainWindow>(QStringLiteral("MainWindow")), menus_(NewMenuSet()) {
    setWindowTitle(QString::fromLatin1(kDesignCaption));
    resize(1024, 768);
}

MainWindowForm::~MainWindowForm() = default;

void MainWindowForm::Form_Resize() {
    if (PaneLayout)
        PaneLayout();
    else
        LayoutPanesInQuarters();
}

void MainWindowForm::LayoutPanesInQuarters() {
    if (!ClientArea)
        return;
    const int w = ClientArea->width(), h = ClientArea->height();
    const int pw = w / 2, ph = h / 2;
    const QRect r[4] = {{0, 0, pw, ph}, {pw, 0, w - pw, ph}, {0, ph, pw, h - ph},
                        {pw, ph, w - pw, h - ph}};
    for (int16_t i : DrawAreaPicture.Indexes())
        if (i >= 0 && i < 4)
            DrawAreaPicture(i).setGeometry(r[i]);
}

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
    PalettePanel->hide();
    MainStatusBar = statusBar();
    MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
    for (const char* key : {"Message", "CurrentParts", "Status2", "BaseSize", "GridInterval"}) {
        auto* panel = new QLabel(MainStatusBar);
        panel->setObjectName(QString::fromLatin1(key));
        if (key[0] == 'M')
            MainStatusBar->addWidget(panel, 1);
        else
            MainStatusBar->addPermanentWidget(panel);
    }
    CreateMenus();
    MainWindow::CreateDesignedControls(*this);
    // The panes' layout, events and split commands belong to the view subsystem.
    MainWindow::AttachViewPanes(*this);
}

namespace MainWindow {
MainWindowForm& form() { return MainWindowForm::Instance(); }
} // namespace MainWindow

} // namespace tessaline
