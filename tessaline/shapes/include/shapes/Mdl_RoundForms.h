// The property dialogs of the round shapes, each the frame plus its kind record and angle
// range pickers: "球プロパティ" (sphere), "円柱/円錐プロパティ" (cylinder and cone) and
// "輪プロパティ" (ring).
#pragma once

#include "shapes/AnglePicker.h"
#include "shapes/Mdl_ShapeForm.h"

class PictureBox;
class QGroupBox;
class QRadioButton;
class QSlider;

namespace tessaline {

// The defaults span the whole sphere. The vertical range runs downward, from 90 to -90 (180
// degrees), while the horizontal one runs upward from 0 to 360, so code comparing start with end
// can't treat both alike.
struct SphereParameters {
    int32_t VDivNum = 8, HDivNum = 16;
    float VStartAngle = 90, VEndAngle = -90, HStartAngle = 0, HEndAngle = 360;
    int32_t Section = 0;
};

// TopRatio is a fraction, not a percentage: 0.5 is shown as "50" by the frame's ratio helpers.
struct CylinderParameters {
    float TopRatio = 1;
    int32_t DivNum = 16;
    float StartAngle = 0, EndAngle = 360;
    int32_t Section = 0;
};

struct RingParameters {
    float InnerRatio = 0.5f;
    int32_t SDivNum = 8, RDivNum = 16;
    float SStartAngle = 0, SEndAngle = 360, RStartAngle = 0, REndAngle = 360;
    int32_t Section = 0;
};

// The frame drives this dialog through the hooks below: the record goes from the engine into
// working_, from there into the fields, and back the same way. Two angle ranges are edited, each
// with its own picker and division count.
class Mdl_SphereForm : public Mdl_ShapeForm, public DefaultInstance<Mdl_SphereForm> {
public:
    Mdl_SphereForm();

    QGroupBox* SectTypeFrame = nullptr;
    ControlArray<QRadioButton> SectTypeOption;
    ControlArray<QLabel> TypeLabel, DivLabel, Label4, Label3; // Label4 start, Label3 end captions
    QLineEdit* VDivText = nullptr;
    QLineEdit* HDivText = nullptr;
    ControlArray<QLineEdit> VRotText, HRotText;
    // The half-circle scheme matches the 180 degrees of the vertical range; the horizontal range
    // needs the full circle.
    AnglePicker VRot{AnglePicker::Scheme::HalfCircle, AnglePicker::CutFaces::HorizontalLines};
    AnglePicker HRot{AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::RadiusLines};

    // A reference to the live working copy, not a snapshot: later field reads and restores show
    // through it.
    const SphereParameters& Working() const { return working_; }

    void DrawVRotPicture() { VRot.Draw(); }
    void DrawHRotPicture() { HRot.Draw(); }
    void NormalizeVRange() { VRot.Normalize(); }
    void NormalizeHRange() { HRot.Normalize(); }

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadSphereParameter(); }
    void WriteKindRecord() override { WriteSphereParameter(); }
    // Changes only the working copy; the engine keeps its values until WriteKindRecord runs.
    void RestoreKindRecord() override { RestoreSphereBackup(); }
    void FillKindFields() override;
    void ReadKindFields() override;
    // Replaces the frame's version, which reads all fields, so every path here still has to get
    // them read. CommitRangeField does so only for a box of its own range and returns false for
    // others.
    void FieldCommitted(QLineEdit* box, bool enter) override;
    // Runs after the fields are refilled, so that the pictures match the restored angles.
    void KindRestored() override;
    void BeforeNewShapeDelete() override;

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadSphereParameter();
    // Overwrites the previous backup. Called after an edit, it would make the edited values the
    // ones Undo returns to.
    void KeepSphereBackup() { backup_ = working_; }
    void RestoreSphereBackup() { working_ = backup_; }
    // The working copy into the engine.
    void WriteSphereParameter();
    SphereParameters working_, backup_;
};

// Unlike the sphere, this kind has a single angle range and division count, plus a top ratio
// edited by field and slider.
class Mdl_CylinderForm : public Mdl_ShapeForm, public DefaultInstance<Mdl_CylinderForm> {
public:
    Mdl_CylinderForm();

    QLineEdit* RadiusValue = nullptr;
    // Takes whole steps, rounded half to even: a percent of 12.5 puts it at 12, while the field
    // can show the fraction.
    QSlider* RadiusSlider = nullptr;
    QLabel* DivLabel = nullptr;
    QLineEdit* DivText = nullptr;
    ControlArray<QLabel> Label1;
    ControlArray<QLineEdit> HRotText;
    AnglePicker HRot{AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::RadiusLines};
    QGroupBox* SectTypeFrame = nullptr;
    ControlArray<QRadioButton> SectTypeOption;

    const CylinderParameters& Working() const { return working_; }

    void DrawHRotPicture() { HRot.Draw(); }
    void NormalizeHRange() { HRot.Normalize(); }

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadCylinderParameter(); }
    void WriteKindRecord() override { WriteCylinderParameter(); }
    void RestoreKindRecord() override { RestoreCylinderBackup(); }
    void FillKindFields() override;
    void ReadKindFields() override;
    void FieldCommitted(QLineEdit* box, bool enter) override;
    void KindRestored() override { DrawHRotPicture(); }

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadCylinderParameter();
    void KeepCylinderBackup() { backup_ = working_; }
    void RestoreCylinderBackup() { working_ = backup_; }
    // The working copy into the engine.
    void WriteCylinderParameter();
    // Plain value copies, so a member added to the record is backed up and restored without
    // further code.
    CylinderParameters working_, backup_;
};

class Mdl_RingForm : public Mdl_ShapeForm, public DefaultInstance<Mdl_RingForm> {
public:
    Mdl_RingForm();

    QLineEdit* RadiusValue = nullptr;
    QSlider* RadiusSlider = nullptr;
    ControlArray<QLabel> TypeLabel, DivLabel, Label1;
    QLineEdit* SDivText = nullptr;
    QLineEdit* RDivText = nullptr;
    ControlArray<QLineEdit> SRotText, RRotText;
    // Both ranges cover a full circle, but only this picker is given a cut-face style to draw;
    // RRot has None.
    AnglePicker SRot{AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::Chord};
    AnglePicker RRot{AnglePicker::Scheme::FullCircle, AnglePicker::CutFaces::None};
    QGroupBox* SectTypeFrame = nullptr;
    ControlArray<QRadioButton> SectTypeOption;

    const RingParameters& Working() const { return working_; }

    void DrawSRotPicture() { SRot.Draw(); }
    void DrawRRotPicture() { RRot.Draw(); }
    void NormalizeSRange() { SRot.Normalize(); }
    void NormalizeRRange() { RRot.Normalize(); }

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadRingParameter(); }
    void WriteKindRecord() override { WriteRingParameter(); }
    void RestoreKindRecord() override { RestoreRingBackup(); }
    void FillKindFields() override;
    void ReadKindFields() override;
    void FieldCommitted(QLineEdit* box, bool enter) override;
    void KindRestored() override;

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadRingParameter();
    void KeepRingBackup() { backup_ = working_; }
    void RestoreRingBackup() { working_ = backup_; }
    // The working copy into the engine.
    void WriteRingParameter();
    RingParameters working_, backup_;
};

} // namespace tessaline
