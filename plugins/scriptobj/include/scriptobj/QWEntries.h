// The scene-level entries of a script: colours, textures, lights, viewpoints, backgrounds and
// walk paths. The scene needs two things of each: a copy and its record. The records, each
// value through QWStream (so both encodings hold them), are:
//
//   COLR entry  String name; the 68-byte colour record: Float ambient r g b, diffuse r g b,
//               specular r g b, emission r g b, opacity, refraction, reflection, highlight,
//               Int16 mirror flag, UInt16 0 (padding).
//   TXTR entry  String name, String image file (relative to the script or absolute),
//               Int32 method, Int32 direction, Float horizontal extent, Float vertical extent,
//               Int32 modulation bits, Int32 reverse, Float rotation.
//   LIGT entry  String name; the 84-byte light record: Float diffuse r g b, ambient r g b,
//               direction x y z, location x y z, ambient level, elevation, heading, reserved,
//               spot angle, attenuation 1 2 3, Int32 kind (0 parallel, 1 point, 2 spot);
//               Int32 switch (1 on).
//   VIEW entry  String name, Float eye x y z, Float direction x y z, Float field of view,
//               Float bank, Float distance.
//   BACK entry  String image file (empty: plain colour), Int32 colour 0xBBGGRR,
//               Int16 fit mode (0 centre, 1 stretch, 2 tile), Int16 pane (-1 every pane).
//   LEAD entry  String name, Int16 type (1 straight, else curved), UInt16 key count, per key
//               the seven view values as in VIEW (eye, direction, fov, bank, distance) and
//               Double seconds to the next key.
#pragma once

#include "scriptobj/QWCore.h"

#include <memory>
#include <vector>

namespace scriptobj {

class QWEntry : public QWScriptObject {
public:
    // A new entry of the same class with the same values, or none.
    virtual std::unique_ptr<QWEntry> Copy() const = 0;
};

template <typename Derived> class QWEntryT : public QWEntry {
public:
    std::unique_ptr<QWEntry> Copy() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

struct ColorInfo {
    float ambient[3] = {0.2f, 0.2f, 0.2f};
    float diffuse[3] = {0.8f, 0.8f, 0.8f};
    float specular[3] = {0, 0, 0};
    float emission[3] = {0, 0, 0};
    float opacity = 1.0f;
    float refraction = 1.0f;
    float reflection = 0.0f;
    float highlight = 0.0f;
    int16_t mirrorFlag = 0;
};

class QWMaterial : public QWEntryT<QWMaterial> {
public:
    ColorInfo color;
    void Write(QWStream& stream) override;
};

class QWTexture : public QWEntryT<QWTexture> {
public:
    QWString imageFile;
    int32_t method = 0;
    int32_t direction = 0;
    float hDiv = 1.0f, vDiv = 1.0f;
    int32_t modulation = 1;
    int32_t reverse = 0;
    float rotate = 0.0f;
    void Write(QWStream& stream) override;
};

struct LightRecord {
    float diffuse[3] = {1, 1, 1};
    float ambient[3] = {0, 0, 0};
    float direction[3] = {0, 0, -1};
    float location[3] = {0, 0, 0};
    float ambientLevel = 0.3f;
    float elevation = 45.0f;
    float heading = 0.0f;
    float reserved = 0.0f;
    float spotAngle = 30.0f;
    float attenuation[3] = {1, 0, 0};
    int32_t kind = 0;
};

class QWLight : public QWEntryT<QWLight> {
public:
    LightRecord light;
    int32_t lightSwitch = 1;
    void Write(QWStream& stream) override;
};

struct ViewValues {
    float eye[3] = {0, 0, 0};
    float direction[3] = {0, 1, 0};
    float fov = 80.0f;
    float bank = 0.0f;
    float distance = 1000.0f;
};

class QWViewpoint : public QWEntryT<QWViewpoint> {
public:
    ViewValues view;
    void Write(QWStream& stream) override;
};

class QWBackground : public QWEntryT<QWBackground> {
public:
    QWString imageFile;
    int32_t color = 0xFFFFFF;
    int16_t fitMode = 0;
    int16_t pane = -1;
    void Write(QWStream& stream) override;
};

class QWWalkPath : public QWEntryT<QWWalkPath> {
public:
    struct Key {
        ViewValues view;
        double seconds = 1.0;
    };
    int16_t type = 0;
    std::vector<Key> keys;
    void Write(QWStream& stream) override;
};

} // namespace scriptobj
