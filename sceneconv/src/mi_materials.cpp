// Textures inline as color textures, one material per colour and per colour-and-texture pair,
// and the lights with their shaders, data blocks and instances.
#include "buffered_file.h"
#include "dib.h"
#include "engine_binding.h"
#include "library_state.h"
#include "mi_converter.h"
#include "tlos/acp.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace sceneconv {

namespace {

// Written as "magic" into each light's user data block; WriteModel puts a different value into
// object blocks, so the two kinds can be told apart by this number.
constexpr int32_t kLightMagic = 1449421940; // "Vdlt"
constexpr std::size_t kPathCapacity = 1024;
constexpr uint32_t kRunLength8 = 1, kRunLength4 = 2; // compression values of the bitmap header

// Any entry that stat can reach counts, directories included. The answer only selects the wording
// of a warning in WriteTextureImage.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 2047 bytes, because vsnprintf never writes past the buffer and always ends
// it with a zero. The attribute on the declaration lets the compiler check the arguments against
// the format.
std::string Format(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void TakeLarger(float (&maximum)[3], const float (&colour)[3]) {
    // One larger channel is enough to replace the whole triple, so the maximum is always the
    // colour of a single light and not a mix of channels. With a maximum of (0.5, 0.5, 0.5), a
    // light of (0.6, 0.1, 0.1) takes over all three values.
    if (colour[0] > maximum[0] || colour[1] > maximum[1] || colour[2] > maximum[2])
        std::memcpy(maximum, colour, sizeof maximum);
}

} // namespace

// Returns an empty string for a negative index, an index past the table, or a colour that
// WriteMaterial could not read from the engine. Valid only after WriteMaterials has filled the
// table.
std::string MiSceneConverter::ColourMaterialName(int32_t colour) const {
    return colour >= 0 && static_cast<std::size_t>(colour) < colourMaterials_.size()
               ? colourMaterials_[static_cast<std::size_t>(colour)]
               : std::string();
}

// Must run before any textured material is written, since WriteMaterial reads the parameters and
// names gathered here and textureCount_ is part of its lookup key. Both tables are indexed by the
// engine's texture number. Returns false when Step asks to stop.
bool MiSceneConverter::WriteTextures() {
    Out("#\n# textures\n#\n\n");
    textureImages_.clear();
    textureCount_ = std::max(E().GetMaxTextureNum(), 0);
    textureNames_.assign(static_cast<std::size_t>(textureCount_), std::string());
    textureParams_.assign(static_cast<std::size_t>(textureCount_), TextureParams());
    for (int32_t i = 0; i < textureCount_; ++i) {
        if (!Step(4))
            return false;
        if (E().CheckTextureIndex(i) < 0) {
            // An invalid index keeps its default parameters and empty name, so the entries after
            // it still line up with the engine's numbering.
            Out("# texture%d is invalid\r\n", i);
            continue;
        }
        char path[kPathCapacity] = {};
        E().GetTextureFilename(i, path);
        int32_t kind = 0, direction = 0, flags = 0, reverse = 0;
        float width = 0, height = 0, rotate = 0;
        E().GetTextureInfo(i, &kind, &direction, &width, &height, &flags, &reverse, &rotate);
        // The percentage goes to the engine as a byte pointer, so all four bytes are cleared
        // first; otherwise bytes the call leaves alone would distort the value.
        int32_t mode = 0, percentage = 0, mirrorPercentage = 0;
        double refraction = 1;
        E().GetTextureTransRefInfo(i, &mode, reinterpret_cast<uint8_t*>(&percentage), &refraction,
                                   &mirrorPercentage);
        int32_t textureMode = 0;
        float bumpDepth = 0;
        E().GetTextureBumpInfo(i, &textureMode, &bumpDepth);

        TextureParams& p = textureParams_[static_cast<std::size_t>(i)];
        // Mode selects either transparency or mirroring, so the two flags are never both set. Mode
        // 1 with 40 percent gives an alpha of 0.4; at 100 percent the texture counts as opaque and
        // alpha and refraction stay at 1.
        p.transparent = mode == 1 && percentage < 100;
        p.mirror = mode == 2 && mirrorPercentage > 0;
        p.alpha = p.transparent ? percentage / 100.0f : 1.0f;
        p.refract = p.transparent ? static_cast<float>(refraction) : 1.0f;
        p.mirrorAmount = p.mirror ? mirrorPercentage / 100.0f : 0.0f;
        p.blackTransparent = (flags & 2) != 0;
        p.seal = (flags & 4) != 0;
        p.shade = (flags & 1) != 0;
        p.reverse = reverse;
        p.textureMode = textureMode;
        p.bumpDepth = bumpDepth;
        p.method = kind;
        float filter = 0;
        // A filter from the override table wins over the computed one, but still passes through
        // the cut-off below.
        auto override = filterOverrides_.find(i);
        if (override != filterOverrides_.end()) {
            filter = override->second;
        } else if (!(flags & 2) && (kind == 4 || kind == 7) && (width > 1 || height > 1)) {
            // Only textures whose scaled larger side is below 1 get a computed filter, and the
            // smaller they are the stronger it is: a size of 0.5 gives 5 / 0.5 = 10, while a size
            // of 2 gives 0.
            const float size = std::max(width, height) * scale_;
            filter = size < 1 ? 5 / size : 0;
        }
        // Values under 1, or within 0.001 of it, become 0, which WriteTextureImage takes as "no
        // filter". An override of 0.8 or 1.0005 therefore has no effect.
        if (filter < 1 || std::fabs(filter - 1) < 0.001f)
            filter = 0;
        // Has to be stored before the call below, because WriteTextureImage reads the filter back
        // from textureParams_ instead of receiving it as an argument.
        p.filter = filter;
        std::string name;
        if (!WriteTextureImage("texture_" + std::to_string(i), path, i, name))
            return false;
        textureNames_[static_cast<std::size_t>(i)] = name;
    }
    return true;
}

// Writes one image inline and returns its name through the last argument. A negative texture
// number means the background image, which has no filter and gets its own warning texts. An
// unreadable image does not make the call fail; it is replaced by a single black pixel.
bool MiSceneConverter::WriteTextureImage(const std::string& baseName, const std::string& path,
                                         int32_t texture, std::string& name) {
    const bool background = texture < 0;
    const float filter = background || static_cast<std::size_t>(texture) >= textureParams_.size()
                             ? 0.0f
                             : textureParams_[static_cast<std::size_t>(texture)].filter;
    // The filter is part of the declaration, so the same file with two different filters needs two
    // textures. Textures that agree in both share one: "a.bmp" without a filter has the key
    // "a.bmp_f0.000000".
    const std::string key = background ? path : Format("%s_f%f", path.c_str(), filter);
    auto known = textureImages_.find(key);
    if (known != textureImages_.end()) {
        name = known->second;
        return true;
    }
    name = baseName + "_file";
    CDib dib;
    // A run-length texture (a bitmap the user picked may be one) is decoded to plain rows first:
    // read as it stands, its stream would come out as pixels.
    bool read = dib.LoadFromFile(path);
    if (read && (dib.Compression() == kRunLength8 || dib.Compression() == kRunLength4))
        read = dib.Recompress(nullptr, false);
    if (read) {
        const auto [width, height] = dib.Size();
        if (filter < 0.001f)
            Out("color texture \"%s\" [ %d %d 1 ]\n", name.c_str(), width, height);
        else
            Out("filter %f color texture \"%s\" [ %d %d 1 ]\n", filter, name.c_str(), width,
                height);
        // Pixels run on across row ends; lines are broken after nine pixels (72 hex digits)
        // regardless of the image width.
        std::string line;
        int inLine = 0;
        const int rows = height < 0 ? -height : height;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x) {
                // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
                // 0xFF8000 is written as "FF8000FF", where the last FF is a fixed, opaque alpha.
                const uint32_t c = dib.PixelAt(x, y);
                char text[16];
                std::snprintf(text, sizeof text, "%02X%02X%02XFF", (c >> 16) & 0xFF,
                              (c >> 8) & 0xFF, c & 0xFF);
                line += text;
                if (++inLine == 9) {
                    Out("'%s'\n", line.c_str());
                    line.clear();
                    inLine = 0;
                }
            }
        // Writes the last, shorter line. A 4 by 4 image has 16 pixels, so nine go out in the loop
        // and seven here.
        if (inLine > 0)
            Out("'%s'\n", line.c_str());
        Out("\n");
    } else {
        // The name is still defined when the image can't be read, so materials that refer to it
        // resolve.
        Out("color texture \"%s\" [ 1 1 1 ]\n", name.c_str());
        Out("'000000ff'\n");
        // Separates a file that is there but can't be decoded from one that was never extracted.
        const bool exists = Exists(path);
        if (background)
            warnings_.push_back(
                exists ? Format("Error decoding background texture from file '%s'. Using a 1x1 "
                                "black texture instead.",
                                path.c_str())
                       : Format("Background texture did not extract to file '%s'. Using a 1x1 "
                                "black texture instead.",
                                path.c_str()));
        else
            warnings_.push_back(
                exists ? Format("Error decoding texture %d from file '%s'. Using a 1x1 black "
                                "texture instead.",
                                texture, path.c_str())
                       : Format("Texture %d did not extract to file '%s'. Using a 1x1 black "
                                "texture instead.",
                                texture, path.c_str()));
    }
    // Failed images are remembered too, so a second texture with the same key reuses the black
    // pixel and adds no second warning.
    textureImages_[key] = name;
    return true;
}

