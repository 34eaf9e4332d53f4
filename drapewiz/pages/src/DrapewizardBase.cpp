#include "drapewiz/DrapewizardBase.h"

#include "drapewiz/AppState.h"
#include "drapewiz/EngineOps.h"
#include "drapewiz/PageUtils.h"
#include "drapewiz/Pages.h"
#include "drapewiz/PreviewArea.h"
#include "drapewiz/WritePreviewImages.h"
#include "drapewiz/drapewiz.h"

#include "msglayer/window_ref.h"
#include "qtforms/rt_msgbox.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"
#include "tlos/run_folders.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <tlos/name_order.h>

#include <algorithm>

namespace drapewiz {

CDrapewizardBase::CDrapewizardBase(QWidget* parent) : QWizard(parent) {
    setObjectName("CDrapewizardBase");
    setWindowTitle("カーテンウィザード");
    setWizardStyle(QWizard::ModernStyle);
    // The sheet takes the size its pages ask for: the settings page's template size, which
    // the other pages' layouts fit into.
    // A start from a handed window begins on the curtain and can still go back to the window.
    setOption(QWizard::NoBackButtonOnStartPage, App().startMode == 0);
    setOption(QWizard::NoCancelButton, false);
    // Buttons are named so that a test's answers can press them.
    const std::pair<WizardButton, const char*> names[] = {{BackButton, "back"},
                                                          {NextButton, "next"},
                                                          {FinishButton, "finish"},
                                                          {CancelButton, "cancel"}};
    for (const auto& [which, name] : names)
        button(which)->setObjectName(name);
    setButtonText(FinishButton, "保存");
    setButtonText(BackButton, "< 戻る(&B)");
    setButtonText(NextButton, "次へ(&N) >");
    setButtonText(CancelButton, "キャンセル");
    if (const EngineOps* e = Engine())
        e->NewScene();
    setPage(kWindowPage, new CCrtSelWinNewPage(this));
    setPage(kColorPage, new CCrtColorPage(this));
    setPage(kFinishPage, new CCrtFinishPage(this));
    // The settings page's steps share one page: Back goes through them first.
    disconnect(button(BackButton), nullptr, this, nullptr);
    connect(button(BackButton), &QAbstractButton::clicked, this, [this] { OnBack(); });
    // The settings page can always go back, into its own steps or to the window page, even
    // when the run began on it.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == kColorPage)
            QTimer::singleShot(0, this, [this] {
                if (currentId() == kColorPage)
                    button(BackButton)->setEnabled(true);
            });
    });
    // A start from a handed window begins with the curtain; the window page stays reachable.
    setStartId(App().startMode == 0 ? kWindowPage : kColorPage);
}

CDrapewizardBase::~CDrapewizardBase() {
    if (activePreview)
        ClosePreview(*activePreview);
    if (const EngineOps* e = Engine())
        e->CloseScene();
}

void CDrapewizardBase::OnBack() {
    if (auto* page = dynamic_cast<CCrtColorPage*>(currentPage()); page && page->OnWizardBack())
        return;
    if (currentId() == kColorPage && visitedIds().size() <= 1) {
        // Started from a handed window: the window page comes before the curtain all the same.
        setStartId(kWindowPage);
        restart();
        return;
    }
    back();
    // Going back shows a page without initialising it again; the pages rebuild their preview
    // from the parameters on every activation.
    if (QWizardPage* page = currentPage())
        page->initializePage();
}

