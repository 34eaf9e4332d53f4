/*
 * Reads a lighting scene from a preset file or from the running scene, keeps it in data_, and
 * writes it back to the scene. Load and Aquire both start with Clear and set exists_ only when
 * they succeed; apply does nothing until one of them has. SetNorth has to follow them, since Clear
 * resets the angle, and it turns the light directions during apply. A path that contains a
 * bracketed word works on a second preset, snapshot_, and leaves this object's own data alone.
 */
#include "lighting/ScenePreset.h"

#include "lighting/LIT_MAIN.h"
#include "shapes/MDL_MAIN.h"
#include "lighting/LightingRequests.h"
#include "shell/KxRegistClass.h"
#include "shell/SubsystemState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <tlos/paths.h>
#include <tlos/profile.h>

#include <QFileInfo>

#include <cmath>

namespace tessaline {

namespace {
constexpr double kPi = 3.14159265358979;
// A text value is read into a 512-byte buffer: 511 bytes and its NUL.
constexpr std::size_t kTextBuffer = 512;

QString Text(const std::string& file, const char* section, const char* key,
             const QString& def = QString()) {
    // Text crosses as UTF-8 in both directions, the default included, so a default outside ASCII
    // comes through intact.
    return QString::fromStdString(
        platform::IniGetString(file, section, key, def.toStdString(), kTextBuffer));
}

int32_t Int(const std::string& file, const char* section, const char* key, int32_t def) {
    return platform::IniGetInt(file, section, key, def);
}

// Up to three comma-separated numbers; the third takes the rest; a field that is no number
// counts as 0, a missing one too. The count of fields present.
int Numbers(const QString& text, float (&out)[3]) {
    out[0] = out[1] = out[2] = 0;
    if (text.isEmpty())
        return 0;
    // Empty fields are kept by the split, so "1,,3" counts as three fields and gives 1, 0, 3.
    const QStringList parts = text.split(u',');
    const int n = std::min<int>(3, int(parts.size()));
    for (int i = 0; i < n; ++i) {
        const QString f = i == 2 ? parts.mid(2).join(u',') : parts[i];
        out[i] = MDL_MAIN::StringToFloat(f, 0);
    }
    return n;
}

QString Light(int32_t i) { return QStringLiteral("Light") + QString::number(i); }

// The parts of a scene that a mask names; 0 names them all.
constexpr int32_t kMaskLights = 1, kMaskBackground = 2, kMaskPartLights = 4;
} // namespace

ScenePreset::ScenePreset() { Clear(); }
ScenePreset::~ScenePreset() = default;

// snapshot_ is left out on purpose of the reset: a scene taken with the bracketed word outlives
// later loads. The north angle does go back to 0, so an angle set before Load or Aquire is lost.
void ScenePreset::Clear() {
    path_.clear();
    baseFolder_.clear();
    exists_ = false;
    data_ = ScenePresetData{};
    northAngle_ = 0;
}

// The angle is stored in radians with its sign turned: SetNorth(90) stores about -1.5708, and
// North gives 90 again.
double ScenePreset::North() const { return -northAngle_ * 180 / kPi; }
void ScenePreset::SetNorth(double degrees) { northAngle_ = -degrees * kPi / 180; }

// An index outside the list yields an empty name here, and SetLightName ignores it, so callers
// need no range check of their own.
QString ScenePreset::LightName(int32_t index) const {
    if (index < 0 || index >= int32_t(data_.lights.size()))
        return QString();
    return data_.lights[size_t(index)].name;
}

void ScenePreset::SetLightName(int32_t index, const QString& name) {
    if (index >= 0 && index < int32_t(data_.lights.size()))
        data_.lights[size_t(index)].name = name;
}

bool ScenePreset::Load(const QString& path) {
    // The word is looked for anywhere in the path. For "<Apply>" the brackets are at 0 and 6, so
    // mid(1, 5) gives "Apply"; without a closing bracket the word stays empty and the path is
    // treated as a file.
    const int open = path.indexOf(u'<');
    const int close = open >= 0 ? path.indexOf(u'>', open + 1) : -1;
    const QString word = close > open ? path.mid(open + 1, close - open - 1) : QString();
    if (word.compare(QStringLiteral("Aquire"), Qt::CaseInsensitive) == 0) {
        if (!snapshot_)
            snapshot_ = std::make_unique<ScenePreset>();
        snapshot_->Aquire(0);
        // False tells the caller that no preset was loaded into this object, not that the snapshot
        // failed.
        return false;
    }
    if (word.compare(QStringLiteral("Apply"), Qt::CaseInsensitive) == 0) {
        if (!snapshot_)
            snapshot_ = std::make_unique<ScenePreset>();
        // With no earlier snapshot the new object has exists_ false, so this apply returns without
        // touching the scene.
        snapshot_->apply(false, 0);
        return false;
    }
    Clear();
    // From here on a failure leaves the object empty with exists_ false; the scene held before is
    // already gone.
    if (!QFileInfo::exists(path))
        return false;
    path_ = path;
    if (!ReadPresetFile())
        return false;
    // Background names from a file are taken relative to the data folder. Aquire leaves this
    // empty, which makes ApplyPreset use the image name as it stands.
    baseFolder_ = KxRegist().DataDir();
    exists_ = true;
    return true;
}

bool ScenePreset::ReadPresetFile() {
    const std::string file = path_.toStdString();
    // A file without any key in its KLT section is not accepted as a preset.
    if (platform::IniKeyNames(file, "KLT").empty())
        return false;
    data_.name = Text(file, "KLT", "Name");
    if (data_.name.isEmpty() && !path_.isEmpty()) {
        // Without a Name the file's stem serves: "scenes/noon.x" gives "noon". When there is no
        // separator, cut is -1 and mid(0) keeps the whole stem.
        const int dot = path_.lastIndexOf(u'.');
        if (dot >= 0) {
            const QString stem = path_.left(dot);
            const int cut = std::max(stem.lastIndexOf(u'\\'), stem.lastIndexOf(u'/'));
            data_.name = stem.mid(cut + 1);
        }
    }
    const int32_t number = Int(file, "KLT", "number", 0);
    for (int32_t i = 0; i < number; ++i) {
        const QByteArray sec = Light(i).toLatin1();
        // Sections must be numbered without gaps from Light0. If number is 5 but Light2 is
        // missing, only Light0 and Light1 are loaded.
        if (platform::IniKeyNames(file, sec.constData()).empty())
            break;
        ScenePresetLight l;
        l.name = Text(file, sec, "Name", QStringLiteral("光源") + QString::number(i));
        l.lightSwitch = Int(file, sec, "Switch", 1);
        l.shadeMode = Int(file, sec, "ShadeMode", 0);
        l.record.kind = Int(file, sec, "type", 0);
        const QString spot = Text(file, sec, "SpotAngle");
        // Read as text so that a blank or missing angle can be told from a written one: blank
        // gives 30, while text that is no number gives 0.
        l.record.spotAngle = spot.trimmed().isEmpty() ? 30 : MDL_MAIN::StringToFloat(spot, 0);
        float v[3];
        Numbers(Text(file, sec, "Diffuse"), v);
        std::copy(v, v + 3, l.record.diffuse);
        Numbers(Text(file, sec, "Ambient"), v);
        std::copy(v, v + 3, l.record.ambient);
        Numbers(Text(file, sec, "Location"), v);
        std::copy(v, v + 3, l.record.location);
        Numbers(Text(file, sec, "Direction"), v);
        std::copy(v, v + 3, l.record.direction);
        Numbers(Text(file, sec, "Attenuate"), v);
        std::copy(v, v + 3, l.record.attenuation);
        // Both derived steps need the fields above filled first: the level comes from diffuse and
        // ambient, the angles from the direction.
        l.record.ambientLevel = CalcAmbientLevel(l.record.diffuse, l.record.ambient);
        DirectionToAngles(l.record);
        l.record.reserved = 0;
        data_.lights.push_back(l);
    }
    // Values 1 to 3 become the rule modes 2 to 4 that ApplyPartLightRule tests. Any other value
    // gives 0, and as a file fills no partLights list, applying then leaves the part lights alone.
    switch (Int(file, "KLT", "Partslight", 0)) {
    case 1: data_.partLightMode = 2; break;
    case 2: data_.partLightMode = 3; break;
    case 3: data_.partLightMode = 4; break;
    default: data_.partLightMode = 0; break;
    }
    if (Int(file, "KLT", "Background", 0) != 0) {
        float c[3];
        // The colour counts only with all three fields present; "1,1" sets no colour flag.
        // Channels are fractions, so 0.2 becomes 51, and a value outside 0 to 1 becomes 0.
        if (Numbers(Text(file, "Background", "Color"), c) == 3) {
            int32_t rgb[3];
            for (int i = 0; i < 3; ++i)
                rgb[i] = c[i] > 0 && c[i] <= 1 ? rt::CLng(double(c[i]) * 255) : 0;
            data_.backgroundColour = rt::RGB(rgb[0], rgb[1], rgb[2]);
            data_.backgroundFlags |= 1;
        }
        data_.backgroundFile = Text(file, "Background", "Filename ");
        if (!data_.backgroundFile.isEmpty())
            data_.backgroundFlags |= 2;
        // displayCode is an internal code which ApplyPreset turns back into a scene mode: 3 in the
        // file is stored as 2 and goes out as 3, while 2 is stored as 1 and goes out as 1.
        switch (Int(file, "Background", "DisplayMode", 0)) {
        case 1: data_.displayCode = 0; break;
        case 0:
        case 2: data_.displayCode = 1; break;
        case 3: data_.displayCode = 2; break;
        default: data_.displayCode = 0; break;
        }
    }
    if (Int(file, "KLT", "BackgroundThumbnail", 0) != 0)
        data_.thumbnailFile = Text(file, "BackgroundThumbnail", "Filename ");
    return true;
}

// Ambient is expressed as one level relative to the diffuse colour scaled to a maximum of 1.
// Diffuse 1, 0.5, 0.5 with ambient 0.2, 0.1, 0.1 gives 0.2 in each channel and so 0.2 overall,
// rounded to two decimals. Channels with next to no diffuse are skipped to avoid dividing by zero,
// but the divisor stays 3.
float ScenePreset::CalcAmbientLevel(const float (&d)[3], const float (&a)[3]) {
    const float m = std::max({d[0], d[1], d[2]});
    if (m <= 0.0001f)
        return 0;
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
        const double r = d[c] / m;
        if (r > 0.0001)
            sum += a[c] / r;
    }
    return static_cast<float>(std::floor(sum / 3 * 100 + 0.5) / 100);
}

