// The conversion steps of a job: load, scan, cameras, lights, materials, the part tree, the
// floor-plan pictures, the plan extent and the package.
#include "colexport/SceneConverter.h"

#include "colexport/EngineOps.h"
#include "colexport/VO3d2UZIZur.h"
#include "colexport/WorkerMessageBox.h"

#include <msglayer/window_ref.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QFile>

#include <cmath>
#include <limits>

namespace colexport {

using namespace vardello;

// Finds the plan rectangle that a 1024 by 768 frame shows when the box fits with a tenth to spare.
// For x 0 to 1024 and y 0 to 384 the factors are about 0.909 and 1.818; the smaller wins, giving x
// -51.2 to 1075.2 and y -230.4 to 614.4. Z passes through unchanged.
Extent PlanExtent(float minX, float minY, float minZ, float maxX, float maxY, float maxZ) {
    // A plan flat in one axis takes the other axis's factor, so the extent stays finite.
    const double dx = double(maxX) - minX, dy = double(maxY) - minY;
    const double inf = std::numeric_limits<double>::infinity();
    const double sx = dx > 0 ? 1024 / (dx * 1.1) : inf, sy = dy > 0 ? 768 / (dy * 1.1) : inf;
    // The smaller factor keeps both axes inside the frame. If both axes are flat it is infinite,
    // the divisions below give 0 and the extent shrinks to the centre point.
    const double s = std::min(sx, sy);
    const double cx = (double(minX) + maxX) / 2, cy = (double(minY) + maxY) / 2;
    return Extent(Vector3(float(cx - 512 / s), float(cy - 384 / s), minZ),
                  Vector3(float(cx + 512 / s), float(cy + 384 / s), maxZ));
}

SceneConverter::SceneConverter() = default;

// The converter owns the scene through a raw pointer. ConvertPackage and CancelEnd set it to null
// after deleting, so it is not deleted twice.
SceneConverter::~SceneConverter() {
    delete m_scene;
}

// Values set here take precedence: Convert asks the host application only while m_hostValuesSet is
// false. Values once read from there also stay for later jobs of the same converter.
void SceneConverter::setHostValues(int appType, int hostClass, double northDirection) {
    m_appType = appType;
    m_hostClass = hostClass;
    m_northDirection = northDirection;
    m_hostValuesSet = true;
}

// Collects fractions and reports whole numbers only: with steps of 0.25, about every fourth call
// reaches the bar. The reported numbers are also kept in m_shown, with or without a window.
void SceneConverter::Advance(double amount) {
    m_progress += amount;
    const int shown = static_cast<int>(m_progress);
    if (shown == m_lastShown)
        return; // the bar shows whole numbers; the same one again changes nothing
    m_lastShown = shown;
    m_shown.push_back(shown);
    if (m_progressWindow)
        platform::SendMessage(platform::WindowRef(m_progressWindow), kProgressSetPos, shown, 101);
}

void SceneConverter::Status(const std::string& text) {
    if (m_progressWindow)
        platform::SendMessage(platform::WindowRef(m_progressWindow), kSetStatusText, 0, 100,
                              nullptr, QByteArray::fromStdString(text));
}

// Ends a cancelled conversion completely: engine, message and scene. It needs a valid `e`, so
// Convert calls it only after the engine was obtained, and then returns false so that no second
// message is posted.
void SceneConverter::CancelEnd(UploadJob& job) {
    e->Release();
    if (job.progressWindow)
        platform::PostMessage(platform::WindowRef(job.progressWindow), kJobFinishedMessage, 0, 0);
    delete m_scene;
    m_scene = nullptr;
}

// False means the job has ended and its message is posted. True means the worker goes on, with the
// engine and the scene still held for ConvertPackage to release; whether a package was written
// stands in job.converted.
bool SceneConverter::Convert(UploadJob& job) {
    std::string why;
    e = Engine(&why);
    job.converted = false;
    if (!e) {
        WorkerMessageBox(why, platform::MB_OK, "ConvertError");
        if (job.progressWindow)
            platform::PostMessage(platform::WindowRef(job.progressWindow), kJobFinishedMessage, 0,
                                  0);
        return false;
    }
    if (!m_hostValuesSet) {
        if (const VO3d2UZIZur* app = App())
            setHostValues(app->appType, app->hostClass, app->northDirection);
    }
    m_progressWindow = job.progressWindow;
    m_progress = 0;
    m_lastShown = -1;
    m_shown.clear();
    const std::string workFolder = job.tempRoot + "/~colexporttmp";

    // 1
    delete m_scene;
    m_scene = new Scene;
    // These lists belong to the scene just replaced; left filled, a second job on this converter
    // would mix in entries of the first.
    m_textureImages.clear();
    m_textureMaterials.clear();
    m_colorMaterials.clear();
    m_cameras.clear();
    m_wallDirections.clear();
    m_undirectedWalls.clear();
    Advance(1);
    Advance(1);
    // 2
    if (Cancelled())
        return CancelEnd(job), false;
    // 3
    Status("K3Dを読み込んでいます...");
    Advance(1);
    e->BeforeStart(0);
    Advance(1);
    e->Initialize();
    Advance(1);
    e->AfterStart(0);
    Advance(1);
    e->SetSearchPath(0, 0, workFolder.c_str());
    Advance(1);
    int32_t h = 0, x = 0;
    // `x` is carried over from here into LoadFile, so this call must come first. `h` only catches
    // values that are not used afterwards.
    e->GetFileInfo(job.modelPath.c_str(), &h, &h, &h, &x);
    Advance(1);
    char comment[520] = {};
    const int32_t loaded = e->LoadFile(-1, job.modelPath.c_str(), comment, x, &h);
    Advance(1);
    // 4
    int highest = 0;
    // One pass yields two things: the primitive count for the progress step and `highest`, which
    // BuildViewList needs below.
    const int primitives = ScanPartTree(e->GetTopPartsIndex(), 0, highest);
    // The primitives share 70 points of the bar: 280 of them give 0.25 each. The test avoids a
    // division by zero for a model without any.
    m_primitiveStep = primitives > 0 ? 70.0 / primitives : 0;
    // 5
    if (Cancelled())
        return CancelEnd(job), false;
    // 6
    Status("スマートフォンで読み込める形式に変換しています...");
    Advance(18);
    // 7
    KxVec3 lo{}, hi{};
    e->GetPartsBoundary(loaded, 0, &lo);
    e->GetPartsBoundary(loaded, 1, &hi);
    const std::array<float, 3> centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f,
                                      (lo.z + hi.z) * 0.5f};
    // 8
    ReadViews();
    const float boxMin[3] = {lo.x, lo.y, lo.z}, boxMax[3] = {hi.x, hi.y, hi.z};
    std::vector<ViewEntry> list = BuildViewList(centre, boxMin, boxMax, highest);
    for (const ViewEntry& v : list)
        AddViewCamera(*m_scene, v, nullptr);
    // For these two types the default camera is added a second time under another name. The entry
    // is renamed only for that call and then gets its old name back.
    if (m_appType == 0 || m_appType == 3) {
        for (ViewEntry& v : list) {
            if (v.name != "DefaultCamera")
                continue;
            v.name = "外観ウォークスルー";
            AddViewCamera(*m_scene, v, nullptr);
            v.name = "DefaultCamera";
        }
    }
    // 9
    AddSceneLights(*m_scene, nullptr);
    // 10
    AddTextureImages(*m_scene, job.packagePath);
    AddMaterials(*m_scene);
    // 11
    if (Cancelled())
        return CancelEnd(job), false;
    // 12
    auto* model = new Node;
    model->setId("Model");
    model->setName("Model");
    m_scene->addRootNode(model);
    ConvertPart(model, e->GetTopPartsIndex(), 0, -1);
    if (Cancelled())
        return CancelEnd(job), false;
    // 13
    if (m_appType == 1 && m_hostClass != 4) {
        for (size_t i = 0; i < m_scene->rootNodeCount(); ++i) {
            Node* n = m_scene->rootNode(i);
            if (n->item() && n->item()->kind() == ItemKind::Light)
                continue;
            n->matrix().at(0, 3) -= centre[0];
            n->matrix().at(1, 3) -= centre[1];
        }
    }
    // 14
    model->setExtra("NORTH_DIRECTION", Extra(m_northDirection));
    model->setExtra("APP_CLASS_TYPE", Extra(m_hostClass));
    // 15
    if (Cancelled())
        return CancelEnd(job), false;
    if (m_appType == 2) {
        ViewEntry first;
        first.name = "DefaultCamera";
        first.index = 0;
        // Without any view the entry keeps its default position and direction. Otherwise the last
        // view is used, relative to the model centre.
        if (!m_views.empty()) {
            const View& last = m_views.back();
            for (int i = 0; i < 3; ++i)
                first.position[i] = last.position[i] - centre[i];
            first.direction = last.direction;
        }
        AddCameraNode(*m_scene, first, nullptr);
        if (Cancelled())
            return CancelEnd(job), false;
        // Only the first view of that name counts; the break prevents a second overall camera with
        // the same index.
        for (const View& v : m_views) {
            if (v.name != "現在の視点")
                continue;
            ViewEntry overall;
            overall.name = "全体表示";
            overall.index = 1;
            for (int i = 0; i < 3; ++i)
                overall.position[i] = v.position[i] - centre[i];
            overall.direction = v.direction;
            AddCameraNode(*m_scene, overall, nullptr);
            break;
        }
    } else {
        list.clear();
        if (Cancelled())
            return CancelEnd(job), false;
    }
    // 16
    const std::string packageFolder = platform::DirPart(job.packagePath);
    // 17
    m_floorPlanFlag = "0";
    if (job.mode != 0) {
        const VO3d2UZIZur* app = App();
        const std::map<int, std::string> pictures =
            app ? app->GetFloorPlanPictures() : std::map<int, std::string>{};
        if (!pictures.empty())
            m_floorPlanFlag = "1";
        // The map is ordered by its key, so the pictures enter the scene by ascending floor
        // number.
        for (const auto& [floor, path] : pictures) {
            const std::string name = platform::FileNamePart(platform::NormalizeForeignPath(path));
            const QString target = QString::fromStdString(platform::JoinPath(packageFolder, name));
            QFile::remove(target);
            QFile::copy(QString::fromStdString(path), target);
            FloorPlanImage image;
            image.setFileName(name);
            image.setFloor(floor);
            m_scene->addFloorPlanImage(image);
        }
    }
    // 18
    KxVec3 smin{}, smax{};
    e->GetPartsBoundary(0, 0, &smin);
    e->GetPartsBoundary(0, 1, &smax);
    m_scene->setExtent(PlanExtent(smin.x, smin.y, smin.z, smax.x, smax.y, smax.z));
    // 19
    try {
        m_scene->save(job.packagePath, WriteOptions{1, 0, 0});
        // Reached only when save returned without an exception. After a failure the flag stays
        // false, and RunJob then cleans up and ends the job instead of saving or sending.
        job.converted = true;
    } catch (const vardello::Exception& ex) {
        WorkerMessageBox(ex.what(), platform::MB_OK, "ConvertError");
    }
    // 20: the worker goes on.
    return true;
}

} // namespace colexport
