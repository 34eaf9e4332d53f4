// Light sets (.klt) in the scene-preset ini layout, so presets and light sets read each other:
//   [KLT] Name, number, Partslight, Background
//   [LightN] Name, Switch, ShadeMode, type, SpotAngle, Diffuse, Ambient, Location, Direction,
//            Attenuate (number lists separated by commas; locations in millimetres)
// A set holds the lights that belong to no part. Loading one puts its first entry into light 0
// and the others into new lights, in place of the scene's other partless lights.
//
// The reader is stricter than the preset reader: a set is written whole, so one that does not
// end with a line end, lacks a declared light section or a key the writer writes, holds a light
// section beyond its count, or has a value that is not wholly a number is a file cut short or
// damaged, and is refused with KX_ERR_DAMAGED before the scene changes.
#include "files.h"

#include "../engine.h"
#include "kx3d/kx3d_files.h"
#include "kx3d/kx3d_lights.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kx::files {
namespace {

std::string Num(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}
std::string Triple(const float* v) {
    return Num(v[0]) + "," + Num(v[1]) + "," + Num(v[2]);
}
// A field that is wholly a finite number, blanks around it allowed.
bool WholeNumber(const std::string& f, double& v) {
    char* end = nullptr;
    v = std::strtod(f.c_str(), &end);
    if (end == f.c_str() || !std::isfinite(v))
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}
bool WholeInt(const std::string& f, int32_t& v) {
    double d;
    if (!WholeNumber(f, d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
        return false;
    v = (int32_t)d;
    return true;
}
// Exactly three comma-separated numbers.
bool ReadTriple(const std::string& text, float* out) {
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(',', at);
        if ((i < 2) != (comma != std::string::npos))
            return false;
        double v;
        if (!WholeNumber(text.substr(at, i < 2 ? comma - at : std::string::npos), v))
            return false;
        out[i] = (float)v;
        at = comma + 1;
    }
    return true;
}

// Elevation and heading of a direction, as the preset reader computes them.
void Angles(const float* d, float& elevation, float& heading) {
    double len = std::sqrt((double)d[0] * d[0] + (double)d[1] * d[1] + (double)d[2] * d[2]);
    if (len < 1e-4) {
        elevation = heading = 0;
        return;
    }
    double c = -d[2] / len, a = -d[0] / len, b = -d[1] / len;
    double el = 1 - std::fabs(c) > 1e-4 ? std::atan(c / std::sqrt(1 - c * c)) : c * M_PI / 2;
    double hd;
    if (std::fabs(a) >= 1e-4) {
        hd = std::atan(b / a);
        if (a < 0 && b >= 0)
            hd += M_PI;
        else if (a < 0 && b < 0)
            hd -= M_PI;
    } else {
        hd = b > 0 ? M_PI / 2 : -M_PI / 2;
    }
    elevation = (float)(el * 180 / M_PI);
    heading = (float)(hd * 180 / M_PI);
}

float AmbientLevel(const float* diffuse, const float* ambient) {
    float m = std::max({diffuse[0], diffuse[1], diffuse[2]});
    if (m <= 1e-4f)
        return 0;
    double sum = 0;
    for (int c = 0; c < 3; ++c)
        if (double r = diffuse[c] / m; r > 1e-4)
            sum += ambient[c] / r;
    return (float)(std::floor(sum / 3 * 100 + 0.5) / 100);
}

} // namespace
} // namespace kx::files

using namespace kx;
using namespace kx::files;

