// The three pages of the wizard sheet.
#pragma once

#include "classlib/DialogUnits.h"

#include <QWizardPage>

#include <kx3d/kx3d_types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QMouseEvent;
class QRadioButton;
class QShortcut;
class QTabBar;
class QWheelEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drapewiz {

class CBitmapButtonEx;
class CPreviewArea;
struct PreviewRecord;

// Whether a key press is the Tab key in either direction: Shift+Tab arrives as its own key,
// but the range checks count it as Tab all the same.
bool IsTabKeyPress(const QEvent* event);

// A library item's title in lines of 9 bytes of the system code page, each ending in "\n".
std::string WrapThumbnailTitle(const std::string& title);
class CThumbnailView;
class CTitledPicsWnd;
class mdDoorThumbnailList;

// The window the curtain is made for: the window part and its width, height and sill height.
class CCrtSelWinNewPage : public QWizardPage {
public:
    explicit CCrtSelWinNewPage(QWidget* parent = nullptr);
    ~CCrtSelWinNewPage() override;
    void initializePage() override;
    // Each activation: the preview opened, the window part loaded, the front camera, and the
    // room rebuilt from the event loop.
    void OnSetActive();
    // The window record from the page; with the page active the room is rebuilt (the window
    // part renewed when `renewWindow`).
    void ApplyWindowToWizard(bool renewWindow);
    CPreviewArea* preview() const { return preview_; }
    bool validatePage() override;

    struct Sizes {
        double height = 0, width = 0, depth = 0, sill = 0; // millimetres
    };
    enum SizeField { kWidth = 0, kHeight = 1, kSill = 2 };

    // A window picked from the list with its own sizes: the ceiling starts again from the main
    // program's default, as a different window may sit in a different room.
    void SelectWindow(const std::string& path, const Sizes& sizes);
    // An edit of one size field: stored (ceiling kept or raised) when its value moved by 0.1 mm
    // or more and passes its range check.
    void OnSizeEdited(SizeField field);
    // The list's window (or the record's when none is selected): its text and sizes; with
    // `keepFileSizes` clear the record's sizes stay.
    void SelectWindowFile(bool keepFileSizes);
    // The selected window's own sizes from its model file.
    void LoadWindowSizes();
    void OnCategoryTab(int tab);
    mdDoorThumbnailList* windowList() const { return list_; }
    // "元のサイズに戻す": the sizes of the picked window again.
    void RestoreSizes();
    const Sizes& sizes() const { return sizes_; }

    // The range checks: 1 when the value is out of range; the bounds of the last check stay.
    int CheckWidthRange();
    int CheckHeightRange();
    int CheckSillHeightRange();
    // The first failing check in the order width, height, sill height; null when none fails.
    QLineEdit* CheckWindowRanges();
    double lowerBound() const { return lower_; }
    double upperBound() const { return upper_; }

    // A size edit was left: its own check, unless the user is leaving for the cancel button or
    // for the restore button with the mouse; a failure is reported from the event loop.
    void OnRangeCheckRequest(QLineEdit* edit);
    QLineEdit* pendingFailure() const { return failing_; }

    // The windows the main program reported as in use, read at the first display.
    const std::vector<std::string>& usedWindows() const { return usedWindows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CheckRange(double value, double lower, double upper);
    void ReportRangeFailure();
    void ReadSizes();
    void ShowSizes();
    void StoreSizes();

    void FillWindowCategories();
    // The first filling of the page, once it is on screen.
    void InitialiseOnScreen();

    CPreviewArea* preview_ = nullptr; // 1781
    std::unique_ptr<PreviewRecord> previewRecord_;
    bool previewOpen_ = false, active_ = false, firstNextDone_ = false;
    QTabBar* tabs_ = nullptr;                                          // 1220
    mdDoorThumbnailList* list_ = nullptr;                              // 1804
    QPlainTextEdit* info_ = nullptr;                                   // 1618
    QLineEdit *width_ = nullptr, *height_ = nullptr, *sill_ = nullptr; // 1040, 1042, 1043
    QPushButton* restore_button_ = nullptr;                            // 1621
    Sizes sizes_, restore_;
    double lower_ = 0, upper_ = 0;
    QLineEdit* failing_ = nullptr;
    bool reporting_ = false, lastKeyTab_ = false;
    bool initialised_ = false, initialisePosted_ = false;
    std::vector<std::string> usedWindows_;
};

// The curtain settings in three steps on one page: the design (kind, variant, open state,
// mounting), the options (rail or box, lace, operating parts) and the colours and textures
// dropped onto the live preview.
class CCrtColorPage : public QWizardPage {
public:
    explicit CCrtColorPage(QWidget* parent = nullptr);
    ~CCrtColorPage() override;
    void initializePage() override;
    bool validatePage() override;
    // Back: true when the page stays (a step back, or an invalid ceiling height).
    bool OnWizardBack();
    // Mouse mode 1 with its tool buttons and pointer, as Next and Back leave it.
    void ResetMouseMode();

