#include "shell/MainWindowForm.h"

#include "shell/MainWindow_controls.h"
#include "shell/qw_main/layout.h"

#include <controls/CommonControls.h>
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
    PalettePanel->resize(PalettePanel->width(), QW_MAIN::kPaletteHeight);
    PalettePanel->hide();
    MainStatusBar = statusBar();
    MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
    for (const char* key : {"Message", "CurrentParts", "Status2", "BaseSize", "GridInterval"}) {
        const QString name = QString::fromLatin1(key);
        // The selection panels show an icon before their text.
        QLabel* panel = name == QLatin1String("CurrentParts") || name == QLatin1String("Status2")
                            ? new controls::StatusPanel(MainStatusBar, name)
                            : new QLabel(MainStatusBar);
        panel->setObjectName(name);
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