void ScenePreset::DirectionToAngles(KxLightRecord& r) {
    const double len = std::sqrt(double(r.direction[0]) * r.direction[0] +
                                 double(r.direction[1]) * r.direction[1] +
                                 double(r.direction[2]) * r.direction[2]);
    // A vector of no length has no direction, so both angles are set to 0 instead of being
    // computed from it.
    if (len < 0.0001) {
        r.elevation = r.heading = 0;
        return;
    }
    LIT_MAIN::AnglesFromDirection(r);
}

void ScenePreset::RotateByNorth(KxLightRecord& r) const {
    const double a = northAngle_;
    if (std::fabs(a) <= 0.0001)
        return;
    // Both old values are saved first because the second line still needs the x that the first
    // overwrites. The turn is about the z axis: at north 90 the direction (0, 1) becomes (1, 0),
    // and z is unchanged. The angles are then rebuilt to match.
    const double x = r.direction[0], y = r.direction[1];
    r.direction[0] = static_cast<float>(x * std::cos(a) - y * std::sin(a));
    r.direction[1] = static_cast<float>(x * std::sin(a) + y * std::cos(a));
    DirectionToAngles(r);
}

bool ScenePreset::Aquire(int32_t nMask) {
    Clear();
    // Mask 0 becomes -1, which has all bits set, so the private methods can test bits without a
    // special case for "everything".
    AcquireScene(nMask == 0 ? -1 : nMask);
    path_.clear();
    baseFolder_.clear();
    exists_ = true;
    return true;
}