    int step() const { return step_; }
    // The full refresh of the page and the model.
    void OnSetActive();
    // The design handlers.
    void OnCategoryButton(int category);
    void OnVariant(int variant);
    void OnFirstCombo(int index);
    void OnSecondCombo(int index);
    void OnOpenState(int state);
    void OnMounting(int mounting);
    void ApplyEmbedCeiling();
    bool IsCeilingHeightInvalid();
    void ReportCeilingRange();
    // The ceiling edit was left with a value: its check, unless the user is leaving for the
    // cancel button; a failure is reported from the event loop.
    void OnCeilingCheckRequest(QLineEdit* edit);
    int ceilingLower() const { return ceilingLower_; }
    // Options.
    void FillOptionLists();
    void OnOptionTab(int tab);
    void OnAttachCheck();
    void OnOptionPressed();
    // Colours and textures.
    void OnLibraryChoice(int texture);
    void OnLibraryTab(int tab);
    void ReloadLibrary();
    // The curtain part under a point of the preview, looking through parts named "透明...".
    bool PickAtPoint(const QPoint& p, int32_t& part, int32_t& shape, float hit[3]);
    // Applies the selected library item at a point of the preview.
    void DropMaterial(const QPoint& previewPoint);
    void UndoColor();
    void RedoColor();
    int mouseMode() const;
    void EndLibraryDrag();
    CTitledPicsWnd* library() const { return library_; }
    // The page's dialog units (of its template's font) and a template rectangle in pixels.
    ui::DialogBaseUnits baseUnits() const { return units_; }
    QRect MapDialogRect(const QRect& dlu) const;
    // A control's rectangle on the page's template, in dialog units; empty for other ids.
    static QRect TemplateRect(int id);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectCategoryBlock();
    void LoadPageFromParams();
    void StorePageToParams();
    void UpdateStepHeader();
    void UpdateStepControls();
    void RefreshDesignControls();
    void PostRebuild(int code);
    void OnDeferredRebuild(int code);
    void UpdateUndoButtons();
    void CheckOptionMounting();
    void ApplyBoxOption(int colour);
    void ApplyLaceOption(int colour);
    void ApplyOthersOption(int colour);
    void ApplyCurtainOnlyPreview();
    void RemoveColorUndo(int first, int last);
    void ShowOptionGroup(int tab);
    void FillLibraryTabs(bool texture);
    void FillLibraryThumbnails(int tab, bool texture);
    bool UsesOthers() const { return category_ == 1 || category_ == 3; }
    void CreatePreview();
    void TearDownPreview();
    void SelectSettledItem();
    // The window's selection kept as the remembered item of the tab it shows.
    void RememberShownSelection();