// Writes the plain material of each colour the engine lists. Colour-and-texture pairs are not
// written here; WriteModel asks for them when a shape first uses them.
bool MiSceneConverter::WriteMaterials() {
    colourMaterials_.assign(static_cast<std::size_t>(std::max(E().GetMaxColorNum(), 0)),
                            std::string());
    Out("\n#\n# materials\n#\n\n");
    // WriteModel attaches this material to hidden shapes by name, so the spelling
    // "colourTranparent" must stay the same in both places.
    if (hiddenMode_ == 1)
        Out("# material \"hiddenTransparent\"\n\tshader \"colourTranparent_surface\" "
            "\"vdl_material\" (\n\t\"ambient\" 0.8 0.8 0.8 1,\n\t\"diffuse\" 1 1 1 1,\n\t\"alpha\" "
            "0.4,\n\t\"refract\" 1,\n\t\"mirror\" 0,\n\t\"specular\" 0 0 0 1,\n\t\"shininess\" "
            "0,\n\t\"emission\" 0 0 0 1,\n\t\"type\" 0, # normal\n\t\"hidden_transp\" on,\n)\n\n"
            "material \"colourTranparent\"\n\t= \"colourTranparent_surface\"\n\tshadow = "
            "\"colourTranparent_surface\"\nend material\n");
    char name[KX_TEXT_CAPACITY] = {};
    for (int32_t c = E().GetTopColorIndex(name); c != -1; c = E().GetNextColorIndex(name)) {
        // -1 is the normal end of the list; any other negative index ends it as well, without
        // failing the conversion.
        if (c < 0)
            break;
        if (!Step(5))
            return false;
        WriteMaterial(c, -1);
    }
    return true;
}

