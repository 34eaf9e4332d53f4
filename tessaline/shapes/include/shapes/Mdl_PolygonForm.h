// "多面体プロパティ": the polyhedron: the frame's fields, read only where the user changed
// them, the smoothing and back-face switches, and the face flip of developer mode. Its Undo
// button and Cancel rely on the undo record to put the shape back.
#pragma once

#include "shapes/Mdl_ShapeForm.h"

#include <array>

class QCheckBox;

namespace tessaline {

struct PolygonParameters {
    int32_t Smoothing = 0;
    int32_t Backculling = 0;
};

class Mdl_PolygonForm : public Mdl_ShapeForm, public DefaultInstance<Mdl_PolygonForm> {
public:
    Mdl_PolygonForm();

    QCheckBox* SmoothSwitch = nullptr;
    QCheckBox* BackcullingSwitch = nullptr;
    QPushButton* ReversCmd = nullptr;

    const PolygonParameters& Working() const { return working_; }
    bool FacesFlipped() const { return flipped_; }

    void ReadFields() override;
    void RestoreCmd_Click() override;
    void ReversCmd_Click();

protected:
    void CreateKindControls() override;
    void Form_Load() override;
    void LoadKindRecord() override { LoadPolygonParameter(); }
    void WriteKindRecord() override { WritePolygonParameter(); }
    void RestoreKindRecord() override { RestorePolygonBackup(); }
    void FillKindFields() override;
    // Nothing typed yet: the fields were filled by the program.
    void KindFieldsFilled() override { ClearEditedFlags(); }
    bool WritesBackOnCancel() const override { return false; }
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(int16_t& Cancel) override;
    // A character key in a position, rotation or size field marks it edited, after the Enter
    // handling of the frame.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadPolygonParameter();
    void KeepPolygonBackup() { backup_ = working_; }
    void RestorePolygonBackup() { working_ = backup_; }
    // The working copy into the engine.
    void WritePolygonParameter();
    void ClearEditedFlags();
    void FlipFaces();
    PolygonParameters working_, backup_;
    // Per group (position, rotation, size): 1 where that field was changed since the last read.
    std::array<std::array<int32_t, 4>, 3> edited_{};
    bool flipped_ = false;
};

} // namespace tessaline
