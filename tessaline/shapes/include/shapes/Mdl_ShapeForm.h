// The frame every shape property dialog shares: name, position, rotation and size fields over
// the offset buffer, the lock box, Preview, Restore, OK and Cancel, and the undo record
// "形状プロパティ設定" that spans the dialog from its load to OK (ended) or Cancel (dropped).
// A kind's dialog adds its own parameter record through the hooks.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tessaline {

class AnglePicker;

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
    virtual void RestoreCmd_Click();
    void CancelCmd_Click();
    void LockCheck_Click();

    // A rectangle given in twips, in pixels.
    static QRect Twips(int left, int top, int width, int height);

    // Reads all fields into the offset buffer, each through the range check.
    virtual void ReadFields();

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
    // Between Preview's or OK's reading of the fields and the write: the parts of the record the
    // engine may have changed meanwhile, taken back from it.
    virtual void ReadBackKindRecord() {}
    // Enter in a text field (enter true) or the field losing the focus; reads the fields.
    virtual void FieldCommitted(QLineEdit* /*box*/, bool /*enter*/) { ReadFields(); }
    // After the Undo button's refill (pictures drawn again).
    virtual void KindRestored() {}
    // On opening, right after the fields are filled, before the lock box is set.
    virtual void KindFieldsFilled() {}
    // On opening, once the fields are filled and the lock box is set.
    virtual void KindFieldsShown() {}
    // The panes drawn again after Preview has written the shape.
    virtual void RedrawAfterPreview();
    // Cancel of a new shape, right before it is deleted.
    virtual void BeforeNewShapeDelete() {}
    // False while another window stands in for the dialog when the main window comes back.
    virtual bool ShowsOnRestore() const { return true; }
    // False when Cancel relies on the undo record alone to put the shape back.
    virtual bool WritesBackOnCancel() const { return true; }
    // True when Cancel gives the shape its opening offset before the kind's record as well.
    virtual bool OffsetBeforeKindOnCancel() const { return false; }
    // Where a kind with a layout of its own puts the frame's controls, in twips: the name box's
    // corner, the lock box's, the four buttons (OK, Preview, Restore, Cancel) in a column, and
    // the three field columns (size, position, rotation) over their rows X, Y, Z; each caption
    // stands to the left of its field.
    struct FrameLayout {
        QPoint Name, Lock;
        std::array<QPoint, 4> Buttons;
        int SizeLeft, PositionLeft, RotationLeft;
        std::array<int, 3> SizeTops, OtherTops;
    };
    void PlaceFrame(const FrameLayout& at);
    // One position (group 0), rotation (1) or size (2) field through its range check.
    void ReadOffsetField(int group, int index);
    // A right-aligned number field of the kind, watched as the frame's fields are.
    QLineEdit* AddField(const QString& name, QRect at, QWidget* parent = nullptr);
    // The percent field of a ratio and its slider: the percent read whole from 0 to 100 (the
    // slider follows without its change step), and a ratio shown in both.
    float ReadRatioField(QLineEdit& value, QSlider& slider, float previous);
    void FillRatioField(QLineEdit& value, QSlider& slider, float ratio);
    // A ratio in percent as the field shows it: the single's plain text ("50", "33.33333").
    static QString RatioPercentText(float ratio);
    // The slider's position for a ratio: the percent rounded half to even.
    static int RatioSliderValue(float ratio);
    // The slider's change step: its value into the field, then the fields read.
    void RatioSliderChanged(QLineEdit& value, QSlider& slider);
    // The percent slider (0 to 100) of that field, named "RadiusSlider".
    QSlider* AddRatioSlider(QLineEdit& value, QRect at);
    // The kind's option pair "無し" / "有り" in a frame captioned "断面".
    QGroupBox* AddSectionOptions(ControlArray<QRadioButton>& options, QRect at);
    // The start and end fields of an angle range (captions "始角" and "終角", labels the
    // members startLabel of startLabels and endLabel of endLabels) with the picker's picture to
    // their right, the picker bound to them, to the division field and to the "有り" option.
    void AddAngleRange(ControlArray<QLineEdit>& fields, ControlArray<QLabel>& startLabels,
                       int16_t startLabel, ControlArray<QLabel>& endLabels, int16_t endLabel,
                       AnglePicker& picker, const QString& pictureName, QLineEdit* divisions,
                       QRadioButton* cutsOn, int left, int top);
    // An angle field read through its range check (-360 to 360, "####0.00").
    static float ReadAngleField(QLineEdit& box, float previous);
    // A committed box of an angle range: its division field `divisions`, or its start or end
    // field (the range is then put in order). The fields are read and the picker's picture drawn
    // again; false when `box` is none of them.
    bool CommitRangeField(QLineEdit* box, QLineEdit* divisions, ControlArray<QLineEdit>& fields,
                          AnglePicker& picker);
    // The field groups' text boxes.
    ControlArray<QLineEdit>& FieldGroup(int group) {
        return group == 0 ? LocateText : group == 1 ? RotateText : SizeText;
    }

private:
    void CancelSteps(bool unload);
    QString caption_;
    int16_t kind_;
    std::array<const char*, 3> sizeCaptions_;
    bool topmost_;
    bool loading_ = false;
    // OK or Cancel has begun: a field left from now on is not read.
    bool closing_ = false;
};

// "直方体プロパティ": the box, also the floor or ceiling slab; its offset is all it has.
class Mdl_CubeForm : public Mdl_ShapeForm, public DefaultInstance<Mdl_CubeForm> {
public:
    Mdl_CubeForm();
};

} // namespace tessaline
