// A scrolling grid of pictures with captions that reports presses, clicks, double clicks and
// drag starts to its owner, and the picture helpers of the lists built on it.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QScrollBar;

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drapewiz {

// Notification codes of the picture lists.
enum ListNotify : int {
    kNotifySelChange = 1,
    kNotifyDoubleClick = 2,
    kNotifyLeftPress = 3,
    kNotifyRightPress = 4,
    kNotifyLeftDrag = 5,
    kNotifyRightDrag = 6,
    kNotifyLeftRelease = 7,
    kNotifyRightRelease = 8,
    kNotifyRightDuringLeft = 10,
};

// The Windows bitmap at the head of a file (colour, texture and model files begin with one); a
// null image when the file does not begin with one. The announced size is believed only as far
// as the file reaches.
QImage ReadHeadBitmap(const std::string& path);
// A white picture of exactly that size with the source stretched into its top-left corner,
// keeping its proportions.
QImage ScaleDibToBitmap(const QImage& source, int width, int height);
// A blank before the last letter or digit that follows half-width katakana, so that the word
// break can split a katakana name from a width after it.
std::string BreakCaption(const std::string& caption);

class CThumbnailView : public QWidget {
public:
    // Cells of 64 x 64 with margins of 6, or of the given size (0 gives 64) with margins of 2.
    explicit CThumbnailView(QWidget* parent = nullptr);
    CThumbnailView(int cellWidth, int cellHeight, QWidget* parent = nullptr);

    // Notifications go to the owner from the event loop, as posted commands do: (code, id).
    std::function<void(int code, int id)> notify;
    int controlId = 0;

    bool CreateView(const QRect& rect, QWidget* parent, int id);
    int AddItem(const QImage& picture, const std::string& caption, uint32_t userValue = 0,
                uint8_t flag = 0);
    // A bitmap file drawn at the file-picture size.
    int AddFileItem(const std::string& path, const std::string& caption, uint32_t userValue = 0);
    virtual void RemoveAll(bool deletePictures = true);
    virtual void RemoveRange(int first, int count, bool deletePictures = true);
    virtual void Truncate(int n);
    virtual void EnsureVisible(int index);
    void SetCurSel(int index);
    int GetCurSel() const { return selected_; }
    int count() const { return int(items_.size()); }
    const std::string& caption(int i) const { return items_[size_t(i)].caption; }
    uint32_t userValue(int i) const { return items_[size_t(i)].userValue; }
    void RedrawItem(int index);
    std::vector<std::string> sideTexts;

    // Layout values.
    int columns() const { return columns_; }
    int visibleRows() const { return visibleRows_; }
    int topRow() const { return topRow_; }
    int maxTopRow() const { return maxTopRow_; }
    int gap() const { return gap_; }
    void SetTopRow(int row);
    void RecalcLayout();
    QRect PictureRect(int index, int w, int h) const; // in unscrolled coordinates
    int cellWidth = 64, cellHeight = 64;
    int captionLines = 2;
    int topMargin = 6, rightMargin = 6;
    int sideTextWidth = 0, sideTextGap = 0;
    int filePictureWidth = 102, filePictureHeight = 64;
    bool redFrame = true;
    // What lies under the pictures: the owner's picture (tiled across the width, or stretched
    // over the view when it is narrower than 2 pixels) when it is used, else the fill colour when
    // filling is on, else the white of the window.
    bool fillBackground = false;
    QColor backgroundColor = Qt::white;
    QImage backgroundPicture;
    bool useBackgroundPicture = false;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    virtual void DrawItem(QPainter& p, int index);

private:
    struct Item {
        int kind = 1; // 1 owned picture, 2 bitmap file
        QImage picture;
        std::string path, caption;
        uint32_t userValue = 0;
        uint8_t flag = 0;
    };
    void Post(int code);
    void Init();
    // The width left beside the vertical scroll bar, which shows while there are rows to
    // scroll to.
    int ClientWidth() const;
    void PlaceScrollBar();
    void RecalcGap();
    int CharHeight() const;
    int ColumnAt(int x) const;
    int Pitch() const;
    void SelectAt(int index);

    QScrollBar* vbar_ = nullptr;
    bool barShown_ = false;
    std::vector<Item> items_;
    int selected_ = -1;
    int columns_ = 1, visibleRows_ = 1, topRow_ = 0, maxTopRow_ = 0, gap_ = 6;
    bool leftTracking_ = false, rightTracking_ = false;
    QPoint leftPress_, rightPress_;
    int dragState_ = 0;
};

} // namespace drapewiz
