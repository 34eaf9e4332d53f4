// The pictures of a freshly saved curtain model: three renderings of the model through the
// engine (on the kind's background, on white, as a mask), the head thumbnail put in front of the
// engine's model data and the transparent PNG trailer behind it.
#pragma once

#include <cstdint>
#include <string>

namespace drapewiz {

// Width and height of the capture, in pixels.
inline constexpr int kCaptureWidth = 600;
inline constexpr int kCaptureHeight = 378;
// The capture's work folder under the temporary folder.
inline constexpr const char* kCaptureFolderName = "~CBK_FitWizTmp";

// 1 after writing. 0 when the engine cannot draw the capture: the model file then keeps the
// engine's own content and the capture's folders are removed. The file is rewritten atomically,
// so an interrupted run leaves the old file.
int WritePreviewImages(const std::string& modelPath, const bool displayFlags[4]);

// Whether the engine's feature query answers 0 or more for the part or any part below it.
bool HasFeatureInTree(int32_t part);

} // namespace drapewiz
