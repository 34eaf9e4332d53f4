// The root of a scene script and its save operation.
//
// File layout, in this order (a "when" section is left out otherwise; counts are 16-bit):
//   Int32 version (9), "SHAP", "UNIT" UInt16 unit, "COLR" count + colours (when),
//   "TXTR" count + textures (when), the root "PART" and each further top-level "PART",
//   "LIGT" count (at most 16) + lights (when), "VIEW" Float Float count + viewpoints (when),
//   "BACK" + record per background, "LEAD" count + walk paths (when), "SENS" count + sensors
//   (when), "GRDW" three grid lists (when), "GINT" Float (when above 0), "THCK" 3 Float (when
//   thickness 1 and another are above 0), "ENVM" 4 Int32, "EXIT".
#pragma once

#include "scriptobj/QWEntries.h"
#include "scriptobj/QWFrame.h"

namespace scriptobj {

// The most lights a scene may hold.
constexpr std::size_t kMaxSceneLights = 16;

class QWScene : public QWScriptObject {
public:
    QWScene() = default;
    QWScene(const QWScene&) = delete;
    QWScene& operator=(const QWScene&) = delete;

    int32_t version = 9;
    uint16_t unit = 2;
    std::vector<std::unique_ptr<QWEntry>> colors, textures;
    std::unique_ptr<QWFrame> rootFrame;
    std::vector<std::unique_ptr<QWFrame>> frames;
    float viewValue1 = 0, viewValue2 = 0;
    float gridInterval = -1.0f;
    float thickness[3] = {-1.0f, -1.0f, -1.0f};
    int32_t errorLog = 0;
    int32_t envMapIndex = -1;
    std::vector<std::unique_ptr<QWEntry>> viewpoints, lights, backgrounds, walkPaths;
    std::vector<std::unique_ptr<QWSensorUnit>> sensors;
    std::vector<float> gridValues[3];

    void Write(QWStream& stream) override;

    // Writes the scene to path (binary or text). 1 when the whole scene was written; 0 after a
    // failure, which is logged to "ScriptErr.log" in the current folder when the error-log flag
    // is set. A failed save leaves no script at path (an earlier file there stays as it was).
    virtual int SaveToFile(const std::string& path, int32_t binary);
    virtual void SetUnit(uint16_t value) { unit = value; }
    virtual void SetRootFrame(QWFrame& frame);
    virtual void AddFrame(QWFrame& frame);
    virtual int AddColor(QWEntry& object);
    virtual int AddTexture(QWEntry& object);
    virtual int AddLight(QWEntry& object);
    virtual int AddViewpoint(QWEntry& object);
    virtual int AddBackground(QWEntry& object);
    virtual int AddWalkPath(QWEntry& object);
    virtual int AddSensor(QWSensorUnit& sensor);
    virtual void SetViewValues(float a, float b) {
        viewValue1 = a;
        viewValue2 = b;
    }
    virtual void ClearFrames();
    virtual void ClearColors() { colors.clear(); }
    virtual void ClearTextures() { textures.clear(); }
    virtual void ClearLights() { lights.clear(); }
    virtual void ClearViewpoints() { viewpoints.clear(); }
    virtual void ClearBackgrounds() { backgrounds.clear(); }
    virtual void ClearWalkPaths() { walkPaths.clear(); }
    virtual void ClearSensors() { sensors.clear(); }
    virtual void SetErrorLog(int32_t flag) { errorLog = flag; }

    virtual void WriteVersion(QWStream& s);
    virtual void WriteUnit(QWStream& s);
    virtual void WriteColors(QWStream& s);
    virtual void WriteTextures(QWStream& s);
    virtual void WriteParts(QWStream& s);
    virtual void WriteLights(QWStream& s);
    virtual void WriteViewpoints(QWStream& s);
    virtual void WriteBackgrounds(QWStream& s);
    virtual void WriteWalkPaths(QWStream& s);
    virtual void WriteSensors(QWStream& s);
    virtual void WriteEnvironmentMap(QWStream& s);
    void WriteGridValues(QWStream& s);
    void WriteGridInterval(QWStream& s);
    void WriteThickness(QWStream& s);
};

} // namespace scriptobj
