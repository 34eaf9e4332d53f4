// Building the model from the floor-plan program's scene script: the first time as a new
// floor-plan part under the top part, later as a rebuild that replaces the old floor-plan part
// and keeps what the user placed in it.
#pragma once

#include <cstdint>

namespace tessaline::CommandForm {

// What the last ProcScript did: 0 nothing, 1 a new build, 4 a normal rebuild (script kind 4),
// 18 a parts rebuild (script kind 18).
inline constexpr int32_t kBuildNone = 0, kBuildNew = 1, kBuildNormal = 4, kBuildParts = 18;
// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormBuildValues {
    int32_t m_BuildKind = kBuildNone;
    // Set when the last ProcScript's script was refused by the engine (the request then ended).
    bool m_ScriptRefused = false;
};

} // namespace tessaline::CommandForm