// A texture of -1 gives the plain colour material, otherwise the pair. A colour the engine can't
// supply still returns true but leaves no table entry, which callers notice as a missing or empty
// name.
bool MiSceneConverter::WriteMaterial(int32_t colour, int32_t texture) {
    KxColorInfo record{};
    char colourName[KX_TEXT_CAPACITY] = {};
    if (E().GetColor(colour, &record, colourName) < 0)
        return true;
    int typeNumber = record.mirrorFlag == 1 ? 1 : record.mirrorFlag == 2 ? 2 : 0;
    // Captures the type by reference, because the texture branch may change it before the word is
    // printed next to the number.
    auto typeWord = [&] {
        return typeNumber == 1 ? "mirror" : typeNumber == 2 ? "alpha" : "normal";
    };
    // Colour 3 gives "colour3", and with texture 7 "colour3texture7".
    const std::string material =
        texture >= 0 ? Format("colour%dtexture%d", colour, texture) : Format("colour%d", colour);
    const std::string shader = material + "_surface";
    Out("# material \"%s\"\n", acp::Encode(colourName).c_str());
    Out("shader \"%s\" \"vdl_material\" (\n", shader.c_str());
    Out("\t\"ambient\" %f %f %f 1,\n", record.ambient[0], record.ambient[1], record.ambient[2]);
    Out("\t\"diffuse\" %f %f %f 1,\n", record.diffuse[0], record.diffuse[1], record.diffuse[2]);
    if (texture < 0) {
        Out("\t\"alpha\" %f,\n", record.opacity);
        Out("\t\"refract\" %f,\n", record.refraction);
        Out("\t\"mirror\" %f,\n", record.reflection);
    } else {
        const std::size_t t = static_cast<std::size_t>(texture);
        // A texture number outside the tables falls back to default parameters and an empty name
        // instead of reading past the end.
        const TextureParams p = t < textureParams_.size() ? textureParams_[t] : TextureParams();
        const std::string textureName = t < textureNames_.size() ? textureNames_[t] : std::string();
        Out("\t\"tex\" \"%s\",\n", textureName.c_str());
        Out("\t\"tex_black_transp\" %s,\n", p.blackTransparent ? "on" : "off");
        Out("\t\"tex_shade\" %s,\n", p.shade ? "on" : "off");
        Out("\t\"tex_seal\" %s,\n", p.seal ? "on" : "off");
        Out("\t\"tex_method\" %d,\n", p.method);
        Out("\t\"tex_reverse\" %d,\n", p.reverse);
        Out("\t\"tex_repeat\" %f %f 1,\n", p.repeatU, p.repeatV);
        // With a texture, alpha and refraction come from the texture and the colour's own opacity
        // is not used.
        if (p.transparent) {
            Out("\t\"alpha\" %f,\n", p.alpha);
            Out("\t\"refract\" %f,\n", p.refract);
            typeNumber = 2;
        } else {
            Out("\t\"alpha\" %f,\n", 1.0);
            Out("\t\"refract\" %f,\n", 1.0);
        }
        if (p.mirror) {
            Out("\t\"mirror\" %f,\n", p.mirrorAmount);
            typeNumber = 1;
        } else {
            // Unlike alpha, the reflection of the colour still applies when the texture does not
            // mirror.
            Out("\t\"mirror\" %f,\n", record.reflection);
        }
        Out("\t\"tex_mode\" %d,\n", p.textureMode);
        // The depth is written only when a texture mode above 0 is set.
        if (p.textureMode > 0)
            Out("\t\"bump_depth\" %f,\n", p.bumpDepth);
    }
    Out("\t\"specular\" %f %f %f 1,\n", record.specular[0], record.specular[1], record.specular[2]);
    Out("\t\"shininess\" %f,\n", record.highlight);
    Out("\t\"emission\" %f %f %f 1,\n", record.emission[0], record.emission[1], record.emission[2]);
    Out("\t\"type\" %d, # %s\n)\n\n", typeNumber, typeWord());
    Out("material \"%s\"\n\t= \"%s\"\n", material.c_str(), shader.c_str());
    Out("\tshadow = \"%s\"\n", shader.c_str());
    Out("end material\n\n");
    if (texture < 0) {
        // The table was sized from the engine's colour count; it grows if an index lies beyond
        // that.
        if (static_cast<std::size_t>(colour) >= colourMaterials_.size())
            colourMaterials_.resize(static_cast<std::size_t>(colour) + 1);
        colourMaterials_[static_cast<std::size_t>(colour)] = material;
    } else {
        // One number stands for the pair: with 10 textures, colour 3 and texture 7 give 37. This
        // is unique only while the texture number is below textureCount_, and WriteModel must
        // compute the key the same way.
        texturedMaterials_[colour * textureCount_ + texture] = material;
    }
    return true;
}

