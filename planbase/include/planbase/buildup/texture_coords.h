// Texture coordinates of build-up faces, in repeats of the face's texture: planar projection on
// given axes, projection on axes derived from a normal and an up direction turned by an angle,
// box projection for the six axis directions, and rescaling of coordinates in plan units.
// Failures are found before anything is written.
#pragma once

#include "planbase/buildup/vector3.h"
#include "planbase/elements.h"

namespace planbase::buildup {

// Flip flags: bit 0 negates u, bit 1 negates v.
int ProjectTextureCoords(const MDVector3* points, int n, const TextureRecord& texture,
                         MDPoint2* out, const MDVector3& origin, const MDVector3& uAxis,
                         const MDVector3& vAxis, int flip);
int ProjectTextureCoordsRotated(const MDVector3* points, int n, const TextureRecord& texture,
                                MDPoint2* out, const MDVector3& origin, const MDVector3& normal,
                                const MDVector3& up, double angle, int flip);
// Box kinds 0 to 5: faces looking along +x, -x, +y, -y, +z, -z.
int ProjectBoxTextureCoords(const MDVector3* points, int n, const TextureRecord& texture,
                            MDPoint2* out, const MDVector3& origin, int kind, double angle,
                            int flip);
// Every (u, v) becomes (u c / a, v d / b); -2 when a size is below kFltEpsilon.
int ScaleTextureCoords(MDPoint2* out, const MDPoint2* in, int n, float a, float b, float c,
                       float d);

} // namespace planbase::buildup
