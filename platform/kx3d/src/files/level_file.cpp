// Listings for callers: the part tree as PLEVEL.DAT ("parent|key|text|childFlag", CR LF, in the
// system code page; every line after its parent's) and the lists of the files a model uses.
#include "files.h"

#include "../engine.h"
#include "kx3d/kx3d_files.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"

#include <set>

namespace kx::files {
namespace {

// Blanks the field and line separators, so a name can't add a column or a row to the listing.
std::string Caption(std::string s) {
    for (char& c : s)
        if (c == '|' || c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// Writes a part's line, then its model's, then its children's, which puts parents first. Part 3
// named Arm under part 1, with children and model 7, gives "P1|P3|Arm|1" and then "P3|M7|...|0".
// The flag counts child parts only: a part with just a model gets 0.
void ListPart(int32_t id, const std::string& parentKey, std::string& out, int depth) {
    const Part* p = D().parts.Get(id);
    if (!p || depth > 10000)
        return;
    std::string key = "P" + std::to_string(id);
    out += parentKey + "|" + key + "|" + Caption(p->name) + "|" +
           (p->children.empty() ? "0" : "1") + "\n";
    if (const Model* m = D().models.Get(p->model))
        out += key + "|M" + std::to_string(p->model) + "|" + Caption(m->name) + "|0\n";
    for (int32_t c : p->children)
        ListPart(c, key, out, depth + 1);
}

// Callers end lines with a bare LF; the CR is added here, after the conversion to the code page.
bool WriteLines(const std::string& path, const std::string& utf8) {
    std::string out;
    for (char c : acp::Encode(utf8)) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return platform::WriteFileAtomic(path, out);
}

} // namespace
} // namespace kx::files

using namespace kx;
using namespace kx::files;

KXAPI int32_t Kxi_PartsDirInfFileOut(int32_t part, const char* path) {
    const Part* p = D().parts.Get(part);
    if (!p || !path)
        return KX_ERR_ARG;
    std::string text;
    // The top line carries its real parent's key, although that parent has no line in this
    // listing.
    ListPart(part, "P" + std::to_string(p->parent), text, 0);
    return WriteLines(InText(path), text) ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetUsingFileList(const char* textureList, const char* soundList) {
    if (!textureList || !soundList)
        return KX_ERR_ARG;
    // Sets list a path once however many textures or motions use it, in sorted order.
    std::set<std::string> tex, snd;
    for (int32_t i = D().textures.NextFrom(0); i >= 0; i = D().textures.NextFrom(i + 1))
        if (const auto& t = D().textures.Get(i)->path; !t.empty())
            tex.insert(t);
    for (int32_t i = D().motions.NextFrom(0); i >= 0; i = D().motions.NextFrom(i + 1))
        for (const auto& s : D().motions.Get(i)->sounds)
            if (!s.empty())
                snd.insert(s);
    std::string a, b;
    for (auto& t : tex)
        a += t + "\n";
    for (auto& s : snd)
        b += s + "\n";
    // The sound list is written only once the texture list has succeeded; if the sound list then
    // fails, the new texture list stays.
    return WriteLines(InText(textureList), a) && WriteLines(InText(soundList), b) ? KX_OK : KX_ERR;
}
