// The wall and roof dialogs, "壁プロパティ" and "屋根プロパティ": the frame plus a type, the
// parameter fields and a dimensioned diagram of the shape (the wall's elevation with its
// opening, the roof's plan with its ridge) whose inner rectangle the pointer drags. The inner
// rectangle is kept as fractions of the outer one, so it follows the shape's size.
#pragma once

#include "shapes/Mdl_ShapeForm.h"

#include <QStringList>

#include <vector>

class PictureBox;
class QComboBox;
class QPainter;

namespace tessaline {

// The layout shared by both diagrams, in twips of the picture: the shape's outer rectangle
// fitted into a frame at the upper left, a vertical dimension chain down the right and a
// horizontal one along the bottom, each an outer line with the total and an inner line with
// the parts.
class ShapeDiagram {
public:
    struct Part {
        int from = 0, to = 0;
        float length = 0;
        bool above = false; // horizontal chain: the text above the inner line
    };

    PictureBox* Create(QWidget* parent, const QString& name, QRect pixels);
    // The layout from the picture's size and font; once per opening.
    void Layout();
    // The outer rectangle of those real extents fitted into the frame.
    void Fit(double extentX, double extentY);

    // Clears the picture and gives a painter in twips.
    void Begin(QPainter& p);
    void End(QPainter& p);
    void Text(QPainter& p, double left, double top, const QString& text) const;
    void VerticalChain(QPainter& p, float total, bool inner, const std::vector<int>& ticks,
                       const std::vector<Part>& parts) const;
    void HorizontalChain(QPainter& p, float total, bool inner, const std::vector<int>& ticks,
                         const std::vector<Part>& parts) const;
    // A length as the dialog's size fields show it.
    static QString Length(float value);

    // Text extents in the picture's font, in twips with their fractions.
    double TextWidth(const QString& text) const;
    double TextHeight() const;

    PictureBox* picture = nullptr;
    int ScaleW = 0, ScaleH = 0, Tick = 0, FrameLeft = 0, FrameTop = 0, FrameWidth = 0,
        FrameHeight = 0, InnerX = 0, OuterX = 0, InnerY = 0, OuterY = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0, DrawnWidth = 1, DrawnHeight = 1;
    float Scale = 1;
    double ExtentX = 1, ExtentY = 1;
    int16_t LastX = 0, LastY = 0;
    bool Dragging = false;
};

// The frame of both: the type combo, the parameter fields, the picture and its pointer.
class Mdl_DiagramForm : public Mdl_ShapeForm {
public:
    using Mdl_ShapeForm::Mdl_ShapeForm;

    QComboBox* TypeCombo = nullptr;
    ControlArray<QLabel> ParamLabel{QStringLiteral("ParamLabel")};
    ControlArray<QLineEdit> ParamText{QStringLiteral("ParamText")};
    ShapeDiagram Diagram;

    // The kind's fields from its record, and the diagram redrawn.
    virtual void Mdl_SetParam() = 0;
    // The parameter fields into the record through their checks; nothing to the engine.
    virtual void ApplyParamFields() = 0;
    void Redraw();

    // The pointer on the picture, in twips.
    void DiagramPress(float x, float y);
    void DiagramMove(float x, float y);
    void DiagramRelease();

protected:
    // The picture, the combo with its items and the fields with their captions.
    void CreateDiagramControls(const QString& pictureName, const QStringList& types,
                               const QStringList& captions);
    virtual void DrawShape(QPainter& p) = 0;
    virtual double ExtentX() const = 0;
    virtual double ExtentY() const = 0;
    // Takes the grab state at a press; false when no drag starts.
    virtual bool Grab(int x, int y) = 0;
    virtual void Drag(double dx, double dy) = 0;
    // The fields a drag changes, from the fractions times the shape's extents.
    virtual void ShowDraggedFractions() = 0;
    virtual void TypeChosen(int32_t index) = 0;
    void FillKindFields() override { Mdl_SetParam(); }
    void ReadKindFields() override { Mdl_SetParam(); }
    void FieldCommitted(QLineEdit* box, bool enter) override;
    void KindRestored() override { Redraw(); }
    // Once the lock box is set: the diagram drawn and no drag left over.
    void KindFieldsShown() override;
    // OK applies the parameter fields before the frame reads the rest: a bound a drag left
    // behind is brought back by the field's check. Preview sends the record as it stands.
    bool KindRefuses(bool ok) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A length field through its check, between 0 and the bound.
    static float CheckLength(QLineEdit& box, float previous, float bound);
};

struct WallParameters {
    int32_t Type = 0;
    float W = 0, H = 0, L = 0, D = 0;
    int32_t Section = 0, Offset = 0;
};

class Mdl_WallForm : public Mdl_DiagramForm, public DefaultInstance<Mdl_WallForm> {
public:
    Mdl_WallForm();

