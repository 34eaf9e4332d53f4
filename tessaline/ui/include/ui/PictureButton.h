// A button made of pictures: normal, pressed, disabled and an optional mouse-over picture. A push
// button clicks after its release; a two-state button clicks at once when pressed and keeps its
// pressed picture until the owner writes Pressed.
#pragma once

#include <QWidget>

class QLabel;

namespace tessaline {

class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    // Paths: kept only when the file or folder exists, else the empty text; nothing is redrawn.
    void SetNormalBitmap(const QString& path);
    void SetDownBitmap(const QString& path);
    void SetDisableBitmap(const QString& path);
    void SetOverBitmap(const QString& path);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool TwoState() const { return twoState_; }
    void SetTwoState(bool on) { twoState_ = on; }
    bool Pressed() const { return pressed_; }
    void SetPressed(bool on);

    // Shows the normal picture, whatever the state.
    void InitControl();
    // Drops the mouse-over look, for the owner to call when the mouse has left.
    void ResetOverImage();

    // What the mouse does on the button (the mouse handling goes through these).
    void MouseDownOnImage();
    void MouseMoveOnImage();
    void MouseUpOnImage();
    void ClickOnImage();

    // The path of the picture on show (empty: an empty image).
    QString ShownBitmap() const { return shown_; }

signals:
    void Click();
    void MouseOver();

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const QString& path);
    void ShowStateImage();

    QLabel* image_ = nullptr;
    QString normal_, down_, disable_, over_, shown_;
    bool enabled_ = true, twoState_ = false, pressed_ = false, hover_ = false, held_ = false;
    bool armed_ = false; // the left button went down on the image, so its release clicks
};

} // namespace tessaline