    void FitText(QWidget* w);
    ui::DialogBaseUnits units_;
    // The controls with a text and their template rectangles (in their parents' coordinates).
    std::vector<std::pair<QWidget*, QRect>> textPlaces_;
    int step_ = 0;
    bool ready_ = false, rebuilding_ = false, initialised_ = false;
    // Design.
    int category_ = 0, variant_ = 0, first_ = 0, second_ = 0, open_ = 0, mounting_ = 0;
    int tassel_ = 0, ceiling_ = 2400;
    bool embed_ = false, invalid_ = false;
    int ceilingLower_ = 0;
    bool swallowRadio_ = false, lastKeyTab_ = false;
    bool SwallowedRadio();
    CBitmapButtonEx* kindButtons_[4] = {};
    QRadioButton *variant0_ = nullptr, *variant1_ = nullptr;
    QComboBox *combo1706_ = nullptr, *combo1707_ = nullptr, *combo1709_ = nullptr,
              *combo1710_ = nullptr;
    QRadioButton* openRadios_[4] = {};
    QRadioButton *automatic_ = nullptr, *ceilingMount_ = nullptr;
    QLineEdit* ceilingEdit_ = nullptr;
    QLabel *ceilingLabel_ = nullptr, *ceilingUnit_ = nullptr;
    QCheckBox* embedCheck_ = nullptr;
    QWidget* designGroup_ = nullptr;
    // Options.
    QTabBar* optionTabs_ = nullptr;
    QCheckBox* attach_ = nullptr;
    mdDoorThumbnailList* options_ = nullptr;
    QWidget* optionsGroup_ = nullptr;
    int optionTab_ = 0;
    bool boxOn_ = false, laceOn_ = false, othersOn_ = false;
    std::string boxFile_, laceFile_, othersFile_; // full paths
    std::vector<std::string> boxFiles_, laceFiles_, othersFiles_;
    std::vector<int> optionGroupTab_; // group (0 first, 1 lace, 2 others) of each tab
    // Colours and textures.
    QRadioButton *colourRadio_ = nullptr, *textureRadio_ = nullptr;
    QComboBox *styleCombo_ = nullptr, *vaneCombo_ = nullptr;
    QTabBar* libraryTabs_ = nullptr;
    CTitledPicsWnd* library_ = nullptr;
    QWidget* colourGroup_ = nullptr;
    int texture_ = 0, style_ = 0, vane_ = 0;
    struct Block {
        int colourTab = -1, textureTab = -1;
        std::vector<int> colourItems, textureItems;
    } blocks_[4];
    Block* block_ = &blocks_[0];
    // What the thumbnail window was last filled with: its block, choice and tab.
    Block* shownBlock_ = nullptr;
    bool shownTexture_ = false;
    int shownTab_ = -1;
    std::vector<std::string> colourTabs_, textureTabs_;
    std::string colourHistoryPath_, textureHistoryPath_;
    std::vector<std::string> colourHistory_, textureHistory_;
    // Preview.
    CPreviewArea* preview_ = nullptr;
    CBitmapButtonEx *undo_ = nullptr, *redo_ = nullptr;
    QShortcut *undoKey_ = nullptr, *redoKey_ = nullptr;
    QPushButton* front_ = nullptr;
    QCheckBox* curtainOnly_ = nullptr;
    bool previewCreated_ = false;
    std::unique_ptr<PreviewRecord> previewRecord_;
};

// The name, the storage place and the product information of the saved curtain.
class CCrtFinishPage : public QWizardPage {
public:
    explicit CCrtFinishPage(QWidget* parent = nullptr);
    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;

    // A device name the file system reserves: CON, AUX, PRN, NUL, COM or LPT with digits.
    static bool IsReservedDeviceName(const std::string& name);

    // The live conversion of a text field, keeping the caret among the characters.
    static void LiveConvert(QLineEdit* edit, bool fileName);
    // A field cut to a number of bytes without splitting a character.
    static void CutField(QLineEdit* edit, int limit);
    // A field of a pair cut to the room its partner leaves of the shared limit.
    static void LimitPairLength(QLineEdit* edit, const std::string& partner, int limit);

private:
    static int ByteLength(const std::string& text);
    static void SetPartnerLimit(QLineEdit* partner, const std::string& text, int limit);
    static void LiveConvertText(QPlainTextEdit* edit, QPlainTextEdit* partner, int limit);
    void StoreFinishInputs();
    void OnCategoryChanged(int index);

    QLineEdit* fileName_ = nullptr;                          // 1117
    QComboBox *category_ = nullptr, *subcategory_ = nullptr; // 1061, 1062
    QLineEdit *maker_ = nullptr, *series_ = nullptr, *product_ = nullptr, *model_ = nullptr,
              *colour_ = nullptr, *price_ = nullptr, *material_ = nullptr;
    QPlainTextEdit *features_ = nullptr, *remarks_ = nullptr;
};

} // namespace drapewiz
