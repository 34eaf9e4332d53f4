// The wizard's sheet: the pages in their order (window, curtain settings, finish), the data
// record with its model builder, the preview operations and the save of the curtain with its
// hand-off to the caller.
#pragma once

#include "drapewiz/CrtDataList.h"
#include "drapewiz/CrtModelBuilder.h"

#include <kx3d/kx3d_types.h>

#include <QWizard>

#include <string>
#include <vector>

namespace drapewiz {

class CCrtSelWinNewPage;
class CCrtColorPage;
class CCrtFinishPage;
class CPreviewArea;

// The preview of a page: view 3 of the engine on the page's window, with its work folder.
struct PreviewRecord {
    int view = 3;
    bool open = false;
    bool dragging[3] = {false, false, false};
    std::string folder;
};

// A storage category of the parts library: a folder with its subfolders.
struct StorageCategory {
    std::string name, folder;
    std::vector<StorageCategory> subcategories;
};

class CDrapewizardBase : public QWizard {
public:
    enum PageId { kWindowPage = 0, kColorPage = 1, kFinishPage = 2 };

    explicit CDrapewizardBase(QWidget* parent = nullptr);
    // Back asks the page first: the settings page steps back within itself.
    void OnBack();
    // Cancel asks first; answered No, a range check skipped for the cancel button runs now.
    void reject() override;
    ~CDrapewizardBase() override;

    CCrtDataList& record() { return record_; }
    CCrtModelBuilder& builder() { return builder_; }

    // The range-check hand-off of the pages: the edit whose check was skipped for the cancel
    // button, and the flag that runs it although the cancel button keeps the focus.
    QWidget* skippedCheck = nullptr;
    bool recheck = false;

    bool CreatePreviewFolder(PreviewRecord& preview, intptr_t window, int width, int height,
                             const bool flags[4]);
    void ClosePreview(PreviewRecord& preview);
    // A page's preview on its area: the work folder, view 3 at the area's size, the front
    // camera. The scene stays when it ends, for the next page's preview.
    bool OpenPagePreview(PreviewRecord& preview, CPreviewArea& area);
    void EndPagePreview(PreviewRecord& preview, CPreviewArea& area);
    // The settings page going back: its preview part deleted and the scene closed with the
    // view; the next page's preview opens a new scene.
    void ClosePagePreview(PreviewRecord& preview, CPreviewArea& area);

    // The storage categories that suit a kind code, in the parts library's folder order.
    std::vector<StorageCategory> categories;

    // Writes "<folder><name>.k3d" with its pictures; unless `saveAs`, hands it to the caller
    // ("UpInfo.ini" and the notice). Stores "SelInfo.dat" in any case. False when the model
    // could not be written.
    bool SaveCurtainModel(const std::string& folder, const std::string& name, bool saveAs);
    // The path of the last saved model.
    const std::string& savedPath() const { return savedPath_; }

    // The page whose preview is open, so that a save can close and reopen it.
    PreviewRecord* activePreview = nullptr;

private:
    CCrtDataList record_;
    CCrtModelBuilder builder_{record_};
    std::string savedPath_;
    bool sceneClosed_ = false;
};

// The preview camera: the fixed front view, the scene fitted with a margin, redrawn.
void SetPreviewCamera();
// The centre of the whole scene's box.
void CenterPreviewRotation(KxVec3& centre);
// One zoom step: +1 in, -1 out.
void ZoomPreview(int direction);

// The sheet a page lives in, or null when it lives elsewhere.
CDrapewizardBase* SheetOf(QWidget* page);

void FilterStorageCategories(int kindCode, CDrapewizardBase& sheet);
void ListStorageCategories(std::vector<std::string>& names, const CDrapewizardBase& sheet);
void ListStorageSubcategories(int category, const CDrapewizardBase& sheet,
                              std::vector<std::string>& names);
// 0 (folder untouched) when the category index is out of range, 1 otherwise.
int GetStorageFolder(const CDrapewizardBase& sheet, std::string& folder, int category,
                     int subcategory);

} // namespace drapewiz
