// The two common controls of the main window's status line: an image list whose pictures are
// addressed by key, and a status bar panel that shows a picture before its text and sizes itself
// by its AutoSize setting. A key that names no picture is the runtime's error 35601. Pictures are
// images, so a list may outlive the application object.
#pragma once

#include <QLabel>
#include <QImage>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>

namespace controls {

class ImageList {
public:
    // Error 35601 "Element not found" for a key the list does not hold.
    static constexpr int32_t kElementNotFound = 35601;

    void Add(const QString& key, const QImage& picture);
    // One picture per key from "<folder><key>.bmp"; a missing file leaves that key's picture
    // empty, so only keys never listed raise the error.
    void LoadFiles(const QString& folder, std::initializer_list<const char*> keys);
    bool Has(const QString& key) const { return images_.count(key) != 0; }
    const QImage& ListImage(const QString& key) const;
    int Count() const { return int(images_.size()); }

private:
    std::map<QString, QImage> images_;
};

class StatusPanel : public QLabel {
public:
    // AutoSize values of the status bar panel.
    static constexpr int16_t kNoAutoSize = 0, kSpring = 1, kContents = 2;

    explicit StatusPanel(QWidget* parent, const QString& key);

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    int16_t AutoSize() const { return autoSize_; }
    // Contents: the panel fits its picture and text; no automatic size: it keeps the width it
    // has now, whatever the text; spring: it takes what the bar has left.
    void SetAutoSize(int16_t value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int TextLeft() const;
    QImage picture_;
    int16_t autoSize_ = kNoAutoSize;
};

} // namespace controls
