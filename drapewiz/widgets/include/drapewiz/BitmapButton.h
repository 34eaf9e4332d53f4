// Push buttons that show one of four pictures by a draw state the owner sets: 0 normal,
// 1 selected, 2 pressed, 3 disabled. The tool buttons of the previews and the kind buttons.
#pragma once

#include <QAbstractButton>
#include <QImage>

namespace drapewiz {

class CBitmapButtonEx : public QAbstractButton {
public:
    explicit CBitmapButtonEx(QWidget* parent = nullptr);
    // The button takes the size of the normal picture.
    void LoadBitmaps(const QImage& normal, const QImage& selected, const QImage& focus,
                     const QImage& disabled);
    // A disabled button (state 3) sends no command.
    void SetDrawState(int state);
    int drawState() const { return drawState_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    // The state a press leaves: 2 while held, back to 0 on release.
    virtual int PressedState() const { return 2; }
    virtual bool KeepsStateOnRelease() const { return false; }

    int drawState_ = 0;
    QImage bitmaps_[4];
};

// Stays selected after a press until its owner changes the state.
class CBitmapButtonEx2 : public CBitmapButtonEx {
public:
    using CBitmapButtonEx::CBitmapButtonEx;

protected:
    int PressedState() const override { return 1; }
    bool KeepsStateOnRelease() const override { return true; }
};

// The pictures of a button: a glyph on a face, in the four looks (normal, selected, focus,
// disabled). `glyph` names the tool: "undo", "redo", "move", "rotate", "zoom", "fit", or a text
// drawn on the face.
struct ButtonBitmaps {
    QImage normal, selected, focus, disabled;
};
ButtonBitmaps MakeButtonBitmaps(const QString& glyph, QSize size);

} // namespace drapewiz
