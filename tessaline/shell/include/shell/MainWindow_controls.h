// The main window's designed controls beside the view panes and menus: the toolbars, the floor
// and palette tab strips, the navigation panel, the bottom palette's panels and the walk
// palette, each by its given name (objectName too) and array index, under its given parent.
// The run-time controls that the load adds (timers, combos, walk buttons, palette user
// controls) are here as well, so that every control of the window is reached in one place.
#pragma once

#include <qtforms/ControlArray.h>

#include <QString>

#include <cstdint>
#include <memory>

class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QObject;

namespace controls {
class Bar3DCR3;
class Tab3DCR3;
class CMB3DCR3;
class SCL3DCR;
class KxThread;
class ImageControl;
class ImageList;
} // namespace controls

namespace tessaline {

class LightViewControl;
class SunnyPaletteControl;
class ArrangePaletteControl;

using controls::ImageControl;

struct MainWindowControls {
    // Toolbars.
    controls::Bar3DCR3* MainToolBar = nullptr;
    controls::Bar3DCR3* ModelingToolBar = nullptr;
    ControlArray<controls::Bar3DCR3> ModelingNavi{QStringLiteral("ModelingNavi")};
    // Pane bars: 0 and 5 on pane 0, 1 and 6 on pane 1, 2 and 7 on pane 2, 3, 4 and 8 on pane 3.
    ControlArray<controls::Bar3DCR3> ViewBar{QStringLiteral("ViewBar")};
    ControlArray<ImageControl> DrawAreaImage{QStringLiteral("DrawAreaImage")};

    // Floor tabs and the line left of them.
    controls::Tab3DCR3* FloorTab = nullptr;
    QFrame* FloorTabLeftLine = nullptr;

    // Navigation panel.
    PictureBox* NaviBase = nullptr;
    PictureBox* NaviBaseButton = nullptr;
    PictureBox* NaviBasePal = nullptr;
    ControlArray<ImageControl> NaviImage{QStringLiteral("NaviImage")};

    // The status bar's shape icons by shape key ("sphere", "cube", ...).
    std::unique_ptr<controls::ImageList> ImageList1;
    ControlArray<controls::KxThread> KxThread1{QStringLiteral("KxThread1")};
    ImageControl* DragImage = nullptr;

    // The bottom palette (children of PalettePanel).
    ControlArray<PictureBox> Pic_SEL{QStringLiteral("Pic_SEL")};
    ImageControl* ChangerPalImage = nullptr;
    ControlArray<ImageControl> WebExecCmd{QStringLiteral("WebExecCmd")};
    ControlArray<ImageControl> FavoriteCmd{QStringLiteral("FavoriteCmd")};
    ControlArray<ImageControl> SearchCmd{QStringLiteral("SearchCmd")};
    PictureBox* ExterPalette = nullptr;
    ControlArray<ImageControl> ExterPaletteImage{QStringLiteral("ExterPaletteImage")};
    PictureBox* TexTileTipBase = nullptr;
    QLabel* TexTileTipLabel = nullptr;
    ControlArray<QCheckBox> PalTexCheck{QStringLiteral("PalTexCheck")};
    PictureBox* TexTilePanel = nullptr;
    ImageControl* TexSliderImage = nullptr;
    ImageControl* TexTileImage = nullptr;
    ControlArray<controls::CMB3DCR3> CmbTexObject{QStringLiteral("CmbTexObject")};
    ControlArray<ImageControl> CmdPathSet{QStringLiteral("CmdPathSet")};
    ControlArray<QLabel> TexSubLabel{QStringLiteral("TexSubLabel")};
    ImageControl* PalTexCheckImage = nullptr;
    ImageControl* TexPalImage = nullptr;
    ImageControl* PartsPalImage = nullptr;
    controls::CMB3DCR3* CmbColObject = nullptr;
    ControlArray<ImageControl> CmdColMak{QStringLiteral("CmdColMak")};
    ImageControl* ColPalImage = nullptr;
    PictureBox* Picture1 = nullptr;
    ControlArray<ImageControl> Img{QStringLiteral("Img")};
    ControlArray<QLabel> FName{QStringLiteral("FName")};
    controls::SCL3DCR* VScroll1 = nullptr;
    PictureBox* ExterCtrl = nullptr;
    ImageControl* EnterTurnPoint = nullptr;
    ControlArray<controls::Tab3DCR3> TabStrip2{QStringLiteral("TabStrip2")};
    ControlArray<ImageControl> TabStrip1{QStringLiteral("TabStrip1")};
    ImageControl* PalTabImage = nullptr;

