// The sample dialog's two self-drawn controls: a drop-down list that paints its own closed face
// (sunken frame, the selected text, a drop button with a picture per state), and a push button
// drawn from one bitmap per state with its own mouse tracking and a checked state.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace dlgkit {

class CCustomCombo : public QComboBox {
public:
    enum ButtonState { kNormal = 0, kDropped = 1, kDisabled = 2 };
    explicit CCustomCombo(QWidget* parent = nullptr);

    int SetButtonPicture(int state, const QImage& picture);
    int SetButtonPictureFile(int state, const QString& path);

    // For tests: the state and drop-button width the next paint uses, and its face text.
    int PaintState() const;
    int ButtonWidth() const;
    QString FaceText() const;

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage PictureFor(int state) const;

    bool dropped_ = false;
    int selectionAtDrop_ = 0;
    std::array<QImage, 4> pictures_;
    std::array<QString, 4> pictureFiles_;
};

class CImageButtonEx : public QWidget {
public:
    // Bitmap slots: 0 normal, 1 hover, 2 pressed, 3 disabled, 4 checked, 5 checked hover,
    // 6 checked pressed, 7 checked disabled.
    explicit CImageButtonEx(QWidget* parent = nullptr);
    bool Create(const QRect& rect, QWidget* parent, int id);
    // Resource ids in slot order, 0 for not given; 1 when every given bitmap loaded.
    int LoadBitmaps(const std::array<int, 8>& ids);
    // The same by resource names (see LoadBitmapResource), an empty name for not given; equal
    // names share one bitmap.
    int LoadBitmaps(const std::array<QString, 8>& names);
    void SetChecked(bool on) { checked_ = on; }
    bool IsChecked() const { return checked_; }
    void Redraw() { update(); }
    // The slot whose bitmap the next paint shows.
    int ChosenState() const;
    bool Hover() const { return hover_; }
    bool Pressed() const { return pressed_; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    template <typename Key> int LoadStates(const std::array<Key, 8>& keys, const Key& none);
    bool checked_ = false, hover_ = false, pressed_ = false;
    std::array<QImage, 8> bitmaps_;
    std::array<int, 8> shared_{}; // the slot whose bitmap each state uses, -1 none
};

} // namespace dlgkit