KXAPI int32_t Kxi_SaveLightFile(const char* path, int32_t, int32_t) {
    if (!path)
        return KX_ERR_ARG;
    std::string p = InText(path), name = platform::FileNamePart(p);
    if (auto dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    std::vector<const LightRec*> lights;
    for (int32_t i = D().lights.NextFrom(0); i >= 0; i = D().lights.NextFrom(i + 1))
        if (const LightRec* l = D().lights.Get(i); l->part < 0)
            lights.push_back(l);
    std::string t = "[KLT]\nName=" + name + "\nnumber=" + std::to_string(lights.size()) +
                    "\nPartslight=0\nBackground=0\n";
    for (size_t i = 0; i < lights.size(); ++i) {
        KxLightRecord r;
        std::memcpy(&r, lights[i]->rec, sizeof r);
        t += "\n[Light" + std::to_string(i) + "]\nName=" + lights[i]->name +
             "\nSwitch=" + std::to_string(lights[i]->sw) +
             "\nShadeMode=" + std::to_string(lights[i]->shadeMode) +
             "\ntype=" + std::to_string(r.kind) + "\nSpotAngle=" + Num(r.spotAngle) +
             "\nDiffuse=" + Triple(r.diffuse) + "\nAmbient=" + Triple(r.ambient) +
             "\nLocation=" + Triple(r.location) + "\nDirection=" + Triple(r.direction) +
             "\nAttenuate=" + Triple(r.attenuation) + "\n";
    }
    std::string out;
    for (char c : acp::Encode(t)) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return platform::WriteFileAtomic(p, out) ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_LoadLightFile(const char* path, int32_t, int32_t) {
    if (!path)
        return KX_ERR_ARG;
    std::string p = InText(path), probe;
    if (!ReadAll(p, probe, size_t(4) << 20))
        return KX_ERR_NO_FILE;
    if (platform::IniKeyNames(p, "KLT").empty())
        return KX_ERR_NOT_MODEL;
    if (probe.empty() || (probe.back() != '\n' && probe.back() != '\r'))
        return KX_ERR_DAMAGED; // cut inside its last line
    // No scene holds more lights than the engine's limit, so no set written from one does.
    int32_t number = 0;
    if (!WholeInt(platform::IniGetString(p, "KLT", "number"), number) || number < 0 ||
        number > Kxi_GetMaxLightNum())
        return KX_ERR_DAMAGED;
    if (!platform::IniKeyNames(p, "Light" + std::to_string(number)).empty())
        return KX_ERR_DAMAGED; // more lights than it declares
    static const char* const kKeys[] = {"Name",      "Switch",   "ShadeMode", "type",
                                        "SpotAngle", "Diffuse",  "Ambient",   "Location",
                                        "Direction", "Attenuate"};
    std::vector<LightRec> entries;
    for (int32_t i = 0; i < number; ++i) {
        std::string sec = "Light" + std::to_string(i);
        std::vector<std::string> keys = platform::IniKeyNames(p, sec);
        for (const char* k : kKeys)
            if (std::none_of(keys.begin(), keys.end(), [&](const std::string& have) {
                    return platform::EqualsNoCase(have, k);
                }))
                return KX_ERR_DAMAGED;
        auto text = [&](const char* key) { return platform::IniGetString(p, sec, key, "", 511); };
        LightRec l;
        KxLightRecord r{};
        int32_t sw = 0;
        l.name = text("Name");
        std::string spot = text("SpotAngle");
        double angle = 30;
        if (!WholeInt(text("Switch"), sw) || !WholeInt(text("ShadeMode"), l.shadeMode) ||
            !WholeInt(text("type"), r.kind) || (!spot.empty() && !WholeNumber(spot, angle)) ||
            !ReadTriple(text("Diffuse"), r.diffuse) || !ReadTriple(text("Ambient"), r.ambient) ||
            !ReadTriple(text("Location"), r.location) ||
            !ReadTriple(text("Direction"), r.direction) ||
            !ReadTriple(text("Attenuate"), r.attenuation))
            return KX_ERR_DAMAGED;
        l.sw = l.applied = sw ? 1 : 0;
        r.spotAngle = (float)angle;
        r.ambientLevel = AmbientLevel(r.diffuse, r.ambient);
        Angles(r.direction, r.elevation, r.heading);
        std::memcpy(l.rec, &r, sizeof r);
        entries.push_back(l);
    }
    if (entries.empty())
        return KX_OK;
    for (int32_t i = D().lights.NextFrom(1); i >= 0; i = D().lights.NextFrom(i + 1))
        if (D().lights.Get(i)->part < 0)
            D().lights.Erase(i);
    D().lights.Put(0, entries[0]);
    for (size_t i = 1; i < entries.size(); ++i)
        D().lights.Add(entries[i]);
    S().currentLight = -1;
    return KX_OK;
}
