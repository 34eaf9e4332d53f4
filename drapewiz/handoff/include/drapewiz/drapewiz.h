// Drapewiz, the curtain wizard: the hand-off between the main program and the wizard process.
//
// The main program starts `drapewiz` with
//   -C <data folder>      the folder holding "PARTS/" and "Wizard/Drapewiz/"
//   -M <start mode>       0 plain start (introduction first), 1 to 3 start from a handed window
//   -I <hand-off folder>  where "RoomInfo.ini" is read and "UpInfo.ini" written
//   -H <window token>     the caller's window (a platform::WindowRef token, decimal)
// It reads the window from "RoomInfo.ini", and after a save writes "UpInfo.ini" and posts the
// registered message kFinishedMessage to the caller's window (wParam 0, lParam the kind code).
// A second copy of the wizard ends at once.
#pragma once

namespace drapewiz {

inline constexpr const char* kSwitchDataFolder = "-C";
inline constexpr const char* kSwitchStartMode = "-M";
inline constexpr const char* kSwitchHandOff = "-I";
inline constexpr const char* kSwitchCaller = "-H";

// "RoomInfo.ini", section "Window": the window part and its sizes in millimetres.
inline constexpr const char* kRoomInfoFile = "RoomInfo.ini";
inline constexpr const char* kRoomInfoSection = "Window";
inline constexpr const char* kRoomInfoPath = "Path";
inline constexpr const char* kRoomInfoHeight = "Height";
inline constexpr const char* kRoomInfoWidth = "Width";
inline constexpr const char* kRoomInfoDepth = "Depth";
inline constexpr const char* kRoomInfoSillHeight = "SillHeight";
inline constexpr const char* kRoomInfoCeilingHeight = "CeilingHeight";

// "UpInfo.ini", section "UpInfo": the saved model, its kind code and its name.
inline constexpr const char* kUpInfoFile = "UpInfo.ini";
inline constexpr const char* kUpInfoSection = "UpInfo";
inline constexpr const char* kUpInfoPath = "Path";
inline constexpr const char* kUpInfoKind = "Kind";
inline constexpr const char* kUpInfoName = "Name";

// Registered message name of the "curtain saved" notice to the caller.
inline constexpr const char* kFinishedMessage = "VD_3DCR_DRAPEWIZ_APP_FINISHED";
// Registered message name of the wizard's own deferred work (rebuilds of the preview).
inline constexpr const char* kCommunicationMessage = "VD_3DCR_DRAPEWIZ_APP_COMUNICATION";

// The suite's product key under the current user; its "3DConfig" subkey gives the default
// room height.
inline constexpr const char* kProductKey = "Software\\Vardello\\3D Tessalux";

// Name of the single-instance lock.
inline constexpr const char* kInstanceName = "Drapewiz";

} // namespace drapewiz