void ScenePreset::AcquireScene(int32_t m) {
    if (m & kMaskBackground) {
        int32_t kind = 0, colour = 0, mode = 0;
        QString image;
        if (lighting::ChannelRequestsTable().GetBGInfo)
            lighting::ChannelRequestsTable().GetBGInfo(kind, colour, mode, image);
        if (kind == 1) {
            data_.backgroundFile = image;
            data_.backgroundFlags |= 2;
        }
        // The inverse of the mapping in ApplyPreset, so modes 1 and 3 survive a round trip through
        // a snapshot.
        data_.displayCode = mode == 1 ? 1 : mode == 3 ? 2 : 0;
        data_.backgroundColour = colour;
        data_.backgroundFlags |= 1;
    }
    char name[512] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name)) {
        const int32_t part = Kxi_GetLightParts(l);
        // A negative part marks a light that belongs to no part; it is stored whole. For a part's
        // light only the part index and its switch are kept.
        if (part < 0) {
            ScenePresetLight e;
            if ((m & kMaskLights) && LIT_MAIN::ReadLight(l, e.record, e.name)) {
                e.lightSwitch = Kxi_GetLightSwitch(l);
                e.shadeMode = Kxi_GetShadeModeForRayTrace(l);
                data_.lights.push_back(e);
            }
        } else if (m & kMaskPartLights) {
            const int32_t s = Kxi_GetLightPartsSwitch(part);
            if (s >= 0)
                data_.partLights.push_back({part, s});
        }
    }
    Kxi_SetCurrentLight(-1);
    // Mode 0 makes ApplyPreset replay the recorded switches one by one instead of running a rule
    // over the part tree.
    data_.partLightMode = 0;
}

