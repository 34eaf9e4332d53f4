// The curtain wizard as the main window runs it: started from the shape menu for the selected
// part, the window the curtain is made for, with the wizard's own switches and the window in
// "RoomInfo.ini"; the curtain it saves comes back through "UpInfo.ini" and its notice to the
// main window, and is placed on that window as one undo step.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The name the curtain wizard is entered under in the wizard list.
inline constexpr const char* kCurtainWizardName = "カーテンウィザード";
// The run identifier of a curtain wizard run on thread-control element 0.
inline constexpr int32_t kJobCurtainWizard = -1100;

// The wizard's program from the engine's wizard table; false when it is not entered.
bool CurtainWizardProgram(QString& program);
// Shows the shape menu's curtain entry when the wizard is entered.
void BuildCurtainWizardMenu();
// The shape menu's entry: starts the wizard for the selected part (or, with none selected,
// a plain start whose curtain is placed at the current level's origin).
void CurtainWizardMenu_Click();
// Places the curtain "UpInfo.ini" names, once; false when there is none (the user cancelled).
bool PlaceCurtainFromWizard();
// The end of a run: the curtain when the notice did not bring it, and the window back.
void CurtainWizardFinished();
// Writes the window the wizard reads, "RoomInfo.ini" in the hand-off folder: the part as a model
// file and its sizes in millimetres; false when the part gives no window.
bool WriteRoomInfo(int32_t part);
// The folder of the hand-off files of a run.
QString CurtainHandOffFolder();

} // namespace tessaline::MainWindow