bool MiSceneConverter::WriteSceneLights() {
    // -1 lies below any real colour channel, so the first light always replaces it. The infinite
    // maximum stays at -1 when no infinite light is written.
    for (int i = 0; i < 3; ++i)
        lightMaxAll_[i] = lightMaxInfinite_[i] = -1;
    char name[KX_TEXT_CAPACITY] = {};
    for (int32_t l = E().GetTopLightIndex(name); l != -1; l = E().GetNextLightIndex(name)) {
        if (l < 0)
            break;
        if (!Step(2))
            return false;
        KxLightRecord record{};
        char lightName[KX_TEXT_CAPACITY] = {};
        E().GetLight(l, &record, lightName);
        const int32_t on = E().GetLightSwitch(l);
        const int32_t lightingMode = E().GetLightCalcMode(l);
        const int32_t shadowMode = E().GetShadeMode(l);
        // A negative answer from the engine counts as off. Lights that are off have still taken
        // their progress step above.
        if (on <= 0)
            continue;
        EngineLightRecord r{};
        std::memcpy(r.diffuse, record.diffuse, sizeof r.diffuse);
        std::memcpy(r.ambient, record.ambient, sizeof r.ambient);
        std::memcpy(r.direction, record.direction, sizeof r.direction);
        std::memcpy(r.location, record.location, sizeof r.location);
        r.intensity = record.ambientLevel;
        r.elevation = record.elevation;
        r.directionAngle = record.heading;
        // The spot exponent is carried in the field called reserved; WritePart reads it from the
        // same place.
        r.exponent = record.reserved;
        r.spotAngle = record.spotAngle;
        std::memcpy(r.attenuation, record.attenuation, sizeof r.attenuation);
        r.type = record.kind;
        // Light 5 becomes "light5". Part lights use a suffix starting with "Part", so the names
        // can't clash. The instance joins the render group directly, since it belongs to no part.
        WriteLight(r, lightingMode, shadowMode, std::to_string(l), renderGroupMembers_);
    }
    return true;
}

