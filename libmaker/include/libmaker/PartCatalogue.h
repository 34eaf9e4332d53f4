// The parts of the library: where each model file goes below the program folder's "PARTS"
// folder (category folder, tab folder, sub-folder), its name, its comment and its builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace libmaker {

struct PartEntry {
    std::string folder;  // below PARTS, e.g. "Zore/01リビング/01ソファ"
    std::string name;    // the file's name without ".k3d", also the part's name
    std::string comment; // the file's comment, shown in the status bar
    void (*build)(int32_t parent, const std::string& name);
};

// Every part, in folder order.
const std::vector<PartEntry>& PartCatalogue();

// The captions of the tab folders (their "tabname.txt"), by folder below PARTS.
const std::vector<std::pair<std::string, std::string>>& PartTabCaptions();

// Builds one entry below `parent` of the current scene; the new part.
int32_t BuildPart(const PartEntry& entry, int32_t parent);

// Builders the sample room shares with the library.
void BuildDiningTable(int32_t parent, const std::string& name);
void BuildDiningChair(int32_t parent, const std::string& name);
void BuildPendantLight(int32_t parent, const std::string& name);
void BuildSofa(int32_t parent, const std::string& name);
void BuildFloorPlant(int32_t parent, const std::string& name);
void BuildBookshelf(int32_t parent, const std::string& name);

// The furniture, kitchen and bath, lights, openings and the rest, each in its own file.
void AddFurniture(std::vector<PartEntry>& out);
void AddFittings(std::vector<PartEntry>& out);

} // namespace libmaker
