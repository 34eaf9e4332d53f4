// PartsLightForm, "パーツの光源設定": the light source that the selected part carries. The
// dialog decides whether the part has a light, edits it in the engine at once, and at OK keeps
// the part's light information (extension block 330) and render information (block 331) with
// the part; Cancel puts the light back as it was at opening. It is modeless; while it is open a
// drag in a view pane moves the light.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include "lighting/LIT_MAIN.h"
#include "lighting/LightPages.h"
#include "shell/CommandMode.h"

#include <kx3d/kx3d_files.h>

#include <QPointer>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;
class QBoxLayout;
class PictureBox;

namespace tessaline {

// The part light dialog's values, kept between openings: closing unloads the window, not them.
struct PartsLightFormValues {
    LightEntry entry_{}, saved_{};
    KxExtendLightInfo info_{};
    int32_t savedEffectLayer_ = 0;
    KxExtendRenderInfo render_{};
    float colour_[3] = {0, 0, 0};
    bool withUndo_ = false;
    CommandMode savedMode_ = CommandMode::Idle;
    float direction_ = 0, elevation_ = 0;
};

// The page tabs and the first two pages are the ones the light dialog shows too.
class PartsLightForm : public Form, public DefaultInstance<PartsLightForm>, public LightPages {
public:
    PartsLightForm();

    QGroupBox* LightFrame = nullptr;
    QCheckBox* HaveLightCheck = nullptr;
    QCheckBox* SwitchCheck = nullptr;
    ControlArray<QRadioButton> EffectLayerOption{QStringLiteral("EffectLayerOption")};
    QLabel* Label6 = nullptr;
    QComboBox* attenuation = nullptr;
    QCheckBox* render_shade = nullptr;
    QGroupBox* RenderOptionFrame = nullptr;
    QCheckBox* ShadeOwnCheck = nullptr;
    QCheckBox* ShadeOtherCheck = nullptr;
    QLabel* NoteLabel = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    // Opens the dialog for the selected part and returns at once. With undo the dialog keeps an
    // undo record of its own; without, `sheet` (the parts property sheet that opened it) is shown
    // again when it closes.
    void Execute(bool withUndo, QWidget* sheet = nullptr);
    // True while the dialog is loaded and shown (a view drag then moves its light).
    static bool VisibleNow();

    void updateAttenuationPalam();
    void MoveLight(int16_t pane, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void UpdateMovedLight();
    void RedrawAll();
    void WriteLight();
    void ApplyDirection();
    void ApplyLocation();
    void ShowPosition();
    void LayoutByLightType();
    void DrawDial(int16_t dial, float angle);

    // Event handlers.
    void HaveLightCheck_Click();
    void SwitchCheck_Click();
    void LightType_Click();
    void HSVSlider_Scroll(int16_t index);
    void HSVValue_LostFocus(int16_t index);
    void RefCmd_Click();
    void Attenuation_Click();
    void EffectLayerOption_Click(int16_t index);
    void render_shade_LostFocus();
    void ShadeOtherCheck_Click();
    void ShadeOwnCheck_Click();
    void Lit_Tab_Click();
    void DirectionValue_LostFocus();
    void ElevationValue_LostFocus();
    void AngleValue_LostFocus();
    void XYZValue_LostFocus(int16_t index);
    void SunDirect_Click();
    void OKCmd_Click();
    void CancelCmd_Click();

    // State that tests read.
    const LightEntry& CurrentEntry() const;
    const KxExtendLightInfo& Information() const;
    const KxExtendRenderInfo& RenderInformation() const;
    int32_t Part() const { return part_; }

protected:
    void CreateControls() override;
    void CreateLightFrame(QBoxLayout* top);
    void CreateOtherPage();
    void CreateRenderOptionsAndButtons(QBoxLayout* top);
    void ConnectControlEvents();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void paintEvent(QPaintEvent* event) override;
    // The dialog painted: the dials drawn again from their boxes, whose texts a view drag
    // rewrites without touching the dials.
    void Form_Paint();

private:
    void LoadPartsLight();
    void ReadPartsLightInfo();
    void ReadRenderInfo();
    void ShowShadeFlags();
    void ReadLightEntry();
    void SaveLightState();
    void ShowLight();
    void EnableControls(bool enabled);
    void EnablePages(bool enabled);
    void EnableDials(bool enabled);
    void ShowAngleField(bool shown);
    void EnableAngleField(bool enabled);
    void ShowLocationFields(bool shown);
    void EnableLocationFields(bool enabled);
    void SetDirection(float angle);
    void SetElevation(float angle);
    bool EnsurePartsLight();
    void RemovePartsLight();
    void WriteRenderInfo();
    void WritePartsLightInfo();
    void ApplyColor(int16_t index);
    void Apply();
    void Close(bool ok);
    void DialPress(int16_t dial, float x, float y);
    void DialMove(int16_t dial, float x, float y);

    int32_t part_ = -1;
    bool initialising_ = false;
    bool updating_ = false;
    bool dragging_ = false;
    // Set by OK and Cancel: a box the focus leaves as the dialog goes is not taken.
    bool closing_ = false;
    float dialCx_ = 23.5f, dialCy_ = 23.5f;
    // The box texts each dial was last drawn for (elevation, direction): a paint whose boxes
    // still read so has nothing to draw, which keeps painting from feeding itself.
    QString drawnFor_[2];
    QPointer<QWidget> sheet_;
};

} // namespace tessaline
