// Skpimport ("Skpimport.dll"): SketchUp models imported as scene scripts. The one export runs
// a modal progress dialog while a worker thread has the SketchUp reader convert the file into
// a script (its textures written as PNG files into the output folder), then loads the script
// into the given part through the engine. The reader is a library of its own, looked up by
// name ("SketchUpReader.dll", or the file TL_SKP_READER names); none is shipped.
#pragma once

#include <cstdint>

#if defined(SKPIMPORT_BUILD)
#define S2KAPI extern "C" __attribute__((visibility("default")))
#else
#define S2KAPI extern "C"
#endif

namespace skpimport {
constexpr int32_t kS2KOk = 0;
constexpr int32_t kS2KCancelled = -987;
constexpr int32_t kS2KNoReader = -998;
constexpr int32_t kS2KLoadFailed = -985;
constexpr int32_t kS2KBadPath = -999;
constexpr int32_t kS2KConvertFailed = -990;
} // namespace skpimport

// Paths and the caption are UTF-8; owner is a window token (0 none). cancelled is set to 1
// when the user cancelled, 0 otherwise.
S2KAPI int32_t S2K_ProgressDoModal(uint32_t owner, int32_t x, int32_t y, const char* caption,
                                   const char* skpPath, const char* outputFolder,
                                   const char* scriptPath, int32_t part, int32_t* cancelled);
