// "高画質出力": the rendering method dialog. It finds the installed rendering programs, lets the
// user choose the method and, for the rendering client, the automatic light setting
// ("おまかせ光源設定"), refuses a program that is already running and keeps its choices from call
// to call. It starts nothing: the caller starts the chosen program.
#pragma once

#include "documents/MainWindow_outside.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tessaline {

// One rendering method: where its program lies and the mark it holds while it runs.
struct RenderMethod {
    int32_t Id = 0;
    QString KeyName, DisplayName, RelativePath, FullPath, RunningMark;
    bool Available = false;
};

// An entry of the machine-wide "Rendering Service" list.
struct InstalledRenderer {
    QString Key, RenderName, InstallPath;
    int32_t Sort = 0;
};

// The rendering method dialog's choices, kept from call to call.
struct RenderDialogChoices {
    int32_t edition = 0, methodId = 2, execMode = 1, autoLight = 0, lightColor = 1,
            sliderValue = 0, brightnessMode = 0, dayTime = -1, backMode = 1,
            interiorLight = 0, sliderScale = 5;
    QString keyName, programPath;
};

class RenderDialog : public Form, public DefaultInstance<RenderDialog> {
public:
    RenderDialog();

    // Shows the dialog from `startPage` (0 a fresh start, written back as the edition's start
    // page; 3 or 4 the light pages with the earlier choices); the chosen method (-1 none), also
    // in `info`.
    static int32_t Execute(RenderInfo& info, int32_t& startPage);

    // The installed renderers, sorted by "Sort" (an exchange sort: equal values can change
    // places), and the method table built from them.
    static std::vector<InstalledRenderer> ReadInstalledRenderers();
    static std::vector<RenderMethod> BuildMethodTable(int32_t edition,
                                                     const std::vector<InstalledRenderer>& list);
    // Whether a program holding that running mark runs.
    static bool IsProgramRunning(const QString& mark);
    // Whether the scene has a light of a part other than the floor-plan house's exterior walls.
    static bool HasInteriorLightParts();

    // The edition the dialog acts for: 0 this edition, 1 the sibling edition.
    static int32_t Edition();

    // The controls, named as the pages' designers named them.
    ControlArray<QWidget> BasePicture;
    ControlArray<QLabel> TitleImage;
    QLabel* StartImage = nullptr;
    QLabel* StartImage1 = nullptr;
    QLabel* PrismoraImage = nullptr;
    QLabel* LightImage = nullptr;
    QLabel* MessageLabel = nullptr;
    QLabel* SetLightLabel = nullptr;
    QLabel* BuiltInLabel = nullptr;
    QCheckBox* ExecModeCheck = nullptr;
    QCheckBox* ExecModeCheck2 = nullptr;
    ControlArray<QRadioButton> RenderOption, LightOption, RadioColor, RadioLight, RadioTime,
        RadioBack, RadioInLight;
    ControlArray<QLabel> LightNote, SliderLabel;
    ControlArray<PictureBox> InteriorImage, ExteriorImage;
    ControlArray<QFrame> InteriorFrame, ExteriorFrame;
    QSlider* InteriorLightSlider = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* CancelButton = nullptr;

    int32_t Page() const { return page_; }
    void NextButton_Click();
    void BackButton_Click();
    void CancelButton_Click();
    void ExteriorImage_Click(int16_t index);
    void InteriorImage_Click(int16_t index);
    void RadioColor_Click(int16_t index);
    void RadioTime_Click(int16_t index);
    void RadioBack_Click(int16_t index);
    void RadioInLight_Click(int16_t index);
    void RadioLight_Click(int16_t index);

protected:
    void CreateControls() override;
    void CreatePageBases();
    void CreateServiceStartPage();
    void CreateRenderChoicePage();
    void CreateLightChoicePage();
    void CreateInteriorLightPage();
    void CreateExteriorLightPage();
    void CreateButtons();
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    static void SetDefaults();
    void LoadRenderSettings();
    void SaveRenderSettings();
    void InitControls();
    bool ReadPage(int32_t page);
    void ShowPage(int32_t page);
    void SelectPicture(int16_t index);
    void UpdateFrames();
    void FinishDialog();
    void EnableSlider(bool on);

    using Choices = RenderDialogChoices;
    static Choices& Kept();
    std::vector<RenderMethod> methods_;
    int32_t page_ = 0;
    bool finished_ = false;
};

// The render dialog's values.
struct RenderDialogValues {
    // -1 the program's own edition; 0 or 1 makes the dialog act for that one.
    int32_t EditionForTests = -1;
    RenderDialogChoices KeptChoices;
};

} // namespace tessaline
