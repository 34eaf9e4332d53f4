// Make 3D: every shown, living polygon becomes an extrusion or its treated meshes in one part;
// the drawing goes to the parameter file and the scene to the output script.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/SolidBuild.h"

#include <classlib/archive.h>
#include <polyplug/polygon.h>
#include <qtforms/CommonDialogs.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWScene.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

namespace polyplug::app {

int CPolyplugDoc::BuildEdgeTreatment(scriptobj::QWFrame& f, const mdPolygon& p) {
    return BuildEdgeTreatmentShapes(f, p);
}
int CPolyplugDoc::BuildChamferTopMesh(scriptobj::QWFrame& f, const mdPolygon& p, bool topOnly) {
    return BuildChamferTopShapes(f, p, topOnly);
}
int CPolyplugDoc::BuildChamferAllMesh(scriptobj::QWFrame& f, const mdPolygon& p) {
    return BuildChamferAllShapes(f, p);
}
int CPolyplugDoc::BuildBevelMesh(scriptobj::QWFrame& f, const mdPolygon& p) {
    return BuildBevelShapes(f, p);
}
int CPolyplugDoc::BuildExtrusion(scriptobj::QWFrame& f, const mdPolygon& p) {
    return BuildExtrusionShape(f, p);
}

namespace {
bool IsUnderlayPrimitive(mdPrimitive& p, const mdDataList& list, int importLayer) {
    return p.IsOnShownLayer() && p.IsAlive(list) && !dynamic_cast<mdPolygon*>(&p) &&
           p.GetLayer() == importLayer;
}
constexpr const char* kNoHostText =
    "立体化したパーツを受け取る３Ｄ画面がないため、立体化できません。\r\n"
    "３Ｄ画面の［基本形状入力］のプラグインから起動してください。";
} // namespace

// Started on its own there is nobody to take the solid, and the run ends as make 3D ends it.
// Ending it would throw a drawing away unseen, so one is first offered to be kept as a file
// that a hosted run opens by a drop.
int CPolyplugDoc::KeepDrawingWithoutHost() {
    bool drawn = false;
    m_drawing.ForEach([&](mdPrimitive& p) { drawn = drawn || p.IsAlive(m_drawing); });
    if (!drawn)
        return 1;
    if (platform::ShowMessageBox(
            std::string(kNoHostText) + "\r\n\r\n図面をファイルに保存しますか？",
            platform::MB_YESNO | platform::MB_ICONQUESTION, kAppName) != platform::IDYES)
        return 1;
    ui::CommonDialogRequest request;
    request.kind = ui::CommonDialogKind::Save;
    request.title = QStringLiteral("図面の保存");
    request.fileName = QStringLiteral("図面.b3d");
    request.filter = QStringLiteral("３Ｄ多角形プラグインファイル(*.b3d)|*.b3d||");
    request.defaultExt = QStringLiteral("b3d");
    request.overwritePrompt = true;
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(request);
    if (!reply.accepted || reply.paths.isEmpty())
        return 0;
    const std::string path = reply.paths.front().toStdString();
    classlib::CArchive ar;
    Serialize(ar);
    platform::AtomicFile file(path);
    if (!file.ok() || !file.Write(ar.Data()) || !file.Commit()) {
        platform::ShowMessageBox("ファイル '" + path + "' を保存することができません。",
                                 platform::MB_ICONEXCLAMATION, kAppName);
        return 0;
    }
    SetModifiedFlag(false);
    return 1;
}

int CPolyplugDoc::HasUnderlay() {
    CPolyplugApp* app = TheApp();
    if (!app)
        return 0;
    int found = 0;
    m_drawing.ForEach([&](mdPrimitive& p) {
        if (!found && IsUnderlayPrimitive(p, m_drawing, app->m_settings.dxfInputLayer))
            found = 1;
    });
    return found;
}

int CPolyplugDoc::EraseUnderlay() {
    CPolyplugApp* app = TheApp();
    if (!app)
        return 0;
    m_drawing.NewGeneration();
    std::vector<mdPrimitive*> doomed;
    m_drawing.ForEach([&](mdPrimitive& p) {
        if (IsUnderlayPrimitive(p, m_drawing, app->m_settings.dxfInputLayer))
            doomed.push_back(&p);
    });
    for (mdPrimitive* p : doomed)
        p->Kill(m_drawing);
    SetModifiedFlag(true);
    return static_cast<int>(doomed.size());
}

int CPolyplugDoc::MakeSolid() {
    CPolyplugApp* app = TheApp();
    if (!app)
        return 0;
    if (app->m_paramPath.empty() || app->m_scriptPath.empty())
        return KeepDrawingWithoutHost();
    scriptobj::QWScene scene;
    scene.SetUnit(0);
    scriptobj::QWFrame frame;
    int count = 0;
    std::vector<mdPolygon*> polygons;
    m_drawing.ForEach([&](mdPrimitive& p) {
        if (auto* poly = dynamic_cast<mdPolygon*>(&p);
            poly && p.IsOnShownLayer() && p.IsAlive(m_drawing))
            polygons.push_back(poly);
    });
    for (mdPolygon* poly : polygons) {
        int built = BuildEdgeTreatment(frame, *poly);
        if (!built && poly->chamferMode != 0) {
            const int answer = platform::ShowMessageBox(
                "線が交差しています。面取できません。\n交差がないように再入力してください。\n\n"
                "　　[はい] で、再入力\n　　[いいえ]で、面取しないで立体化",
                platform::MB_YESNO | platform::MB_ICONQUESTION, kAppName);
            if (answer == platform::IDYES)
                return 0;
        }
        if (!built)
            built = BuildExtrusion(frame, *poly);
        // An outline without width or height has no section: it is no solid and is not counted.
        if (built)
            ++count;
    }
    if (count == 0)
        return 1;
    // The parameter file is replaced only once it was stored whole.
    platform::AtomicFile param(app->m_paramPath);
    if (!param.ok())
        return 1;
    if (HasUnderlay() && platform::ShowMessageBox("下絵を消去しますか?", platform::MB_YESNO,
                                                  kAppName) == platform::IDYES)
        EraseUnderlay();
    classlib::CArchive ar;
    Serialize(ar);
    if (!param.Write(ar.Data()) || !param.Commit()) {
        platform::ShowMessageBox("ファイル '" + app->m_paramPath + "' を保存することができません。",
                                 platform::MB_ICONEXCLAMATION, kAppName);
        return 0;
    }
    scene.SetRootFrame(frame);
    scene.SaveToFile(app->m_scriptPath, 0);
    return 1;
}

} // namespace polyplug::app
