// The frame every shape property dialog shares: name, position, rotation and size fields over
// the offset buffer, the lock box, Preview, Restore, OK and Cancel, and the undo record
// "形状プロパティ設定" that spans the dialog from its load to OK (ended) or Cancel (dropped).
// A kind's dialog adds its own parameter record through the hooks.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class Mdl_ShapeForm : public Form {
public:
    // The form name, window caption, shape kind and the three size captions.
    Mdl_ShapeForm(const QString& name, const QString& caption, int16_t kind,
                  std::array<const char*, 3> sizeCaptions, bool topmost);

    // Fills every field from the offset buffer (and the kind's working record).
    void Mdl_SetData();
    // Acts as Cancel.
    void CloseWindow();

    QLabel* NameLabel = nullptr;
    QLineEdit* NameText = nullptr;
    ControlArray<QLabel> CaptionLabel;
    ControlArray<QLineEdit> LocateText, RotateText, SizeText;
    QCheckBox* LockCheck = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void OKCmd_Click();
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void CancelCmd_Click();
    void LockCheck_Click();

    // Reads all fields into the offset buffer, each through the range check.
    void ReadFields();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Kind hooks: read the record from the engine (working copy and backup), write the working
    // copy, put the backup back into the working copy, show and read the kind's own fields.
    virtual void LoadKindRecord() {}
    virtual void WriteKindRecord() {}
    virtual void RestoreKindRecord() {}
    virtual void FillKindFields() {}
    virtual void ReadKindFields() {}
    // The kind's own controls, made after the frame's.
    virtual void CreateKindControls() {}
    // True when Preview (ok false) or OK must stop on a kind value, after telling the user.
    virtual bool KindRefuses(bool /*ok*/) { return false; }

private:
    void CancelSteps(bool unload);
    QString caption_;
    int16_t kind_;
    std::array<const char*, 3> sizeCaptions_;
    bool topmost_;
    bool loading_ = false;
};

// "直方体プロパティ": the box, also the floor or ceiling slab; its offset is all it has.
class Mdl_CubeForm : public Mdl_ShapeForm, public DefaultInstance<Mdl_CubeForm> {
public:
    Mdl_CubeForm();
};

} // namespace tessaline
