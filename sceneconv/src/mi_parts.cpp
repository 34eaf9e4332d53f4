// The part tree and geometry: each part's light, its model's shape objects and instances, its
// children, and one instance group of everything the part holds.
#include "buffered_file.h"
#include "engine_binding.h"
#include "library_state.h"
#include "mi_converter.h"

#include <cmath>
#include <cstring>
#include <new>

namespace sceneconv {

namespace {

constexpr int32_t kPartLightBlock = 330;
constexpr int32_t kShadowSwitchBlock = 331;
constexpr int32_t kObjectMagic = 1449421941; // "Vdlu"
// Extension blocks above 65536 bytes are not read, which bounds the buffers allocated from a size
// stored in the model data.
constexpr int32_t kMaxBlockBytes = 1 << 16;

// a x b: first a, then b.
C3DMatrix Then(const C3DMatrix& a, const C3DMatrix& b) {
    // The transform that acts first goes in as the argument, so the operands are swapped here and
    // chains of calls can be read from the inside out.
    return b.Multiply(a);
}

C3DMatrix Rotation(float degrees, float x, float y, float z) {
    C3DMatrix r;
    r.SetRotation(CMath::DegreesToRadians(degrees), C3DVector(x, y, z));
    return r;
}

// Where one primitive's data sits in the shape's shared arrays. Offsets count elements, not
// floats, so they are multiplied by 3, 2 or 4 when used as float positions. The type of -1 makes
// later passes skip a primitive whose type was not filled in.
struct PrimitiveLayout {
    int32_t type = -1;
    uint16_t points = 0, normals = 0, uvs = 0, colours = 0;
    uint32_t pointOffset = 0, normalOffset = 0, uvOffset = 0, colourOffset = 0;
};

} // namespace

// Walks the subtree depth first, the part's own model before those of its children. A model used
// by several parts appears several times; the counting in WritePart removes the repeats.
std::vector<int32_t> MiSceneConverter::CollectModels(int32_t part) {
    std::vector<int32_t> models;
    const int32_t own = E().GetPartsModelIndex(part);
    if (own != -2)
        models.push_back(own);
    const int32_t children = E().GetChildPartsNum(part);
    for (int32_t i = 0; i < children; ++i) {
        const int32_t child = E().GetChildPartsIndex(part, i);
        if (child < 0)
            continue;
        for (int32_t m : CollectModels(child))
            models.push_back(m);
    }
    return models;
}

// Writes a part and, by recursion, everything below it. False means the conversion was stopped;
// true with an empty instance name means there is nothing to place, and the parent then adds no
// member. Light number, shadow switch and hidden state are handed down from parent to child.
bool MiSceneConverter::WritePart(int32_t part, const C3DMatrix& placement, int32_t& depth,
                                 std::string& instanceName, int32_t lightNumber,
                                 int32_t firstShadow, int32_t hidden) {
    ++depth;
    // Every return below has to go through here, or the depth shared with the parent would drift.
    // It also ends the ceiling state: set at depth 3, it survives a child returning to depth 3 and
    // is cleared when the part itself returns to 2.
    auto leave = [&](bool result) {
        --depth;
        if (ceiling_ && depth < ceilingDepth_) {
            ceiling_ = false;
            ceilingDepth_ = 0;
        }
        return result;
    };
    // Takes a progress step only the first time a model is met, however many parts use it. False
    // means stop.
    auto count = [&](int32_t model) {
        if (countedModels_.count(model))
            return true;
        countedModels_.insert(model);
        return Step(6);
    };
    char nameBuffer[KX_TEXT_CAPACITY] = {};
    if (E().GetPartsName(part, nameBuffer) == -2)
        return leave(true);
    const std::string name(nameBuffer);
    int32_t display = 1;
    E().GetPartsDisp(part, &display);
    const bool shown = display == 1;
    // The check is skipped inside a ceiling already found. A nested one would store a greater
    // depth, and the state would end before the outer ceiling was finished.
    if (switches_.viewCeiling == 0 && !ceiling_) {
        int32_t kind = 0, reserved = 0;
        E().GetPartsKind(part, &kind, &reserved);
        if (kind == 4) {
            ceiling_ = true;
            ceilingDepth_ = depth;
        }
    }

    bool ownHidden = false, hiddenState = false;
    // In mode 0 a part that is switched off drops out with all its children, but their models are
    // still counted so that the progress steps cover them.
    if (hiddenMode_ == 0 && !shown) {
        for (int32_t m : CollectModels(part))
            if (!count(m))
                return leave(false);
        return leave(true);
    }
    // In mode 2 both flags stay false, so hidden parts are written like visible ones.
    if (hiddenMode_ != 2) {
        ownHidden = !shown || hiddenIds_.count(part) || hiddenNames_.count(name);
        // ownHidden concerns this part alone, while hiddenState also covers hidden ancestors and
        // is what the children inherit.
        hiddenState = hidden || ownHidden;
        // The shown lists win over a hidden parent, but not over a part whose own display is off.
        // A listed child of a hidden parent becomes visible again, and so do its children unless
        // they are hidden themselves.
        if (hiddenState && shown && (shownIds_.count(part) || shownNames_.count(name)))
            ownHidden = hiddenState = false;
    }

    std::vector<std::string> members;
    int32_t partLight = -1;
    if (!hiddenState || hiddenMode_ != 0) {
        // a. The part's light.
        int32_t size = 0;
        if (E().GetPartsExtendBlock(part, kPartLightBlock, &size) == 0 && size > 0) {
            std::vector<uint8_t> block(static_cast<std::size_t>(std::min(size, kMaxBlockBytes)));
            KxExtendLightInfo info{};
            // The block must hold at least a leading four-byte word and a full light record. The
            // size tests come first, so the data is fetched only into a buffer that has room for
            // the whole block.
            if (size <= kMaxBlockBytes && size >= 4 + static_cast<int32_t>(sizeof(KxLightRecord)) &&
                E().GetPartsExtendBlockData(part, kPartLightBlock, block.data()) == 0) {
                // Blocks may be shorter or longer than the structure. Copying the smaller size
                // leaves missing fields at zero, which is why the fields at the end are checked
                // against the size before use.
                std::memcpy(&info, block.data(), std::min(block.size(), sizeof info));
                const bool hasSwitch = size > 92;
                // A block too short to contain the switch describes a light that is on; likewise,
                // shadows default to on when the version or size doesn't cover that field.
                const int32_t on = hasSwitch ? info.lightSwitch : 1;
                const int32_t shadow = info.version >= 2 && size >= 100 ? info.renderShadow : 1;
                const KxLightRecord& l = info.light;
                const char* type = l.kind == 1 ? "point" : l.kind == 2 ? "spot" : "unknown";
                Out("# Light in Part "
                    "ambient[%f,%f,%f]diffuse[%f,%f,%f]type[%s]effect[%d]ambient[%f]"
                    "attenuate[%f,%f,%f]\n# spot angle[%f]exp[%f]location[%f,%f,%f]direction[%f,%f,"
                    "%f]elevation[%f]direction[%f]onoff[%d]\r\n",
                    l.ambient[0], l.ambient[1], l.ambient[2], l.diffuse[0], l.diffuse[1],
                    l.diffuse[2], type, hasSwitch ? info.effectLayer : 0, l.ambientLevel,
                    l.attenuation[0], l.attenuation[1], l.attenuation[2], l.spotAngle, l.reserved,
                    l.location[0], l.location[1], l.location[2], l.direction[0], l.direction[1],
                    l.direction[2], l.elevation, l.heading, on);
                if (on) {
                    EngineLightRecord r{};
                    std::memcpy(r.diffuse, l.diffuse, sizeof r.diffuse);
                    std::memcpy(r.ambient, l.ambient, sizeof r.ambient);
                    std::memcpy(r.direction, l.direction, sizeof r.direction);
                    std::memcpy(r.location, l.location, sizeof r.location);
                    r.intensity = l.ambientLevel;
                    r.elevation = l.elevation;
                    r.directionAngle = l.heading;
                    r.exponent = l.reserved;
                    r.spotAngle = l.spotAngle;
                    std::memcpy(r.attenuation, l.attenuation, sizeof r.attenuation);
                    r.type = l.kind;
                    // The light goes into this part's members, so it is placed with the part and
                    // not with the scene.
                    WriteLight(r, 0, shadow == 0 ? 3 : 0, "Part" + std::to_string(part), members);
                    // Must follow WriteLight, which has just appended the instance. With three
                    // lights before it, the new one has ID 3 and the list size is 4, so 4 - 1
                    // gives the same ID.
                    partLight = static_cast<int32_t>(lightInstances_.size()) - 1;
                } else {
                    // A light that is switched off is not written, and the part stays linked to
                    // the light inherited from its parent.
                    partLight = lightNumber;
                }
            }
        } else {
            partLight = lightNumber;
        }
        // b. Shadow switches.
        size = 0;
        // Three words are needed, as words[2] is read below.
        if (E().GetPartsExtendBlock(part, kShadowSwitchBlock, &size) == 0 && size >= 12 &&
            size <= kMaxBlockBytes) {
            // Rounds up to whole words, so a block of 14 bytes gets a buffer of 16.
            std::vector<int32_t> words(static_cast<std::size_t>(size + 3) / 4);
            if (E().GetPartsExtendBlockData(part, kShadowSwitchBlock, words.data()) == 0) {
                // Replaces the inherited switch for this part and, through the recursion, for its
                // children.
                firstShadow = words[1];
                Out("# part %d shadow switch[%d, %d]\r\n", part, words[1], words[2]);
            }
        }
        // c. The model.
        const int32_t model = E().GetPartsModelIndex(part);
        if (model == -2)
            return leave(true);
        if (!count(model))
            return leave(false);
        // A negative index other than -2 means the part has no geometry of its own; its children
        // are still visited.
        if (model >= 0) {
            const int32_t shapes = E().GetShapeNum(model);
            if (shapes == -2)
                return leave(true);
            std::string modelInstance;
            if (shapes >= 0) {
                // A model's geometry is written once and then reused by name. The reused instance
                // keeps the light number, shadow switch and hidden state passed in on first use.
                auto known = modelInstances_.find(model);
                if (known != modelInstances_.end()) {
                    Out("# instance of %s %d\n", known->second.c_str(), firstShadow);
                    modelInstance = known->second;
                } else if (!WriteModel(model, part, name, shapes, partLight, firstShadow,
                                       hiddenState, ownHidden, modelInstance)) {
                    return leave(false);
                }
            }
            if (!modelInstance.empty())
                members.push_back(modelInstance);
        }
    } else {
        // Reached in mode 0 when the part or an ancestor is on a hidden list. Nothing of the part
        // itself is written, but the children are still visited, because the shown lists can make
        // one visible again.
        const int32_t model = E().GetPartsModelIndex(part);
        if (model == -2)
            return leave(true);
        if (!count(model))
            return leave(false);
    }

    const int32_t children = E().GetChildPartsNum(part);
    if (children < 0)
        return leave(true);
    for (int32_t i = 0; i < children; ++i) {
        const int32_t child = E().GetChildPartsIndex(part, i);
        if (child < 0)
            continue;
        KxVec3 position{}, rotation{}, size{1, 1, 1};
        E().GetPartsOffset(child, &position, &rotation, &size);
        // The scale uses reciprocals, so a size of 2 becomes 0.5. A size of 0 is taken as 1 to
        // avoid dividing by zero.
        auto reciprocal = [](float s) { return s != 0 ? 1.0f / s : 1.0f; };
        C3DMatrix scale;
        scale.SetScale(C3DVector(reciprocal(size.x), reciprocal(size.y), reciprocal(size.z), 1));
        C3DMatrix move;
        move.SetTranslation(
            C3DVector(position.x * scale_, position.y * scale_, position.z * scale_, 1));
        // Scale first, then the turns about x, y and z, then the move. The move comes last so that
        // the offset is neither scaled nor turned.
        const C3DMatrix transform = Then(
            Then(Then(Then(scale, Rotation(rotation.x, 1, 0, 0)), Rotation(rotation.y, 0, 1, 0)),
                 Rotation(rotation.z, 0, 0, 1)),
            move);
        std::string childInstance;
        if (!WritePart(child, transform, depth, childInstance, partLight, firstShadow,
                       hiddenState ? 1 : 0))
            return leave(false);
        if (!childInstance.empty())
            members.push_back(childInstance);
    }

    // Without members no group is written and the instance name stays as the caller passed it,
    // empty in the recursion, so empty branches vanish from the tree.
    if (!members.empty()) {
        const std::string group = "part" + std::to_string(part) + "Group";
        instanceName = "part" + std::to_string(part) + "Instance";
        // The group comes before the instance that names it. Part 12 gives "part12Group" and
        // "part12Instance".
        WriteInstanceGroup(group, members);
        WriteInstance(instanceName, group, placement, firstShadow == 0 ? 1 : 0, nullptr, false);
    }
    return leave(true);
}

// Writes each shape as user data, object and instance, then groups the shape instances under one
// model instance. The shape geometry is first gathered from all primitives into shared arrays,
// because the output lists all points, then all normals, then all texture coordinates. Running out
// of memory for these arrays is reported by exception, not by the return value.
bool MiSceneConverter::WriteModel(int32_t model, int32_t part, const std::string& partName,
                                  int32_t shapes, int32_t lightNumber, int32_t firstShadow,
                                  bool hiddenState, bool ownHidden, std::string& modelInstance) {
    std::vector<std::string> shapeInstances;
    for (int32_t s = 0; s < shapes; ++s) {
        char shapeNameBuffer[KX_TEXT_CAPACITY] = {};
        E().GetShapeName(model, s, shapeNameBuffer);
        const std::string shapeName(shapeNameBuffer);
        const int32_t attribute = E().GetShapeAttribute(model, s);
        bool smoothed = true;
        // The polygon parameter is consulted only when the engine answers 0; any other answer
        // leaves the shape smoothed.
        if (E().IsShapeSmoothed(model, s) == 0) {
            int32_t smooth = 1, culling = 0;
            E().GetPolygonParameter(model, s, &smooth, &culling);
            smoothed = smooth != 0;
        }
        const int32_t colour = E().GetShapeColor(model, s);
        const int32_t texture = E().GetShapeTexture(model, s);

        // Slot 0 is the material of the whole shape. Primitives with a texture of their own add
        // further slots behind it.
        std::vector<std::string> materials{ColourMaterialName(colour)};
        auto texturedMaterial = [&](int32_t t) {
            // Must match the key WriteMaterial stores under. If the pair could not be written, the
            // lookup fails and the plain colour's name is used. A missing pair is written to the
            // output at once, so this must not be called while an object is open.
            const int32_t key = colour * textureCount_ + t;
            if (!texturedMaterials_.count(key))
                WriteMaterial(colour, t);
            auto found = texturedMaterials_.find(key);
            return found != texturedMaterials_.end() ? found->second : ColourMaterialName(colour);
        };
        if (texture >= 0)
            materials[0] = texturedMaterial(texture);

        const std::string object = "part" + std::to_string(part) + "model" + std::to_string(model) +
                                   "shape" + std::to_string(s) + "object";
        const std::string data = object + "_data";
        Out("data \"%s\" \"vdl_object_userdata\" (\n", data.c_str());
        // A set shadow switch takes the object out of normal shadow casting below and marks it
        // here as shadowing only itself.
        Out("\t\"magic\" %d,\n\t\"attribute\" %d,\n\t\"lightGeometry\" %s,\n\t\"castShadows\" "
            "%s,\n\t\"selfShadowOnly\" %s,\n\t\"lightID\" %d\n)\n\n",
            kObjectMagic, attribute, "off", "on", firstShadow ? "on" : "off", lightNumber);
        Out("object \"%s\"\n", object.c_str());
        Out("\tvisible on\n\tshadow %s\n\ttrace on\n", firstShadow ? "off" : "on");
        Out("\ttagged on\n\ttag %d\n%s#\t%s smooth me\n\tdata \"%s\"\n\tgroup\n", tag_++, "",
            smoothed ? "" : "dont", data.c_str());

        // First pass: the layout of every polygon primitive.
        const int32_t primitives =
            ceiling_ && switches_.viewCeiling == 0 ? 0 : E().GetPrimitiveListNum(model, s);
        // A negative count leaves the layout empty. Shapes in a ceiling that isn't to be viewed
        // get a count of 0, so their object is still written, with empty lists, and names that
        // refer to it stay valid.
        std::vector<PrimitiveLayout> layout(static_cast<std::size_t>(std::max(primitives, 0)));
        uint32_t points = 0, normals = 0, uvs = 0, colours = 0;
        for (int32_t p = 0; p < primitives; ++p) {
            PrimitiveLayout& l = layout[static_cast<std::size_t>(p)];
            E().GetPrimitiveType(model, s, p, &l.type);
            // Only types 0 and 1 are polygon lists. The later passes repeat this test, which keeps
            // them in step with the offsets assigned here.
            if (l.type != 0 && l.type != 1)
                continue;
            E().GetPrimitiveArrange(model, s, p, &l.points, &l.normals, &l.uvs, &l.colours);
            // Offsets are the totals before this primitive is added: two primitives of 4 and 3
            // points start at 0 and 4, and the shape has 7.
            l.pointOffset = points, l.normalOffset = normals, l.uvOffset = uvs,
            l.colourOffset = colours;
            points += l.points, normals += l.normals, uvs += l.uvs, colours += l.colours;
            if (l.colours > 0)
                warnings_.push_back("Model ID " + std::to_string(model) + " (" + partName +
                                    "), Shape " + std::to_string(s) + " (" + shapeName +
                                    "), Primitive " + std::to_string(p) +
                                    " has vertex colours, this is not yet supported");
        }
        std::vector<float> pointData, normalData, uvData, colourData;
        try {
            pointData.assign(3 * static_cast<std::size_t>(points), 0.0f);
            normalData.assign(3 * static_cast<std::size_t>(normals), 0.0f);
            uvData.assign(2 * static_cast<std::size_t>(uvs), 0.0f);
            colourData.assign(4 * static_cast<std::size_t>(colours), 0.0f);
        } catch (const std::bad_alloc&) {
            // Turns a failed allocation into the converter's own failure type.
            throw ConverterFailure{-50};
        }
        for (int32_t p = 0; p < primitives; ++p) {
            const PrimitiveLayout& l = layout[static_cast<std::size_t>(p)];
            if (l.type != 0 && l.type != 1)
                continue;
            int32_t r1 = 0, r2 = 0, r3 = 0;
            // Each primitive fills its own slice of the shared arrays, so the arrays must have
            // their full size before this loop starts.
            E().GetPrimitiveDetail(model, s, p, pointData.data() + 3 * l.pointOffset,
                                   normalData.data() + 3 * l.normalOffset,
                                   uvData.data() + 2 * l.uvOffset,
                                   colourData.data() + 4 * l.colourOffset, &r1, &r2, &r3);
        }
        Out("\t\t# points\n");
        // The product is formed in double and printed with 15 decimals, so small scaled
        // coordinates keep their digits.
        for (uint32_t i = 0; i < points; ++i)
            Out("\t\t%.15f %.15f %.15f\n", static_cast<double>(pointData[3 * i]) * scale_,
                static_cast<double>(pointData[3 * i + 1]) * scale_,
                static_cast<double>(pointData[3 * i + 2]) * scale_);
        Out("\t\t# normals\n");
        for (uint32_t i = 0; i < normals; ++i)
            Out("\t\t%f %f %f\n", normalData[3 * i], normalData[3 * i + 1], normalData[3 * i + 2]);
        Out("\t\t# texture coordinates\n");
        // A coordinate that is not a number would be printed as text and spoil the list, so it
        // becomes 0.
        auto number = [](float v) { return std::isnan(v) ? 0.0 : static_cast<double>(v); };
        for (uint32_t i = 0; i < uvs; ++i)
            Out("\t\t%f %f 0\n", number(uvData[2 * i]), number(uvData[2 * i + 1]));
        Out("\t\t# vertices\n");
        for (const PrimitiveLayout& l : layout) {
            if (l.type != 0 && l.type != 1)
                continue;
            // Points, normals and texture coordinates share one numbering. With 7 points and 7
            // normals, corner 1 of a primitive whose offsets are all 4 is written as v 5, n 12, t
            // 19. One vertex is written per point, so vertex numbers equal point numbers, and the
            // polygons below depend on that.
            for (uint32_t k = 0; k < l.points; ++k) {
                Out("\t\tv %u", l.pointOffset + k);
                if (k < l.normals)
                    Out(" n %u", points + l.normalOffset + k);
                if (k < l.uvs)
                    Out(" t %u", points + normals + l.uvOffset + k);
                Out("\n");
            }
        }
        Out("\t\t# polygons\n");
        std::map<int32_t, int32_t> slots; // texture index to material slot
        std::vector<int32_t> slotTextures;
        for (int32_t p = 0; p < primitives; ++p) {
            const PrimitiveLayout& l = layout[static_cast<std::size_t>(p)];
            if (l.type != 0 && l.type != 1)
                continue;
            int32_t slot = 0;
            const int32_t own = E().GetPrimitiveTexture(model, s, p);
            if (own >= 0) {
                auto found = slots.find(own);
                if (found == slots.end()) {
                    // The first new texture gets slot 1, since 0 is the shape's material. Textures
                    // 7, 9, 7 give slots 1, 2, 1. The empty material appended with each slot
                    // reserves its position until the object is closed.
                    found = slots.emplace(own, static_cast<int32_t>(slotTextures.size()) + 1).first;
                    slotTextures.push_back(own);
                    materials.emplace_back();
                }
                slot = found->second;
            }
            uint16_t length = 0, polygons = 0;
            E().GetPrimitivePolygonArrange(model, s, p, &length);
            std::vector<uint16_t> list(length);
            if (length > 0)
                E().GetPrimitivePolygon(model, s, p, &polygons, list.data());
            // Every corner is written: a polygon of more than four corners keeps them all.
            auto polygon = [&](const std::vector<uint32_t>& corners) {
                // Fewer than three corners enclose no area, so nothing is written for them.
                if (corners.size() < 3)
                    return;
                Out("\t\tc %d", slot);
                for (uint32_t v : corners)
                    Out(" %u", v);
                Out("\n");
            };
            std::vector<uint32_t> corners;
            // Type 1 lists hold a corner count followed by that many indices, counted from the
            // primitive's first point. With a point offset of 4, the list 3, 0, 2, 1 gives the
            // polygon 4 6 5.
            if (l.type == 1) {
                for (std::size_t i = 0; i < list.size();) {
                    const std::size_t n = list[i++];
                    // A count that reaches past the end of the list ends this primitive; the
                    // polygons before it are kept.
                    if (n > list.size() - i)
                        break;
                    corners.clear();
                    for (std::size_t k = 0; k < n; ++k)
                        corners.push_back(list[i + k] + l.pointOffset);
                    polygon(corners);
                    i += n;
                }
            } else {
                // Type 0 lists hold only corner counts, and the corners are consecutive points.
                // With an offset of 4, the list 3, 4 gives 4 5 6 and then 7 8 9 10.
                uint32_t a = l.pointOffset;
                for (uint16_t n : list) {
                    corners.clear();
                    for (uint32_t k = 0; k < n; ++k)
                        corners.push_back(a + k);
                    polygon(corners);
                    a += n;
                }
            }
        }
        Out("\tend group\nend object\n");
        // The reserved slots are filled only now, because texturedMaterial may write a new
        // material, which can't stand inside the object closed above.
        for (std::size_t i = 0; i < slotTextures.size(); ++i)
            materials[i + 1] = texturedMaterial(slotTextures[i]);
        // Appended after all the slots, so the numbers already written with the polygons still
        // point to the right materials.
        if (hiddenState)
            materials.push_back("colourTranparent");
        // The name has no part number, since a model is written only for the first part that uses
        // it.
        const std::string instance = "model" + std::to_string(model) + "shape" + std::to_string(s);
        WriteInstance(instance, object, C3DMatrix(), -1, &materials, ownHidden);
        shapeInstances.push_back(instance);
    }
    // A model without shapes leaves the name empty and is not remembered, so WritePart adds no
    // member for it.
    if (!shapeInstances.empty()) {
        const std::string group = "model" + std::to_string(model) + "group";
        modelInstance = "model" + std::to_string(model) + "instance";
        WriteInstanceGroup(group, shapeInstances);
        WriteInstance(modelInstance, group, C3DMatrix(), -1, nullptr, false);
        // Later parts with the same model find the instance here and skip the geometry.
        modelInstances_[model] = modelInstance;
    }
    return true;
}

} // namespace sceneconv
