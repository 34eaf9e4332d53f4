// Where the model builder finds its template parts, relative to the wizard folder, and the frame
// they are drawn in: every template fills x -500..500, y -50..0 and z 0..1000 millimetres and is
// stretched to its place, so one file serves every window.
#pragma once

#include <string>

namespace drapewiz {

inline constexpr float kTemplateWidth = 1000, kTemplateDepth = 50, kTemplateHeight = 1000;

// The body template of a kind code ("Template/Kind00.k3d"); empty for no kind code.
std::string TemplateFile(int kindCode);

// The option files the settings page offers first.
inline constexpr const char* kDefaultBoxFile = "Box/ｶｰﾃﾝﾎﾞｯｸｽ01.k3d";
inline constexpr const char* kDefaultRailFile = "Box/ｶｰﾃﾝﾚｰﾙ01標準.k3d";
inline constexpr const char* kDefaultLaceFile = "Lace/ﾚｰｽｶｰﾃﾝ01.k3d";
inline constexpr const char* kDefaultOthersFile = "Others/01ﾁﾙﾄ_300ﾐﾘ.k3d";

} // namespace drapewiz
