// SceneConverter: turns the model file of an UploadJob into the scene model and writes it as
// "house.rmc". The order: camera views, scene lights, texture images and materials, the "Model"
// node with the part tree as geometry, the floor-plan pictures of pro uploads, the plan extent.
// One converter per job, on the worker thread; the cancel event is the only shared state.
#pragma once

#include "colexport/Scene.h"
#include "colexport/UploadJob.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct KxLightRecord;

namespace colexport {

struct EngineOps;

// One view of the camera list.
struct ViewEntry {
    std::string name;
    std::array<float, 3> position{}, direction{};
    float fieldOfView = 0;
    float further[2] = {0, 0};
    int index = 0;
    int preset = 0;
    int shownFloor = 5;
};

// Floor level of a part by the beginning of its name, for the host product class.
int ApplyLevelRules(const std::string& name, int inherited, int hostClass);

// Triangles of one primitive's polygon list: first triangles in polygon order, then the second
// triangles of the quadrilaterals, then the rest of the fans of larger polygons. Out-of-range
// records end the list.
std::vector<vardello::Triangle> Triangulate(int type, const uint16_t* list, size_t length,
                                            int polygonCount);

// The rectangle of a 1024 x 768 plan picture of the box, with a margin of 10 % on the tighter
// side.
vardello::Extent PlanExtent(float minX, float minY, float minZ, float maxX, float maxY,
                            float maxZ);

// Floor of a camera's height by the floor levels h[0..n-1].
int CameraFloor(double z, const std::map<int, double>& levels);

// Extension blocks 300 and 301 of a shape, as parsed from their bytes.
struct WallBlock301 {
    int32_t size = 0; // 0: missing or short
    double direction[3] = {0, 0, 0};
    int32_t kind = 0;
    std::vector<int32_t> wallIds;
};
WallBlock301 ParseBlock301(const std::string& bytes);
int32_t ParseBlock300Kind(const std::string& bytes, bool& present);

class SceneConverter {
public:
    SceneConverter();
    ~SceneConverter();

    // The job routine of the upload worker: thumbnail, ZIP library, conversion, "property.txt",
    // then the package saved beside the model or packed and sent; every failure is shown here
    // and the job ends with the job-finished message to the progress window. Returns 0.
    int RunJob(UploadJob& job);

    // The conversion of a job and what follows it in every case: the work folder made, the
    // package written, the engine released and the work folder emptied. False when it was
    // cancelled or the engine could not be had (the job-finished message is then posted).
    bool ConvertPackage(UploadJob& job);

    // The conversion section alone, on a job whose paths are set; false when it was cancelled.
    bool Convert(UploadJob& job);

    static int MakeThumbnail(const std::string& modelPath, const std::string& picturePath);
    static int ConvertPreviewImage(const std::string& source, const std::string& destination,
                                   int mode, int width, int height);

    CancelEvent& cancelEvent() { return m_cancel; }
    // "1" when the last conversion put floor-plan pictures into the package, else "0".
    const std::string& floorPlanFlag() const { return m_floorPlanFlag; }
    double progress() const { return m_progress; }
    // Progress values the bar was given, in order (what the progress window showed).
    const std::vector<int>& progressShown() const { return m_shown; }

    // Stages, public for their own tests.
    int ScanPartTree(int32_t part, int floorLevel, int& highestLevel);
    void ConvertPart(vardello::Node* parent, int32_t part, int floorLevel, int32_t wallId);
    int AddPrimitiveGeometry(const std::string& id, const std::string& name, vardello::Node* node,
                             vardello::Scene& scene, int vertexCount, const float* vertices,
                             int normalCount, const float* normals, int uvCount, const float* uvs,
                             const std::vector<vardello::Triangle>& triangles, int colorIndex,
                             int textureIndex);
    int AddTextureImages(vardello::Scene& scene, const std::string& packagePath);
    int AddMaterials(vardello::Scene& scene);
    int AddSceneLights(vardello::Scene& scene, vardello::Node* parent);
    int AddLight(vardello::Scene& scene, int index, const std::string& name,
                 const KxLightRecord& record, vardello::Node* parent);
    int AddPartsLight(vardello::Scene& scene, int32_t part, vardello::Node* partNode);
    int CollectFloorFlags(int32_t part, int flags);
    int AddViewCamera(vardello::Scene& scene, const ViewEntry& entry, vardello::Node* parent);
    int AddCameraNode(vardello::Scene& scene, const ViewEntry& entry, vardello::Node* parent);
    std::vector<ViewEntry> BuildViewList(const std::array<float, 3>& centre, const float boxMin[3],
                                         const float boxMax[3], int highestLevel);

