/*
 * Builds the main window's fixed widgets and hands its form events on to functions registered in
 * Hooks(). CreateControls sets up the central area, the four panes, the palette panel and the
 * status bar, then lets a hook add to them. An event method looks its hook up at the moment of the
 * event and does nothing when it is empty. Other code reaches the window through form().
 */
#include "shell/MainWindowForm.h"

#include "shell/AppHooks.h"
#include "shell/MainWindow_controls.h"

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/CommonControls.h>
#include <controls/ImageControl.h>
#include <controls/KxThread.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace tessaline {

// MenuSet is incomplete in this source, so the set is created and deleted by functions in the menu
// source, which defines it.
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
    // CreateRuntimeControls puts its caption labels on these panes by index, 0 to 3, so all four
    // must exist before it runs.
    for (int16_t i = 0; i < 4; ++i)
        DrawAreaPicture.Add(i, new PictureBox(ClientArea));
    SavePict = new PictureBox(this, QStringLiteral("SavePict"));
    SavePict->hide();
    Picture2 = new PictureBox(this, QStringLiteral("Picture2"));
    Picture2->hide();
    PalettePanel = new PictureBox(ClientArea, QStringLiteral("PalettePanel"));
    // Only the height is fixed; the width is passed back as it stands.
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
        // "Message" alone starts with M: it goes to the left and takes the spare width, while the
        // other four become permanent panels on the right, in list order.
        if (key[0] == 'M')
            MainStatusBar->addWidget(panel, 1);
        else
            MainStatusBar->addPermanentWidget(panel);
    }
    // The designed controls, and the panes' layout, events and split commands of the view
    // subsystem.
    if (auto create = Hooks().FormCreateControls)
        create(*this);
}

void MainWindowForm::Form_Initialize() {
    // The menus belong to the window as it is designed: they stand from its creation on, so the
    // edition's set-up at the end of the initialisation finds them.
    CreateMenus();
    if (auto event = Hooks().FormInitialize)
        event(*this);
}

void MainWindowForm::Form_Load() {
    if (auto event = Hooks().FormLoad)
        event(*this);
}

void MainWindowForm::Form_Activate() {
    if (auto event = Hooks().FormActivate)
        event(*this);
}

void MainWindowForm::Form_Resize() {
    if (auto event = Hooks().FormResize)
        event(*this);
}

void MainWindowForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (auto event = Hooks().FormQueryUnload)
        event(*this, Cancel, UnloadMode);
}

void MainWindowForm::Form_Unload(int16_t& Cancel) {
    if (auto event = Hooks().FormUnload)
        event(*this, Cancel);
}

// Defined here because the delete needs the complete type.
template <> void StateDeleter<MainWindowControls>::operator()(MainWindowControls* p) const {
    delete p;
}

namespace MainWindow {
MainWindowForm& form() { return MainWindowForm::Instance(); }

MainWindowControls& Controls() {
    return *form().ShellControls;
}
} // namespace MainWindow

} // namespace tessaline
