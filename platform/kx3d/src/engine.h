// The engine's one session: the document, the settings that undo leaves alone, the undo journal
// and the buffers. The engine runs on the caller's user-interface thread only and is not
// thread-safe.
#pragma once

#include "document.h"
#include "kx3d/kx3d_types.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

namespace kx {

// The engine's edit of a shape has ended: when it is the selection, nothing is selected any more
// and its handles go from the panes.
void EndShapeEdit(int32_t model, int32_t shape);

// Where the orthographic panes look: their common centre and their scale. Not part of the
// document, yet a record that moved them (a look to a point of the plan) takes them back.
struct OrthoFrame {
    Vec3 centre;
    double unitFactor = 10;
    bool operator==(const OrthoFrame&) const = default;
};

struct UndoRecord {
    int32_t id = 0;
    int32_t type = 0;
    std::string caption;
    Document before, after;
    OrthoFrame orthoBefore, orthoAfter;
};

struct AppStateReg {
    KxAppStateCallback callback = nullptr;
};

struct TableEntry { // wizard or plug-in table row from the registry
    int32_t id = 0;
    std::string name, exePath, icon;
};

// A part subtree kept outside the document (cut/copy buffer, deleted parts, backups).
struct PartTree {
    struct Node {
        Part part;
        std::optional<Model> model; // the model as it was, for a deep copy
        int32_t modelId = -1;       // the shared model, for a link copy
        std::vector<Node> children;
    };
    std::optional<Node> root;
    bool link = false;
};

struct Session {
    Document doc;
    int32_t initialized = 0; // nesting depth of Kxi_Initialize
    int32_t unit = 0;
    std::map<int32_t, int32_t> extEnv;
    int32_t messageSwitch = 1;
    int32_t lastReturnCode = 0;
    std::string tempWork;
    int32_t currentParts = 0, allocateLayer = 0, currentColor = 0, currentLight = -1;
    int32_t partsDrawTypeEnabled = 0;
    int32_t partsLightStatus = 0;
    int32_t sceneLightsOn = 1;
    float fallOff[4] = {0, 0, 0, 0};
    int32_t forceFallOff = 0;
    float spotTheta = 1, spotPhi = 1;
    int32_t forceModulation = -1;
    int32_t extraColorMode = 0, extraSizeCode = 0;
    // enumeration cursors, one per list kind
    int32_t partsCursor = -1, colorCursor = -1, lightCursor = -1, unloadedCursor = -1;
    int32_t wizardCursor = -1, pluginCursor = -1;
    // missing pictures the caller was already asked about (texture id, path)
    std::set<std::pair<int32_t, std::string>> dismissedImages;
    // undo journal
    int32_t undoLevels = 32;
    bool undoEnabled = true;
    std::optional<UndoRecord> open;
    std::vector<UndoRecord> undo, redo; // oldest first
    int32_t nextOperationId = 1;
    std::map<int32_t, AppStateReg> appStates;
    // buffers and backups
    PartTree partsBuffer;
    std::optional<Shape> shapeBuffer;
    std::vector<int32_t> deletedIds; // parts deleted since the model was opened
    struct BranchBackup {
        std::map<int32_t, Part> parts;
        std::map<int32_t, Model> models;
    };
    std::optional<BranchBackup> partsBackup;
    struct ShapeBackup {
        int32_t model, shape;
        Shape value;
    };
    std::optional<ShapeBackup> shapeBackup;
    // suite tables
    std::vector<TableEntry> wizards, plugins;
    // material changer
    std::optional<Document> orgMaterial;
    std::string interMaterialPath, interMaterialFile, changeStyle;
    int32_t interMaterialRoom = -1;
    bool changing = false;
};

Session& S();
Document& D();

// Units: lengths cross the interface in the display unit and are kept in millimetres.
double UnitFactor();
inline double In(double v) {
    return v * UnitFactor();
}
inline float Out(double v) {
    return (float)(v / UnitFactor());
}
Vec3 InV(const KxVec3* v);
void OutV(const Vec3& v, KxVec3* out);
// A vector that is no length (angles, scale factors, directions) leaves as it is.
void OutPlain(const Vec3& v, KxVec3* out);
// Whether each vector a caller hands in is absent or finite: the engine keeps no infinite or NaN
// place, size or angle, which no model file may hold.
inline bool Finite(std::initializer_list<const KxVec3*> vs) {
    for (const KxVec3* v : vs)
        if (v && !(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z)))
            return false;
    return true;
}
inline bool Finite(std::initializer_list<float> fs) {
    for (float f : fs)
        if (!std::isfinite(f))
            return false;
    return true;
}
inline Vec3 ToV(const KxVec3* v) {
    return v ? Vec3{v->x, v->y, v->z} : Vec3{};
}

