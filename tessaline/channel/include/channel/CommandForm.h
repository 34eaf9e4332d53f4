// The command channel to the suite's menu program and floor-plan editor. Without peers the
// channel is open but idle: what needs a peer is a least form until the exchange is built.
#pragma once

#include <cstdint>

namespace tessaline::CommandForm {

// Creates the exchange objects and the ready event "3DTessalux3DInit"; 0 when ready.
int32_t InitCommandFom();
// Closes the channel and its ready event.
void TermCommandFom();
// Peers marked absent: bit 1 the menu program, bit 2 the floor-plan editor.
void SetModuleDisabled(int32_t flags);
int32_t GetModuleDisabled();
// Loads the main window at once and starts with a new document.
void LoadMainDirect();
// Tells the peers that the 3D program quits.
void QuitCmd();
// Whether the 3D window is the active program of the suite.
bool GetActive();
// Hands the session back to the menu program (command 100 with the window placement), which
// hides the 3D window until it asks for it again.
// least form: no menu program is connected, so nothing is handed over and the window stays.
// Owner: channel/, the command channel's exchange with the menu program.
void ReturnMenu();

} // namespace tessaline::CommandForm
