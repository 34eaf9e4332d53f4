// Shared pieces of the engine's file readers and writers.
#pragma once

#include "../document.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kx::io {
class ByteBuffer;
}

namespace kx::files {

// Search-path stacks: kind 0 is the loader's temporary stack, kind 1 the user's list.
const std::vector<std::string>& SearchPaths(int32_t kind);
// Finds a referenced file: as given when it exists, else in `baseDir`, else in the search paths
// (kind 0 first) by its relative path and then by its bare name. "" when found nowhere.
std::string FindReferenced(const std::string& ref, const std::string& baseDir);
// `path` relative to `dir` when it lies inside it, else unchanged.
std::string RelativeTo(const std::string& path, const std::string& dir);

// The file the last save could not reference (ext-env string item).
std::string& MissingFile();

// Whole-file read with a size limit; false when missing or too large.
bool ReadAll(const std::string& path, std::string& out, size_t limit = size_t(1) << 30);
// The same into a buffer the read fills without clearing it first, for files of many megabytes.
bool ReadAll(const std::string& path, io::ByteBuffer& out, size_t limit = size_t(1) << 30);

// A render scene (.qwb) is a model body without a picture that holds the level part's subtree
// under bare copies of its ancestors (so it keeps its place in the world), the current camera
// as view list 0, and these settings.
struct RenderSettings {
    uint32_t version = 2;          // of the layout, as Kxi_SetRaytraceFileVersion set it
    int32_t level = 0;             // the part rendered
    int32_t width = 0, height = 0; // output size in pixels
    int32_t dispMode = 0;          // hidden levels for output: 0 shown, 1 translucent, 2 hidden
    int32_t wallMask = 0;          // display bits of the wall filter for output, 0 none
    int32_t whiteModel = 0;
    int32_t backColor = 0xFFFFFF; // 0xBBGGRR of the perspective pane
};
struct RenderScene {
    Document doc;
    View camera;
    RenderSettings settings;
};
int32_t WriteRenderScene(int32_t level, const std::string& path, const RenderSettings& settings);
// Reads a render scene into `out` without touching the loaded scene or the session; the model
// load failures for a bad file, KX_ERR_NOT_MODEL for a model file that is no render scene.
int32_t ReadRenderScene(const std::string& path, RenderScene& out);

} // namespace kx::files
