// "視点削除" and "軌跡削除": deletes one registered view or one walk path. Choosing a view
// moves the camera to it at once; choosing a walk path draws it over the plan and elevation
// panes (PathOverlayMode 4), so the user sees what is about to go. One deletion closes it.
#pragma once

#include <kx3d/kx3d_types.h>
#include <qtforms/Form.h>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;

namespace tessaline {

class Viw_RemoveForm : public Form, public DefaultInstance<Viw_RemoveForm> {
public:
    Viw_RemoveForm();

    // The dialog in view mode, inside one undo record "視点削除".
    static void RemoveView();
    // The dialog in walk-path mode; the automatic circling path is not offered.
    static void RemoveWalk();
    // The chosen walk path over an orthographic pane (0 front, 1 side, 2 plan).
    void drawRoute(int16_t pane);
    // The curve points a drawn route goes through, in model coordinates: straight from key to
    // key for a drawn path (type 1), five pieces per segment along the engine's curve otherwise.
    static std::vector<std::array<float, 3>> RoutePoints(int32_t lead);
    static std::vector<std::array<float, 3>> RoutePoints(const std::vector<KxVec3>& keys,
                                                         int32_t type);
    // A walk path's route through these keys over an orthographic pane, in the overlay colour.
    static void DrawRouteOnPane(int16_t pane, const std::vector<KxVec3>& keys, int32_t type);
    // The eye points of the chosen walk path's keys, read when the path is chosen.
    void LoadRouteKeys();
    const std::vector<KxVec3>& RouteKeys() const { return keyPoints_; }

    QListWidget* WalkNameList = nullptr;
    QPushButton* RemoveCmd = nullptr;
    QPushButton* CloseCmd = nullptr;

    void WalkNameList_Click();
    void RemoveCmd_Click();
    void CloseCmd_Click();

    int16_t Mode() const { return mode_; }
    int32_t ChosenIndex() const { return chosen_; }

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    static void Open(int16_t mode);
    void Close();
    int16_t mode_ = 0;
    int32_t chosen_ = -1;
    int32_t keyCount_ = 0;
    std::vector<KxVec3> keyPoints_;
    bool closed_ = false;
};

// The mode the viewpoint removal dialog opens in, set by its opener.
struct Viw_RemoveFormValues {
    int16_t openingMode_ = 0;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "視点削除(&D)...".
void DeleteViewMenu_Click();
// The walk-path commands: 0 draw a path on the plan, 1 a new path in the timeline, 2 edit the
// first path in the timeline, 3 delete a path.
void LeadMenu_Click(int16_t index);
// "軌跡削除(&D)...": the deletion dialog; without paths left the play and video commands go.
void DeleteWalkPath();
// The walk path chosen for playing, over an orthographic pane while walking.
void Ply_DrawPath(int16_t pane);
// The path the walk-path lists keep when they are refreshed: the one the hidden list has
// chosen, the last one when it has none chosen, 0 (the first) while it lists fewer than two.
int32_t WalkPathKeptOnRefresh(const QComboBox* hidden);
} // namespace tessaline::MainWindow