bool ScenePreset::apply(bool bClearGlobalLights, int32_t nMask) {
    if (!exists_)
        return false;
    ApplyPreset(bClearGlobalLights, nMask == 0 ? -1 : nMask);
    return true;
}

void ScenePreset::ApplyPreset(bool clear, int32_t mask) {
    // A preset without lights leaves the scene's lights as they are, even when clear is set.
    if (!data_.lights.empty()) {
        Kxi_OffAllLights();
        Kxi_TurnLights(0);
        char name[512] = {};
        if (clear) {
            // Indices are collected first and deleted afterwards, so the walk never steps on from
            // a deleted light. Light 0 is kept and takes the first preset entry below.
            std::vector<int32_t> gone;
            for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name))
                if (Kxi_GetLightParts(l) < 0 && l > 0)
                    gone.push_back(l);
            for (int32_t l : gone)
                Kxi_DelLight(l);
            Kxi_SetCurrentLight(-1);
        }
        for (size_t i = 0; i < data_.lights.size(); ++i) {
            ScenePresetLight& e = data_.lights[i];
            int32_t light = -1;
            if (clear) {
                light = i == 0 ? 0 : Kxi_CreateLight();
            } else {
                // Without clearing, a light of the same name is overwritten, ignoring case, and a
                // new one is created only if none matches.
                light = FindLightByName(e.name);
                if (light < 0)
                    light = Kxi_CreateLight();
            }
            e.light = light;
            if (light < 0)
                continue;
            // The record goes as the file gave it, direction vector and angles alike.
            KxLightRecord copy = e.record;
            // Only the copy is turned; turning the stored record would add the north angle again
            // at each apply.
            RotateByNorth(copy);
            Kxi_SetLight(light, &copy, e.name.toUtf8().constData());
            // The name is read back so that the entry holds the one the scene reports for this
            // light.
            if (Kxi_GetLightName(light, name) >= 0)
                e.name = QString::fromUtf8(name);
            Kxi_SetShadeModeForRayTrace(light, e.shadeMode);
        }
        // Switching waits until all lights are set up. Entries that got no light, or whose switch
        // is 0, stay off from the step above.
        for (const ScenePresetLight& e : data_.lights)
            if (e.light >= 0 && e.lightSwitch != 0)
                LIT_MAIN::SwitchLight(e.light, e.lightSwitch, false);
        Kxi_UpdateLightsStatus();
        // The scene is lit again by the switches just set.
        Kxi_TurnLights(1);
    }
    if (data_.partLightMode == 0) {
        // Recorded indices may no longer exist in the scene by now, so each is checked before use.
        for (const ScenePresetPartLight& p : data_.partLights)
            if (Kxi_CheckPartsIndex(p.part) >= 0)
                SetPartLightSwitch(p.part, p.lightSwitch);
    } else {
        ApplyPartLightRule(0, data_.partLightMode == 2 ? 0 : 1);
    }
    if ((mask & kMaskBackground) && data_.backgroundFlags != 0) {
        int32_t kind = 0, colour = 0, mode = 0;
        // Starting from the current background keeps its colour when the preset carries none.
        QString image;
        if (lighting::ChannelRequestsTable().GetBGInfo)
            lighting::ChannelRequestsTable().GetBGInfo(kind, colour, mode, image);
        image = baseFolder_.isEmpty() ? data_.backgroundFile : baseFolder_ + data_.backgroundFile;
        // Preset files name their pictures with "\" and in any letter case.
        if (!image.isEmpty())
            image = QString::fromStdString(platform::ResolveCase(image.toStdString()));
        // The file name is tested apart from the path, because an empty name would leave image
        // pointing at the data folder, which can exist. If the picture is not found, the
        // background falls back to kind 0 with no image.
        if (!data_.backgroundFile.isEmpty() && QFileInfo::exists(image) &&
            (data_.backgroundFlags & 2)) {
            kind = 1;
            mode = data_.displayCode == 2 ? 3 : data_.displayCode;
        } else {
            kind = 0;
            mode = 0;
            image.clear();
        }
        if (data_.backgroundFlags & 1)
            colour = data_.backgroundColour;
        if (lighting::ChannelRequestsTable().SetBGInfo)
            lighting::ChannelRequestsTable().SetBGInfo(kind, colour, mode, image);
    }
}

