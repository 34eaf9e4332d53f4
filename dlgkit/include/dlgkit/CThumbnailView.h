// The thumbnail grid of the dialogs: pictures in rows and columns, each with a caption under
// it, scrolled vertically by whole rows, one selected item marked by a red frame. Clicks,
// double clicks, drags and the Delete key go to the owner as notification codes:
//   1 selection changed, 2 double click, 3 left press, 4 right press, 5 left drag start,
//   6 right drag start, 7 left click released, 8 right released, 10 right press while the left
//   is held, 11 Delete key.
// Only the items of the visible page are decoded and drawn; with the cache flag a file's
// picture is decoded once.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace dlgkit {

class CThumbnailView : public QAbstractScrollArea {
public:
    enum ItemKind : unsigned { kResource = 0, kBitmap = 1, kModelFile = 2, kPlanFile = 5 };
    // Text format bits of the caption.
    static constexpr unsigned DT_CENTER = 0x1, DT_WORDBREAK = 0x10, DT_NOPREFIX = 0x800,
                              DT_EDITCONTROL = 0x2000;

    explicit CThumbnailView(QWidget* parent = nullptr);
    // Every layout setting at once; a cell width or height of 0 means 64. The caption font is
    // made from the font height, the rest is as the default constructor leaves it.
    CThumbnailView(int cellW, int cellH, bool captions, unsigned textFormat, int fontHeight,
                   int leftMargin, int topMargin, int minColumnGap, int columnGap, int captionGap,
                   int rowGap, QWidget* parent = nullptr);
    ~CThumbnailView() override;

    void SetTextFormat(unsigned flags) { textFormat_ = flags; }
    void SetCellSize(int w, int h);
    void SetImageSize(int w, int h) { imageW_ = w, imageH_ = h; }
    void SetCacheImages(bool on) { cache_ = on; }
    void SetCaptionLines(int lines) { captionLines_ = lines; }

    // Places the view in its owner and gives it its control id (objectName).
    bool Create(const QRect& rect, QWidget* parent, int id);

    int AddFile(const QString& path, const QString& caption, unsigned user, unsigned kind);
    int AddBitmap(const QImage& bitmap, const QString& caption, unsigned user, int w, int h);
    int AddResourceBitmap(int id, const QString& caption, unsigned user, int w, int h);
    void InsertBitmap(int index, const QImage& bitmap, const QString& caption, unsigned user, int w,
                      int h);
    void RemoveAt(int index, int count = 1);
    void RemoveAll();
    void SetSize(int count);

    int GetCount() const { return int(items_.size()); }
    int GetCurSel() const { return sel_; }
    int GetFirstVisibleIndex() const { return firstRow_ * columns_; }
    void SetCurSel(int index);
    void ScrollToItem(int index);
    void EnsureVisible(int index);
    QString GetCaption(int index) const;
    QString GetCurSelCaption() const;
    unsigned GetUserValue(int index) const;
    int GetCurSelUserValue() const;
    int GetImageWidth(int index) const;
    int GetImageHeight(int index) const;
    int GetCurSelImageWidth() const;
    int GetCurSelImageHeight() const;
    unsigned GetItemKind(int index) const;
    void RedrawItem(int index);

    // Geometry, for the owner and tests.
    void RecalcLayout();
    int Columns() const { return columns_; }
    int FirstVisibleRow() const { return firstRow_; }
    int LastRow() const { return lastRow_; }
    int GetRowsPerPage() const;
    int RowPitch() const;
    int ColumnPitch() const { return std::max(1, cellW_ + columnGap_); }
    int ColumnGap() const { return columnGap_; }
    int CellWidth() const { return cellW_; }
    int CellHeight() const { return cellH_; }
    bool CaptionsShown() const { return captions_; }
    unsigned TextFormat() const { return textFormat_; }
    const QFont& CaptionFont() const { return font_; }
    int HitTest(int x, int y) const; // view coordinates (client point + scroll origin)
    int ScrollOriginY() const;
    // The picture of an item as drawn (decoding file items); null without one.
    QImage GetItemBitmap(int index);
    QRect GetImageRect(int index, const QImage& picture) const;
    QRect GetCaptionRect(int index) const;
    static QString InsertBreakSpace(const QString& caption);

    std::function<void(int code)> OnNotify;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Item {
        unsigned kind = kResource;
        int resource = 0;
        QImage bitmap;
        QString path;
        QString caption;
        unsigned user = 0;
        int width = 0, height = 0;
    };
    void Notify(int code);
    void SelectAt(int index, bool& changed);
    void SetFirstRow(int row);
    int LineHeight() const;

    std::vector<Item> items_;
    bool captions_ = true;
    unsigned textFormat_ = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
    int fontHeight_ = 12;
    QFont font_;
    int leftMargin_ = 4, topMargin_ = 4, minColumnGap_ = 4, columnGap_ = 4, captionGap_ = 2,
        rowGap_ = 4, captionLines_ = 2;
    int cellW_ = 64, cellH_ = 64;
    int imageW_ = 0, imageH_ = 0;
    bool cache_ = false;
    int sel_ = -1;
    int columns_ = 1, firstRow_ = 0, lastRow_ = 0;
    bool laidOut_ = false;
    bool leftArmed_ = false, rightArmed_ = false;
    QPoint leftPoint_, rightPoint_;
    bool settingScroll_ = false;
};

} // namespace dlgkit
