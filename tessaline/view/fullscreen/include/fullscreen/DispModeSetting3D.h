// The stereo page of the full-screen output, shown when 3D mode was chosen: the parallax ("視差")
// and depth ("奥行") on two sliders whose positions map to short value lists, and the cautions
// for 3D viewing. The slider positions are kept in "FullScreenSettings"; an installation can
// replace the lists there ("LoadDefaultValue" 1).
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tessaline {

class DispModeSetting3D : public Form, public DefaultInstance<DispModeSetting3D> {
public:
    DispModeSetting3D();

    // 3 after "次へ >>", 2 after "<< 戻る", 0 after "キャンセル" or a close.
    static int32_t Execute(QWidget* owner, int32_t& nParallax, int32_t& nDepth);

    int32_t StereoscopeMode() const { return state().stereoscopeMode; }
    void SetStereoscopeMode(int32_t mode) { state().stereoscopeMode = mode; }
    int32_t Parallax() const { return state().parallax; }
    void SetParallax(int32_t value);
    int32_t depth() const { return state().depth; }
    void Setdepth(int32_t value) { state().depth = value; }

    QSlider* ParallaxSlider = nullptr;
    QSlider* DepthSlider = nullptr;
    ControlArray<QLabel> SliderLabel{QStringLiteral("SliderLabel")};
    ControlArray<QLabel> NoteLabel{QStringLiteral("NoteLabel")};
    ControlArray<QGroupBox> ModeFrame{QStringLiteral("ModeFrame")};
    QLabel* ParaLabel = nullptr;
    QLabel* DepthLabel = nullptr;
    QLabel* TitleImage = nullptr;
    QLabel* NoteImage = nullptr;
    QCheckBox* TestCheck = nullptr;
    QCheckBox* SaveRegCheck = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void NextButton_Click();
    void BackButton_Click();
    void CancelButton_Click();

    // Slider position to list value and back (the slider's minimum is the list's first entry).
    static int32_t AtPosition(const std::vector<int32_t>& list, int32_t minimum, int32_t position);
    static int32_t ToPosition(const std::vector<int32_t>& list, int32_t minimum, int32_t value);

    // What the page keeps between showings: it outlives each unloading. The sliders' ranges are
    // the controls' own: designed at each loading, an installation's lists' while it loads them.
    struct State {
        int32_t stereoscopeMode = 1, parallax = 65, depth = 2;
        std::vector<int32_t> parallaxList{55, 65, 75}, depthList{0, 2, 4, 6, 8};
        bool loadLists = false;
    };
    static State& state();
    // The values a new page object starts from: kept from then on across its showings.
    static void SetDefaults(State& s) { s = State{}; }
    static void ResetStateForTests() { SetDefaults(state()); }

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    void LoadSettings();
    void LayoutDialog();
    void ShowSettings();
    void ReadSettings();
    void SaveSettings();
    // The two sliders' mappings over their own lists and current minimums.
    int32_t ParallaxAtPosition(int32_t position) const;
    int32_t DepthAtPosition(int32_t position) const;
    int32_t ParallaxToPosition(int32_t value) const;
    int32_t DepthToPosition(int32_t value) const;
    int32_t result_ = 0;
};

} // namespace tessaline