// Writes the shader, the user data, the light and its instance in that order, so that each name is
// defined before it is used. The instance is also added to the caller's list, which decides the
// group it ends up in.
void MiSceneConverter::WriteLight(const EngineLightRecord& light, int32_t lightingMode,
                                  int32_t shadowMode, const std::string& suffix,
                                  std::vector<std::string>& receiving) {
    const std::string shader = "light" + suffix + "Shader";
    const std::string lightName = "light" + suffix;
    const std::string instance = "light" + suffix + "Instance";
    const std::string data = lightName + "_data";
    Out("shader \"%s\" ", shader.c_str());
    float spread = 0;
    if (light.type == 1) {
        Out("\"vdl_light_point\" (\n");
    } else if (light.type == 2) {
        // The cone is stored as the cosine of the angle: 60 degrees gives 0.5. At 90 degrees or
        // more the cosine would be zero or negative, so it is held at 0.0001.
        spread = std::cos(CMath::DegreesToRadians(light.spotAngle));
        if (spread <= 0.0001f)
            spread = 0.0001f;
        Out("\"vdl_light_spot\" (\n");
        Out("\t\"exponent\" %f,\n\t\"angle\" %f,\n", light.exponent, spread);
    } else {
        // Every type other than 1 and 2 is written as an infinite light, and only these feed the
        // separate infinite maximum.
        Out("\"vdl_light_infinite\" (\n");
        TakeLarger(lightMaxInfinite_, light.diffuse);
    }
    TakeLarger(lightMaxAll_, light.diffuse);
    // Only shadow mode 3 turns shadows off, which is why WritePart passes 3 for a light without
    // shadows.
    Out("\t\"diffuse\" %f %f %f,\n\t\"shadow\" %s,\n", light.diffuse[0], light.diffuse[1],
        light.diffuse[2], shadowMode == 3 ? "off" : "on");
    // The shader gets no ambient part; the light's real ambient colour travels in the user data
    // block below.
    Out("\t\"ambient\" %f %f %f,\n", 0.0, 0.0, 0.0);
    // The second and third factors grow by 1000 and 1000 squared, as factors per length and per
    // squared length do when the unit of length becomes a thousand times longer: 0.002 becomes 2
    // and 0.000003 becomes 3.
    Out("\t\"attenuate\" %f %f %f,\n", light.attenuation[0], light.attenuation[1] * 1000,
        light.attenuation[2] * 1000 * 1000);
    Out("\t\"lightingMode\" %d,\n\t\"shadowMode\" %d,\n)\n\n", lightingMode, shadowMode);
    Out("data \"%s\" \"vdl_light_userdata\" (\n", data.c_str());
    Out("\t\"magic\" %d,\n\t\"ambient\" %f %f %f,\n", kLightMagic, light.ambient[0],
        light.ambient[1], light.ambient[2]);
    // The light's ID is the list size before the instance is appended at the end, so it equals the
    // index the instance will have.
    Out("\t\"lightingMode\" %d,\n\t\"shadowMode\" %d,\n\t\"lightID\" %d\n)\n\n", lightingMode,
        shadowMode, static_cast<int>(lightInstances_.size()));
    Out("light \"%s\"\n\t= \"%s\"\n\tdata \"%s\"\n", lightName.c_str(), shader.c_str(),
        data.c_str());
    if (light.type == 1) {
        Out("\torigin %f %f %f\n", light.location[0] * scale_, light.location[1] * scale_,
            light.location[2] * scale_);
    } else if (light.type == 2) {
        Out("\torigin %f %f %f\n", light.location[0] * scale_, light.location[1] * scale_,
            light.location[2] * scale_);
        Out("\tdirection %f %f %f\n", light.direction[0], light.direction[1], light.direction[2]);
        Out("\tspread %f\n", spread);
        // A radius above 0 turns the spot light into a spherical area light, with the same sample
        // count in both directions.
        if (switches_.spotLightRadius > 0)
            Out("\tsphere %f %d %d\n", switches_.spotLightRadius,
                static_cast<int>(switches_.spotLightSampling),
                static_cast<int>(switches_.spotLightSampling));
    } else {
        Out("\tdirection %f %f %f\n", light.direction[0], light.direction[1], light.direction[2]);
    }
    Out("end light\n\ninstance \"%s\" \"%s\"\nend instance\n\n", instance.c_str(),
        lightName.c_str());
    lightInstances_.push_back(instance);
    receiving.push_back(instance);
}

} // namespace sceneconv