int32_t ScenePreset::FindLightByName(const QString& lightName) {
    char name[512] = {};
    int32_t found = -1;
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name))
        if (QString::fromUtf8(name).compare(lightName, Qt::CaseInsensitive) == 0) {
            found = l;
            break;
        }
    Kxi_SetCurrentLight(-1);
    return found;
}

// Walks the part tree downwards, handing each child the switch value its parent ended with. An
// index that yields no ID ends that branch, children included.
void ScenePreset::ApplyPartLightRule(int32_t part, int32_t s) {
    int32_t flags = 0, second = 0;
    if (Kxi_GetWorkPartsID(part, &flags, &second) < 0)
        return;
    const int32_t mode = data_.partLightMode;
    // The order of the tests matters: -1 has all bits set and would match both masks, and flags
    // that match 0x10000009 match 0x10000001 too. In mode 3 the first of these masks gives 1 and
    // the second 0; modes 2 and 4 give both the same value.
    if (flags == -1) {
        if (s >= 0)
            SetPartLightSwitch(part, s);
    } else if ((flags & 0x10000009) == 0x10000009) {
        s = mode == 2 ? 0 : 1;
        SetPartLightSwitch(part, s);
    } else if ((flags & 0x10000001) == 0x10000001) {
        s = mode == 4 ? 1 : 0;
        // An override of -1 means none. Another negative value leaves this part's switch alone and
        // is passed on to the children.
        if (data_.partLightOverride != -1)
            s = data_.partLightOverride;
        if (s >= 0)
            SetPartLightSwitch(part, s);
    } else if (s >= 0) {
        SetPartLightSwitch(part, s);
    }
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i)
        ApplyPartLightRule(Kxi_GetChildPartsIndex(part, i), s);
}

void ScenePreset::SetPartLightSwitch(int32_t part, int32_t lightSwitch) {
    if (Kxi_GetPartsLightIndex(part) < 0)
        return;
    // The plain switch takes only 0 or 1, while the extended info below receives the value
    // unchanged. That info is read first so its other fields are written back as they were.
    Kxi_SetLightPartsSwitch(part, lightSwitch != 0 ? 1 : 0);
    KxExtendLightInfo info{};
    info.version = 2;
    if (Kxi_GetExtendLightInfoEx(part, &info) == 0) {
        info.lightSwitch = lightSwitch;
        Kxi_SetExtendLightInfoEx(part, &info);
    }
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::ScenePreset>::operator()(
    tessaline::ScenePreset* p) const {
    // The holder of the pointer owns the preset; deleting it also frees its snapshot, and a null
    // pointer is harmless to delete.
    delete p;
}
