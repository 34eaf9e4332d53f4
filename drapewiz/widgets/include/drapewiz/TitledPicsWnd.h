// A scrolling grid of equal cells, each a picture with a one-line title under it, that reports
// presses, clicks, double clicks and drags out of the window to its owner.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drapewiz {

class CTitledPicsWnd : public QAbstractScrollArea {
public:
    explicit CTitledPicsWnd(QWidget* parent = nullptr);

    // Notifications go to the owner from the event loop: (code, id); the codes of the lists.
    std::function<void(int code, int id)> notify;
    int controlId = 0;

    bool Create(const QRect& rect, QWidget* parent, int id);
    int AddPicture(const QImage& picture, const std::string& title, const std::string& tag,
                   uint32_t userValue);
    // A bitmap file, read and scaled to the file-picture size whenever it is needed.
    int AddFile(const std::string& path, const std::string& title, const std::string& tag,
                uint32_t userValue);
    void RemoveAll();
    void SetCurSel(int index);
    int GetCurSel() const { return selected_; }
    std::string GetCurSelTag() const;
    uint32_t GetUserValue(int index) const;
    int count() const { return int(items_.size()); }
    void EnsureVisible(int index);

    // Layout: cells of -1 are measured from the pictures.
    void Layout();
    // Cells from the largest picture, the spare width spread over the columns.
    void AutoLayout();
    int UsableWidth() const;
    QRect PictureRect(int index, int w, int h) const; // in scrolled coordinates
    int columns() const { return columns_; }
    int titleLines() const { return titleLines_; }
    int scrollRow() const;

    int filePictureWidth = 64, filePictureHeight = 64;
    bool autoLayout = true, stretch = false, owns = false;
    int margin = 6;
    int cellWidth = -1, cellHeight = -1;
    bool takesFocusOnPress = false; // the build for dialogs

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    struct Item {
        int kind = 1; // 1 picture, 4 bitmap file
        std::string title, tag;
        QImage picture;
        std::string path;
        uint32_t userValue = 0;
    };
    QImage PictureOf(const Item& item) const;
    int IndexAt(const QPoint& viewportPoint) const;
    int CharHeight() const;
    void Post(int code);
    void UpdateScrollSizes();

    std::vector<Item> items_;
    int selected_ = -1;
    int columns_ = 1;
    int titleLines_ = 0;
    bool leftTracking_ = false, rightTracking_ = false;
    bool layoutDone_ = false;
};

// The window inside a dialog: a left press first takes the keyboard focus.
class CTitledPicsWndDlg : public CTitledPicsWnd {
public:
    explicit CTitledPicsWndDlg(QWidget* parent = nullptr) : CTitledPicsWnd(parent) {
        takesFocusOnPress = true;
    }
};

} // namespace drapewiz