void CDrapewizardBase::reject() {
    if (auto* page = dynamic_cast<CCrtColorPage*>(currentPage()); page && page->mouseMode() >= 8) {
        // Cancel while a library item is carried ends the carrying only.
        page->EndLibraryDrag();
        return;
    }
    if (rt::MsgBox("カーテン作成を終了してよろしいですか？",
                   platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        QWizard::reject();
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(skippedCheck)) {
        recheck = true;
        if (auto* page = dynamic_cast<CCrtSelWinNewPage*>(currentPage()))
            QTimer::singleShot(0, page, [page, edit] { page->OnRangeCheckRequest(edit); });
        else if (auto* settings = dynamic_cast<CCrtColorPage*>(currentPage()))
            QTimer::singleShot(0, settings,
                               [settings, edit] { settings->OnCeilingCheckRequest(edit); });
    }
}

void SetPreviewCamera() {
    const EngineOps* e = Engine();
    if (!e)
        return;
    // Looking at the wall from inside the room, level with the window.
    const KxVec3 eye{0, -6000, 1200}, direction{0, 1, 0};
    e->SetCamera(0, 0, &eye, &direction, 45.0f, 0.0f, 6000.0f, nullptr);
    e->FitView(0, 0, 0.8f);
    e->RedrawView(3);
}

void CenterPreviewRotation(KxVec3& centre) {
    const EngineOps* e = Engine();
    KxVec3 lo{}, hi{};
    if (e && e->GetPartBounds(0, 0, &lo) >= 0 && e->GetPartBounds(0, 1, &hi) >= 0)
        centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
}

void ZoomPreview(int direction) {
    const EngineOps* e = Engine();
    if (!e)
        return;
    if (e->GetProjection(0, 0) == 1) {
        float w = 0, h = 0;
        e->GetParallelSize(0, 0, &w, &h);
        const float f = direction > 0 ? 0.7071f : 1.4142f;
        e->SetParallelSize(0, 0, w * f, h * f);
    } else {
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        e->GetCamera(0, 0, &eye, &dir, &fov, &bank, &dist, nullptr);
        const float step = direction > 0 ? dist / 4 : -dist / 3;
        eye = {eye.x + dir.x * step, eye.y + dir.y * step, eye.z + dir.z * step};
        e->SetCamera(0, 0, &eye, &dir, fov, bank, dist - step, nullptr);
    }
    e->RedrawView(3);
}

CDrapewizardBase* SheetOf(QWidget* page) {
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* sheet = dynamic_cast<CDrapewizardBase*>(w))
            return sheet;
    return nullptr;
}

bool CDrapewizardBase::CreatePreviewFolder(PreviewRecord& preview, intptr_t window, int width,
                                           int height, const bool flags[4]) {
    const EngineOps* e = Engine();
    if (!e)
        return false;
    preview.folder = platform::JoinPath(platform::RunFolder("~drapewiz"), "~CrtPreview");
    QDir(QString::fromStdString(preview.folder)).removeRecursively();
    QDir().mkpath(QString::fromStdString(preview.folder));
    e->OpenWorkFolder(0, 0, preview.folder.c_str());
    if (e->AttachPreviewView(window, flags) < 0)
        return false;
    e->SetViewImageSize(3, width, height);
    e->RedrawView(3);
    preview.open = true;
    activePreview = &preview;
    return true;
}

bool CDrapewizardBase::OpenPagePreview(PreviewRecord& preview, CPreviewArea& area) {
    if (sceneClosed_) {
        if (const EngineOps* e = Engine())
            e->NewScene();
        sceneClosed_ = false;
    }
    bool flags[4];
    for (int i = 0; i < 4; ++i)
        flags[i] = App().displayFlags[size_t(i)];
    // The engine renders offscreen; the area paints its picture.
    if (!CreatePreviewFolder(preview, 0, std::max(area.width(), 1), std::max(area.height(), 1),
                             flags))
        return false;
    area.SetLive(true);
    SetPreviewCamera();
    if (const EngineOps* e = Engine()) {
        e->SetViewOption(0);
        const float hundred = 100.0f;
        e->SetViewParameter(&hundred);
    }
    area.update();
    return true;
}

void CDrapewizardBase::EndPagePreview(PreviewRecord& preview, CPreviewArea& area) {
    area.SetLive(false);
    if (const EngineOps* e = Engine()) {
        e->ReleaseViews();
        e->CloseWorkFolder(0, 0);
    }
    if (!preview.folder.empty())
        DeleteFolderTree(preview.folder);
    preview.open = false;
    if (activePreview == &preview)
        activePreview = nullptr;
}

