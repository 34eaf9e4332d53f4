// The library maker: the program folder's part, texture and colour library, made at build time
// from the engine's own shapes and renderer, so that nothing of it is drawn or modelled by hand.
//
// This header is the small modelling kit the part builders share: named materials made once per
// scene, and solids placed in millimetres in the part's own frame (x to the right, y away from
// the viewer, z up; a part stands on z = 0 with its front towards -y).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace libmaker {

// A surface colour: the name the user sees, diffuse red, green and blue (0..1), its shine and its
// opacity.
struct Finish {
    const char* label;
    float r, g, b;
    float highlight = 10.0f;
    float opacity = 1.0f;
    float specular = 0.2f;
};

// The finishes every builder may ask for by name ("oak", "white", "chrome", ...).
const Finish& FinishNamed(const std::string& name);

// One model of one part, and the engine colours made for it, each once.
class ModelKit {
public:
    // Makes a part below `parent` with one model, both called `name`.
    ModelKit(int32_t parent, const std::string& name);

    int32_t part() const { return part_; }
    int32_t model() const { return model_; }

    // A box of size (w, d, h) whose base centre stands at (x, y, z).
    void Box(const std::string& finish, float x, float y, float z, float w, float d, float h);
    // An upright cylinder, or a cone when top < 1 (the top's radius over the base's).
    void Cylinder(const std::string& finish, float x, float y, float z, float w, float d, float h,
                  float top = 1.0f, int sides = 32);
    // A sphere or ellipsoid filling (w, d, h) from z up.
    void Sphere(const std::string& finish, float x, float y, float z, float w, float d, float h);
    // A solid of revolution about z from (radius, height) section points, filling (w, d, h).
    void Revolve(const std::string& finish, float x, float y, float z, float w, float d, float h,
                 std::initializer_list<std::pair<float, float>> section);
    // Four square legs under a top of (w, d), inset from its edges.
    void Legs(const std::string& finish, float w, float d, float inset, float leg, float h);

    // The engine colour of a finish, made on first use.
    int32_t Colour(const std::string& finish);

private:
    int32_t Shape(int32_t kind, const std::string& finish, float x, float y, float z, float w,
                  float d, float h);

    int32_t part_ = -1;
    int32_t model_ = -1;
    std::map<std::string, int32_t> colours_;
};

// A point light of the part, hung at (x, y, z) of the part, warm white; the part carries it as
// its light information, so a placed lamp lights the room.
void AddPartLight(int32_t part, float x, float y, float z, float strength = 0.9f, bool spot = false);

} // namespace libmaker