    // The walk palette.
    PictureBox* WalkPalettePanel = nullptr;
    ControlArray<QLineEdit> WalkSliderText{QStringLiteral("WalkSliderText")};
    PictureBox* WalkPalette = nullptr;
    controls::CMB3DCR3* WalkNameComboNew = nullptr;
    ControlArray<ImageControl> WalkNameComboSw{QStringLiteral("WalkNameComboSw")};
    ControlArray<ImageControl> WalkJoyBtn{QStringLiteral("WalkJoyBtn")};
    ImageControl* WalkPlaySlider = nullptr;
    ControlArray<ImageControl> WalkSubPalette{QStringLiteral("WalkSubPalette")};
    ImageControl* WalkSubSlyderPalette = nullptr;
    ControlArray<ImageControl> WalkSlider{QStringLiteral("WalkSlider")};
    ControlArray<ImageControl> WalkSliderPoint{QStringLiteral("WalkSliderPoint")};
    ControlArray<ImageControl> WalkPaletteBtn{QStringLiteral("WalkPaletteBtn")};
    ControlArray<ImageControl> MethodCombo{QStringLiteral("MethodCombo")};

    // Placed at load, in creation order.
    QCheckBox* PollingChk = nullptr;
    ImageControl* Image2 = nullptr;
    ImageControl* AVCmd = nullptr;
    ImageControl* PlayCmd = nullptr;
    ImageControl* StopCmd = nullptr;
    ImageControl* RecCmd = nullptr;
    ImageControl* RewCmd = nullptr;
    ImageControl* CueCmd = nullptr;
    ImageControl* WalkSubPalSelect = nullptr;
    QLineEdit* TexTopText = nullptr;
    QLineEdit* TexSubText = nullptr;
    QLineEdit* PartsTopText = nullptr;
    QLineEdit* PartsSubText = nullptr;
    QLineEdit* ColTopText = nullptr;
    ImageControl* ExterPlayBtn = nullptr;
    ImageControl* ExterStopBtn = nullptr;
    controls::CMB3DCR3* FamilyComboTex = nullptr;
    controls::CMB3DCR3* FamilyComboPrt = nullptr;
    controls::CMB3DCR3* FamilyComboChg = nullptr;
    QCheckBox* PopularitySortCheckTex = nullptr;
    QCheckBox* PopularitySortCheckPrt = nullptr;
    ImageControl* PopularitySortSubLabelTex = nullptr;
    ImageControl* PopularitySortSubLabelPrt = nullptr;
    QRadioButton* InterChgTargetOptionRoom = nullptr;
    ImageControl* InterChgTargetOptionLabelRoom = nullptr;
    QRadioButton* InterChgTargetOptionAll = nullptr;
    ImageControl* InterChgTargetOptionLabelAll = nullptr;
    ImageControl* LightAndBackUndoButton = nullptr;
    ImageControl* PalDiagIntrBtn = nullptr;
    ImageControl* PalDiagIntrRegBtn = nullptr;
    PictureBox* PaletteDispSwPanel = nullptr;
    ImageControl* PaletteDispSwImage = nullptr;
    PictureBox* LightPaletteBase = nullptr;
    LightViewControl* LightPalette = nullptr;
    PictureBox* SunnyPaletteBase = nullptr;
    SunnyPaletteControl* SunnyPalette = nullptr;
    controls::CMB3DCR3* DropRangeComboTex = nullptr;
    ImageControl* DropRangeBtnTex = nullptr;
    controls::CMB3DCR3* DropRangeComboCol = nullptr;
    ImageControl* DropRangeBtnCol = nullptr;
    PictureBox* ArrangePaletteBase = nullptr;
    ArrangePaletteControl* ArrangePalette = nullptr;
    ImageControl* RepeatImage = nullptr;
    ImageControl* TexTileLeftImage = nullptr;
    ImageControl* TexTileRightImage = nullptr;
};

namespace MainWindow {
// The window's controls (its default instance's).
MainWindowControls& Controls();
} // namespace MainWindow

} // namespace tessaline