// Writes an out-argument the caller may have left null.
template <class T, class V> void Put(T* out, const V& v) {
    if (out)
        *out = static_cast<T>(v);
}

// Out-text: NUL-terminated, cut to the capacity without splitting a UTF-8 sequence.
constexpr size_t kTextCap = 260;
void PutText(char* out, const std::string& s, size_t cap = kTextCap);
std::string InText(const char* s);

// Fresh document: root part 0, default colour 0 and default light 0.
void ResetDocument();
// The same document alone, leaving the session's current part, colour and light as they are.
void MakeDefaultDocument(Document& out);
// The current camera (list 0) and the empty list of registered views (list 1).
void AddDefaultViews(Document& doc);
// Panes, clock, walker and running motions as a new session starts them.
void ResetViewSession();

// Tree helpers.
bool IsAncestor(int32_t anc, int32_t p); // anc == p counts
void CollectSubtree(int32_t p, std::vector<int32_t>& out);
// The extended environment item that switches the mid-way display of part motions.
constexpr int32_t kMidWayDisplayItem = 17;
Mat4 PartMatrix(const Part& p);
// A motion's offset at time t of its own (positions in millimetres), false when the model has no
// motion keys; and the offset a motion played on the part stands at now, false when none was.
bool MotionOffsetAt(int32_t model, double t, Vec3& pos, Vec3& rot, Vec3& size);
bool PlayedMotionOffset(int32_t part, Vec3& pos, Vec3& rot, Vec3& size);
// The part's frame as the views show it: a motion played on the part (running, stopped or
// ended) puts it where the motion stands, unless the part is frozen mid-way; otherwise as
// PartMatrix.
Mat4 ShownPartMatrix(int32_t part, const Part& p);
Mat4 WorldMatrix(int32_t part); // part's frame to world
int32_t FirstHolder(int32_t model); // the first part that holds the model, -1 when none
Mat4 ShapeMatrix(const Shape& s);
Shape* MutShape(int32_t model, int32_t shape);
const Shape* GetShape(int32_t model, int32_t shape);
// Re-forms a shape's face groups after its kind, parameters or mesh changed.
void Rebuild(Shape& s);
// `mesh`, or a living tessellation equal to it byte for byte, which then serves both.
std::shared_ptr<const Mesh> SharedMesh(std::shared_ptr<const Mesh> mesh);
// Texture coordinates of every face group from the shape's, or the group's, texture.
void ApplyTextures(Shape& s);
// Box of a part's subtree in its own coordinates (before its own offset); empty when no shapes.
Box PartLocalBox(int32_t part);
// Box of a part's shapes and branch under matrix m (visibleOnly skips hidden parts).
Box SubtreeBox(int32_t part, const Mat4& m, bool visibleOnly);
int32_t CountModelUsers(int32_t model);

// Copies of part subtrees, used by the buffer, deletes and backups.
PartTree::Node CaptureTree(int32_t part, bool link);
int32_t InsertTree(const PartTree::Node& node, int32_t parent, bool link);
void RemovePart(int32_t part); // removes a part and its branch from the document

// Rows of a table key (WIZARD, PLUGIN) of the product key: one subkey per entry.
std::vector<TableEntry> ReadRegistryTable(const std::string& key, const std::string& prefix);

// The header of a model file opened by Kxi_OpenExtendBlock, or null: its blocks at the file
// level (index -1) and of its top part (0), and its parts-definition record.
namespace files {
const Blocks* OpenedFileBlocks(int32_t index);
const uint8_t* OpenedFileDefInfo();
std::string& MissingFile();
} // namespace files

// Application-state callbacks after undo, redo (0, 1) or cancel (2).
void CallAppStates(const Document& from, const Document& to, int32_t msg);

} // namespace kx