    QCheckBox* SectionCheck = nullptr;
    QCheckBox* OffsetCheck = nullptr;
    PictureBox* WallPicture = nullptr;
    int OpeningLeft = 0, OpeningRight = 0, OpeningTop = 0, OpeningBottom = 0;

    // Horizontal: 0 none, 1 left edge, 2 right edge, 3 move; vertical: 0 none, 1 bottom edge,
    // 2 top edge, 3 move.
    struct Grabbed {
        int16_t horizontal = 0, vertical = 0;
    };
    static Grabbed GrabAt(const WallParameters& p, int x, int y, int left, int top, int right,
                          int bottom);
    static void DragOpening(WallParameters& p, Grabbed g, double dx, double dy);
    static void ChangeType(WallParameters& p, int32_t type);

    const WallParameters& Working() const { return working_; }
    WallParameters& Working() { return working_; }
    Grabbed Grab() const { return grab_; }

    void Mdl_SetParam() override;
    void ApplyParamFields() override;

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadWallParameter(); }
    void WriteKindRecord() override { WriteWallParameter(); }
    void RestoreKindRecord() override { RestoreWallBackup(); }
    bool KindRefuses(bool ok) override;
    void DrawShape(QPainter& p) override;
    double ExtentX() const override;
    double ExtentY() const override;
    bool Grab(int x, int y) override;
    void Drag(double dx, double dy) override;
    void ShowDraggedFractions() override;
    void TypeChosen(int32_t index) override;

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadWallParameter();
    void KeepWallBackup() { backup_ = working_; }
    void RestoreWallBackup() { working_ = backup_; }
    // The working copy into the engine.
    void WriteWallParameter();
    WallParameters working_, backup_;
    Grabbed grab_;
};

struct RoofParameters {
    int32_t Type = 0;
    float W = 0, H = 0, T = 0;
    int32_t Direction = 0;
};

class Mdl_RoofForm : public Mdl_DiagramForm, public DefaultInstance<Mdl_RoofForm> {
public:
    Mdl_RoofForm();

    QCheckBox* DirCheck = nullptr;
    QPushButton* SlantCommand = nullptr;
    PictureBox* RoofPicture = nullptr;
    int RidgeLeft = 0, RidgeRight = 0, RidgeTop = 0, RidgeBottom = 0;

    // Horizontal: 0 none, 1 left ridge edge, 2 right; vertical: 0 none, 1 bottom, 2 top.
    struct Grabbed {
        int16_t horizontal = 0, vertical = 0;
    };
    static Grabbed GrabAt(const RoofParameters& p, int x, int y, int left, int top, int right,
                          int bottom);
    // With the doubled fractions of the move.
    static void DragRidge(RoofParameters& p, Grabbed g, double dx, double dy);
    static void ClampThickness(RoofParameters& p);
    static void ChangeType(RoofParameters& p, int32_t type);

    const RoofParameters& Working() const { return working_; }
    RoofParameters& Working() { return working_; }

    void Mdl_SetParam() override;
    void ApplyParamFields() override;
    void DirCheck_Click();

protected:
    void CreateKindControls() override;
    void LoadKindRecord() override { LoadRoofParameter(); }
    void WriteKindRecord() override { WriteRoofParameter(); }
    void RestoreKindRecord() override { RestoreRoofBackup(); }
    void DrawShape(QPainter& p) override;
    double ExtentX() const override;
    double ExtentY() const override;
    bool Grab(int x, int y) override;
    void Drag(double dx, double dy) override;
    void ShowDraggedFractions() override;
    void TypeChosen(int32_t index) override;

private:
    // The engine's record into the working copy, then the backup kept.
    void LoadRoofParameter();
    void KeepRoofBackup() { backup_ = working_; }
    void RestoreRoofBackup() { working_ = backup_; }
    // The working copy into the engine.
    void WriteRoofParameter();
    RoofParameters working_, backup_;
    Grabbed grab_;
};

} // namespace tessaline
