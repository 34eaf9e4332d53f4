// Light sets (.klt) in the scene-preset ini layout, so presets and light sets read each other:
//   [KLT] Name, number, Partslight, Background
//   [LightN] Name, Switch, ShadeMode, type, SpotAngle, Diffuse, Ambient, Location, Direction,
//            Attenuate (number lists separated by commas; locations in millimetres)
// A set holds the lights that belong to no part. Loading one puts its first entry into light 0
// and the others into new lights, in place of the scene's other partless lights.
#include "files.h"

#include "../engine.h"
#include "kx3d/kx3d_files.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/profile.h"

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
// At most three comma-separated fields; what is not a number counts as 0.
void ReadTriple(const std::string& text, float* out) {
    out[0] = out[1] = out[2] = 0;
    size_t at = 0;
    for (int i = 0; i < 3 && at <= text.size(); ++i) {
        size_t comma = i < 2 ? text.find(',', at) : std::string::npos;
        std::string f =
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        double v = std::strtod(f.c_str(), &end);
        out[i] = end != f.c_str() && std::isfinite(v) ? (float)v : 0.f;
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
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
    int32_t number = platform::IniGetInt(p, "KLT", "number", 0);
    std::vector<LightRec> entries;
    for (int32_t i = 0; i < number && i < 1024; ++i) {
        std::string sec = "Light" + std::to_string(i);
        if (platform::IniKeyNames(p, sec).empty())
            break;
        LightRec l;
        KxLightRecord r{};
        l.name = platform::IniGetString(p, sec, "Name", "光源" + std::to_string(i), 511);
        l.sw = l.applied = platform::IniGetInt(p, sec, "Switch", 1) ? 1 : 0;
        l.shadeMode = platform::IniGetInt(p, sec, "ShadeMode", 0);
        r.kind = platform::IniGetInt(p, sec, "type", 0);
        std::string spot = platform::IniGetString(p, sec, "SpotAngle", "", 511);
        r.spotAngle = spot.empty() ? 30.f : (float)std::atof(spot.c_str());
        ReadTriple(platform::IniGetString(p, sec, "Diffuse", "", 511), r.diffuse);
        ReadTriple(platform::IniGetString(p, sec, "Ambient", "", 511), r.ambient);
        ReadTriple(platform::IniGetString(p, sec, "Location", "", 511), r.location);
        ReadTriple(platform::IniGetString(p, sec, "Direction", "", 511), r.direction);
        ReadTriple(platform::IniGetString(p, sec, "Attenuate", "", 511), r.attenuation);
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
