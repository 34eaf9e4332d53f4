// "角柱/角錐プロパティ": the prism and pyramid: the frame plus the side count, the top ratio in
// percent with its slider, and the section switch, read from and written to the engine.
#pragma once

#include "shapes/Mdl_ShapeForm.h"

class QGroupBox;
class QRadioButton;
class QSlider;

namespace tessaline {

struct PoleParameters {
    float TopRatio = 1;
    int32_t Sides = 6;
    int32_t Section = 0;
};

class Mdl_PoleForm : public Mdl_ShapeForm, public DefaultInstance<Mdl_PoleForm> {
public:
    Mdl_PoleForm();

    QLineEdit* SquareValue = nullptr;
    QLineEdit* RadiusValue = nullptr;
    QSlider* RadiusSlider = nullptr;
    QGroupBox* SectTypeFrame = nullptr;
    ControlArray<QRadioButton> SectTypeOption;

    const PoleParameters& Working() const { return working_; }

    void RadiusSlider_Change();

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadPoleParameter(); }
    void WriteKindRecord() override { WritePoleParameter(); }
    void RestoreKindRecord() override { RestorePoleBackup(); }
    void FillKindFields() override;
    void ReadKindFields() override;
    bool KindRefuses(bool ok) override;

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadPoleParameter();
    void KeepPoleBackup() { backup_ = working_; }
    void RestorePoleBackup();
    // The working copy into the engine.
    void WritePoleParameter();
    PoleParameters working_, backup_;
};

} // namespace tessaline