    static const std::vector<std::string>& PresetViewNames();

    // A shape's extension block 300 into its 24-byte record (zeroed first): the block's size, or
    // 0 when it is missing or shorter than 24 bytes.
    int32_t ReadPartsExtendBlock300(int32_t model, int32_t shape, uint8_t record[24]);
    // A shape's block 301: its 56-byte header and, when the entry list ends exactly at the
    // block's end, the wall ids appended in entry order; the block's size, or 0 when it is
    // missing or shorter than 56 bytes (the header is then left as it was).
    int32_t ReadPartsExtendBlock301(int32_t model, int32_t shape, uint8_t header[56],
                                    std::vector<int32_t>& wallIds);

private:
    struct View {
        std::string name;
        std::array<float, 3> position, direction;
        float fov, f1, f2;
    };
    bool Cancelled() const { return m_cancel.IsSet(); }
    void Advance(double amount);
    void Status(const std::string& text);
    void CancelEnd(UploadJob& job);
    void ReadViews();
    int ShownFloorOfPreset(int highestLevel) const;
    // The wall data of a shape: direction (when one) and the flag.
    void ShapeWallData(int32_t model, int32_t shape, int32_t wallId, bool& flag, bool& hasDir,
                       std::array<float, 3>& dir);
    std::string ShapeBlock(int32_t model, int32_t shape, int32_t number);
    // Blocks 300 and 301 of a shape as the wall rules read them.
    struct ShapeWalls {
        bool has300 = false, has301 = false;
        int32_t kind300 = 0, kind301 = 0;
        std::array<float, 3> direction{};
        std::vector<int32_t> wallIds;
    };
    ShapeWalls ReadShapeWalls(int32_t model, int32_t shape);

    const EngineOps* e = nullptr;
    vardello::Scene* m_scene = nullptr;
    std::unordered_map<std::string, std::string> m_textureNames;
    std::map<std::string, vardello::Image*> m_textureImages;
    std::map<int, vardello::Material*> m_textureMaterials;
    std::map<int, vardello::Material*> m_colorMaterials;
    std::map<int, vardello::Camera*> m_cameras;
    std::map<int, std::array<float, 3>> m_wallDirections;
    std::map<int, std::array<float, 3>> m_undirectedWalls;
    uint32_t m_progressWindow = 0;
    int m_primitiveCounter = 0;
    double m_progress = 0;
    double m_primitiveStep = 0;
    int m_lastShown = -1;
    std::vector<int> m_shown;
    CancelEvent m_cancel;
    // Values of the application object, read at the start of a job.
    int m_appType = 0, m_hostClass = -1;
    double m_northDirection = 0;
    std::vector<View> m_views;
    std::string m_tempFolder;
    std::string m_floorPlanFlag = "0";

public:
    // Where the light set file and the work folder go ("" for the system temporary folder).
    void setTempFolder(const std::string& folder) { m_tempFolder = folder; }
    // Host values when no application object runs (tests, benchmark).
    void setHostValues(int appType, int hostClass, double northDirection);
    bool m_hostValuesSet = false;
};

// Window messages of the job: the job-finished message to the progress window (wParam 0 ended,
// 1 the upload request failed), the bar position (wParam the position, lParam the control 101)
// and a status text (payload the text, lParam the control 100).
inline constexpr uint32_t kJobFinishedMessage = 0x8000 + 100;
inline constexpr uint32_t kProgressSetPos = 0x0402;
inline constexpr uint32_t kSetStatusText = 0x000C;
// Enables (wParam 1) or disables (0) the control lParam.
inline constexpr uint32_t kEnableControl = 0x000A;

// Archives above this size may not show on every phone; the user is asked before they are sent.
inline constexpr uint64_t kLargeArchiveBytes = 5u * 1024 * 1024;
// True to send the archive: at most kLargeArchiveBytes (or unreadable), or the user said OK.
bool ConfirmArchiveSize(const std::string& archivePath, const std::string& caption,
                        uint32_t owner);

} // namespace colexport
