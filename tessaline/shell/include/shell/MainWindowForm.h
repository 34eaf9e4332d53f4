// The main window of the 3D program: the form that holds the designed controls and menus.
// Its public procedures belong to many subsystems and are declared as `MainWindow::` functions
// in each subsystem's own header; the widget itself is reached with MainWindow::form().
// Each subsystem keeps its per-window state in a struct of its own, owned here through
// SubsystemState<T> (an incomplete type: the owner defines the deleter beside the struct).
#pragma once

#include "shell/SubsystemState.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>

class PictureBox;
class MenuItem;
class QMenu;
class QStatusBar;
class QComboBox;
class QLabel;
class FormTimer;

namespace tessaline {

struct MenuSet;
struct RuntimeControls;
struct MainWindowControls;

class MainWindowForm : public FormT<QMainWindow>, public DefaultInstance<MainWindowForm> {
public:
    MainWindowForm();
    ~MainWindowForm() override;

    // The design-time caption, replaced by the title logic of the command mode.
    static constexpr const char* kDesignCaption = "Tavrinth";

    // The four view panes, index = ViewPane (0 front, 1 side, 2 plan, 3 perspective).
    ControlArray<PictureBox> DrawAreaPicture{QStringLiteral("DrawAreaPicture")};
    // Off-screen image work.
    PictureBox* SavePict = nullptr;
    PictureBox* Picture2 = nullptr;
    // The bottom palette's host.
    PictureBox* PalettePanel = nullptr;
    // The area the layout places the panes in.
    QWidget* ClientArea = nullptr;
    // Panels by key: "Message", "CurrentParts", "Status2", "BaseSize", "GridInterval".
    QStatusBar* MainStatusBar = nullptr;

    // Created in code at load: the three timers and the controls the later layout places.
    FormTimer* MainTimer = nullptr;
    FormTimer* RedrawTimer = nullptr;
    FormTimer* SliderTimer = nullptr;
    QComboBox* PartsLayerCombo = nullptr;
    QComboBox* AllocateCombo = nullptr;
    QComboBox* WalkNameCombo = nullptr;
    PictureBox* ColPicture = nullptr;
    // Pane captions, one per pane (front, side, top, perspective).
    QLabel* CapFrontImage = nullptr;
    QLabel* CapSideImage = nullptr;
    QLabel* CapTopImage = nullptr;
    QLabel* CapPersImage = nullptr;

    // The menu tree (every item by its given name).
    MenuSet& Menus() { return *menus_; }

    // Per-run values of the window.
    QString PendingMessage;
    bool ShutdownMode = false;
    bool QuitCancelled = false;
    bool OldProductFile = false;
    int16_t CtrlKeyDownMode = 0;
    int16_t PendingSplitX = 0, PendingSplitY = 0;
    uint32_t RunningEvent = 0; // the named event "3DTessalux3DRunning"
    // Places the view panes inside the splitter's rectangle (the split layouts install it).
    std::function<void()> PaneLayout;
    // Lays the window out; code calls it too, after a document was opened.
    void Form_Resize() override;

    // Per-subsystem state, one member each (declare the struct above, define it and its
    // StateDeleter in the subsystem's own source):
    //   SubsystemState<view::ViewFormState> ViewState;
    // Toolbars, tab strips, navigation panel, palette panels (MainWindow::Controls()).
    SubsystemState<MainWindowControls> ShellControls;

protected:
    void Form_Initialize() override;
    void CreateControls() override;
    void Form_Load() override;
    // Each time the window becomes active the engine keeps the window's bits.
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    void CreateMenus();
    SubsystemState<MenuSet> menus_;
};

namespace MainWindow {
// The main window's default instance (created on demand, not loaded).
MainWindowForm& form();
} // namespace MainWindow

namespace QW_MAIN {
// The height of the bottom palette; the window's layout keeps it.
constexpr int kPaletteHeight = 110;
} // namespace QW_MAIN

} // namespace tessaline