void CDrapewizardBase::ClosePagePreview(PreviewRecord& preview, CPreviewArea& area) {
    builder_.DeleteWindowPart();
    area.SetLive(false);
    ClosePreview(preview);
    // The parts went with the scene.
    builder_.ForgetParts();
    sceneClosed_ = true;
}

void CDrapewizardBase::ClosePreview(PreviewRecord& preview) {
    const EngineOps* e = Engine();
    if (e) {
        e->CloseScene();
        e->ReleaseViews();
        e->CloseWorkFolder(0, 0);
    }
    if (!preview.folder.empty())
        DeleteFolderTree(preview.folder);
    preview.open = false;
    if (activePreview == &preview)
        activePreview = nullptr;
}

bool CDrapewizardBase::SaveCurtainModel(const std::string& folder, const std::string& name,
                                        bool saveAs) {
    const std::string path = platform::JoinPath(folder, name + ".k3d");
    if (!builder_.SaveCurtain(path))
        return false;
    savedPath_ = path;
    builder_.DeleteWindowPart();
    PreviewRecord* preview = activePreview;
    if (preview)
        ClosePreview(*preview);
    // The capture runs its own scene; the builder's parts went with the old one.
    WritePreviewImages(path, App().displayFlags.data());
    builder_.ForgetParts();
    if (!saveAs) {
        if (!App().handOffFolder.empty())
            WriteUpInfo(platform::JoinPath(App().handOffFolder, kUpInfoFile), path,
                        record_.kindCode, name);
        // The message layer has no broadcast: the caller named its window with "-H".
        if (App().callerWindow != 0)
            platform::PostMessage(platform::WindowRef(App().callerWindow),
                                  platform::RegisterWindowMessage(kFinishedMessage), 0,
                                  record_.kindCode);
    }
    StoreSelInfo(record_);
    if (const EngineOps* e = Engine())
        e->NewScene();
    return true;
}

namespace {

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    const QDir dir(QString::fromStdString(folder));
    QStringList listed = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    platform::SortFolderNames(listed);
    for (const QString& n : listed)
        names.push_back(n.toStdString());
    return names;
}

} // namespace

void FilterStorageCategories(int, CDrapewizardBase& sheet) {
    // The library's category folders under "PARTS"; which of them suit a kind is not recorded
    // anywhere, so every one is offered.
    sheet.categories.clear();
    if (App().dataFolder.empty())
        return;
    const std::string parts = platform::ResolveCase(platform::JoinPath(App().dataFolder, "PARTS"));
    for (const std::string& name : SubfolderNames(parts)) {
        StorageCategory c{name, platform::JoinPath(parts, name), {}};
        for (const std::string& sub : SubfolderNames(c.folder))
            c.subcategories.push_back({sub, platform::JoinPath(c.folder, sub), {}});
        sheet.categories.push_back(std::move(c));
    }
}

void ListStorageCategories(std::vector<std::string>& names, const CDrapewizardBase& sheet) {
    for (const StorageCategory& c : sheet.categories)
        names.push_back(c.name);
}

void ListStorageSubcategories(int category, const CDrapewizardBase& sheet,
                              std::vector<std::string>& names) {
    if (category < 0 || category >= int(sheet.categories.size()))
        return;
    for (const StorageCategory& s : sheet.categories[category].subcategories)
        names.push_back(s.name);
}

int GetStorageFolder(const CDrapewizardBase& sheet, std::string& folder, int category,
                     int subcategory) {
    if (category < 0 || category >= int(sheet.categories.size()))
        return 0;
    const StorageCategory& c = sheet.categories[category];
    folder = subcategory >= 0 && subcategory < int(c.subcategories.size())
                 ? c.subcategories[subcategory].folder
                 : c.folder;
    return 1;
}

} // namespace drapewiz
