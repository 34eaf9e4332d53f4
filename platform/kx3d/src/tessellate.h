// Turns a shape's kind and parameters into face groups in unit space.
//
// Unit space and origins, one rule for every kind: the solid fills x and y in [-0.5, 0.5] and z in
// [0, 1], so the shape's size is its extent and its position is the centre of its base. Round
// kinds (sphere, cylinder, ring, revolution) keep the full turn's frame when only part of the turn
// is built, so a half cylinder stays half of the cylinder of that diameter. Faces are wound
// counter-clockwise seen from outside and carry outward normals.
#pragma once

#include "document.h"

namespace kx {

Mesh Tessellate(const Shape& s);
PolyMesh DefaultPolyMesh();
void DefaultUV(Primitive& p);
// Texture coordinates from a mapping, for one face group (shape unit space in, model mm via m).
void MapTexture(Primitive& p, const Mat4& toModel, const TextureRec& t);

} // namespace kx
