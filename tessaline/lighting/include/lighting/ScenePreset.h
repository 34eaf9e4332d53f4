// ScenePreset: a named set of lights, a background and a rule for the lights of parts, read from
// a preset file (an ini file in the system code page) or taken from the current scene, and
// applied to the scene in one step. The path's mode word "<Aquire>" takes a snapshot of the
// scene into a second preset kept inside this one, "<Apply>" applies that snapshot.
#pragma once

#include <kx3d/kx3d_types.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace tessaline {

struct ScenePresetLight {
    QString name;
    int32_t lightSwitch = 1;
    int32_t shadeMode = 0;
    KxLightRecord record{};
    int32_t light = -1; // the engine light it went to at the last apply
};

struct ScenePresetPartLight {
    int32_t part = -1;
    int32_t lightSwitch = 0;
};

struct ScenePresetData {
    QString name;
    std::vector<ScenePresetLight> lights;
    std::vector<ScenePresetPartLight> partLights;
    int32_t partLightMode = 0;   // 0 restore the listed switches; 2, 3, 4 by part kind
    int32_t backgroundFlags = 0; // bit 0 colour given, bit 1 image file given
    int32_t displayCode = 0;     // 0, 1, 2: background display mode 0, 1, 3
    int32_t backgroundColour = 0;
    QString backgroundFile;
    QString thumbnailFile;
    int32_t partLightOverride = -1;
};

class ScenePreset {
public:
    ScenePreset();
    ~ScenePreset();

    bool Load(const QString& path);
    bool apply(bool bClearGlobalLights, int32_t nMask);
    bool Aquire(int32_t nMask);
    void Clear();
    void SetPLSwitch(int32_t value) { data_.partLightOverride = value; }
    const QString& path() const { return path_; }
    QString name() const { return exists_ ? data_.name : QString(); }
    void setName(const QString& n) { data_.name = n; }
    double North() const;
    void SetNorth(double degrees);
    bool exists() const { return exists_; }
    int32_t LightsNum() const { return exists_ ? int32_t(data_.lights.size()) : 0; }
    QString LightName(int32_t index) const;
    void SetLightName(int32_t index, const QString& name);
    const ScenePresetData& Data() const { return data_; }

    // The file rules, open for tests: the ambient level of a diffuse and ambient colour, and the
    // angles toward a light from the direction it travels.
    static float CalcAmbientLevel(const float (&diffuse)[3], const float (&ambient)[3]);
    static void DirectionToAngles(KxLightRecord& record);

private:
    bool ReadPresetFile();
    void AcquireScene(int32_t mask);
    void ApplyPreset(bool clear, int32_t mask);
    static int32_t FindLightByName(const QString& lightName);
    void ApplyPartLightRule(int32_t part, int32_t s);
    static void SetPartLightSwitch(int32_t part, int32_t lightSwitch);
    void RotateByNorth(KxLightRecord& record) const;

    QString path_;
    bool exists_ = false;
    QString baseFolder_;
    double northAngle_ = 0; // radians, minus the north direction
    std::unique_ptr<ScenePreset> snapshot_;
    ScenePresetData data_;
};

} // namespace tessaline
