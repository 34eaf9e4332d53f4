/*
 * Writes each entry as a bare run of values in a fixed order. No tags or field markers separate
 * the values, so the order of the calls is the format, and moving one shifts everything after it.
 * Viewpoints and walk-path keys share one helper for the seven view values, so a change there
 * alters both records.
 */
#include "scriptobj/QWEntries.h"

#include "scriptobj/QWStream.h"

namespace scriptobj {

namespace {
void Floats(QWStream& s, const float* v, int n) {
    for (int i = 0; i < n; ++i) s.WriteFloat(v[i]);
}
void WriteView(QWStream& s, const ViewValues& v) {
    Floats(s, v.eye, 3);
    Floats(s, v.direction, 3);
    s.WriteFloat(v.fov);
    s.WriteFloat(v.bank);
    s.WriteFloat(v.distance);
}
} // namespace

void QWMaterial::Write(QWStream& s) {
    s.WriteString(name_.bytes());
    Floats(s, color.ambient, 3);
    Floats(s, color.diffuse, 3);
    Floats(s, color.specular, 3);
    Floats(s, color.emission, 3);
    s.WriteFloat(color.opacity);
    s.WriteFloat(color.refraction);
    s.WriteFloat(color.reflection);
    s.WriteFloat(color.highlight);
    s.WriteInt16(color.mirrorFlag);
    // Sixteen Floats take 64 bytes in binary form; the flag and this padding bring the record to
    // 68.
    s.WriteUInt16(0);
}

void QWTexture::Write(QWStream& s) {
    s.WriteString(name_.bytes());
    s.WriteString(imageFile.bytes());
    s.WriteInt32(method);
    s.WriteInt32(direction);
    s.WriteFloat(hDiv);
    s.WriteFloat(vDiv);
    s.WriteInt32(modulation);
    s.WriteInt32(reverse);
    s.WriteFloat(rotate);
}

void QWLight::Write(QWStream& s) {
    s.WriteString(name_.bytes());
    Floats(s, light.diffuse, 3);
    Floats(s, light.ambient, 3);
    Floats(s, light.direction, 3);
    Floats(s, light.location, 3);
    s.WriteFloat(light.ambientLevel);
    s.WriteFloat(light.elevation);
    s.WriteFloat(light.heading);
    s.WriteFloat(light.reserved);
    s.WriteFloat(light.spotAngle);
    Floats(s, light.attenuation, 3);
    s.WriteInt32(light.kind);
    // Written after the light record, which ends with kind: 20 Floats and one Int32 make its 84
    // bytes.
    s.WriteInt32(lightSwitch);
}

void QWViewpoint::Write(QWStream& s) {
    s.WriteString(name_.bytes());
    WriteView(s, view);
}

void QWBackground::Write(QWStream& s) {
    s.WriteString(imageFile.bytes());
    s.WriteInt32(color);
    s.WriteInt16(fitMode);
    s.WriteInt16(pane);
}

void QWWalkPath::Write(QWStream& s) {
    s.WriteString(name_.bytes());
    s.WriteInt16(type);
    // The same 16-bit count drives the loop, so the number written matches the keys that follow.
    uint16_t n = static_cast<uint16_t>(keys.size() & 0xFFFF);
    s.WriteUInt16(n);
    for (uint16_t i = 0; i < n; ++i) {
        WriteView(s, keys[i].view);
        s.WriteDouble(keys[i].seconds);
    }
}

} // namespace scriptobj
