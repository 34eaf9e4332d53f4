// Writes the whole library into a program folder: the part files (each a picture, the engine's
// model body and the PNG thumbnail the parts palette shows), the texture pictures, the colour
// files with their samples, the default colour's file and the tab captions. Pictures come from
// the engine's renderer.
#pragma once

#include <QImage>

#include <map>
#include <string>
#include <vector>

namespace libmaker {

struct LibraryReport {
    std::vector<std::string> files;            // written, relative to the program folder
    std::map<std::string, int> partsPerFolder; // by category/tab folder below PARTS
    int parts = 0, textures = 0, colours = 0;
};

// Writes everything below `dataFolder` (the program folder, ending or not in "/"). Files that
// an earlier run wrote and this one did not are removed, as are links left dangling by files
// that left the sources. False with `error` set when a file cannot be made.
bool WriteLibrary(const std::string& dataFolder, LibraryReport& report, std::string& error);

// The picture of the current scene's perspective, rendered by the engine at w x h with the
// background taken out (alpha from a render over white and one over black). A null image when
// no drawing context can be made.
QImage RenderCutOut(int w, int h);

// The name of the list of written files inside the program folder.
inline constexpr const char* kManifestName = ".library-files";

} // namespace libmaker
