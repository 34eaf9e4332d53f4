// CheckTextControl and CheckListControl: a scrollable grid of check items (a check picture and
// a caption that can be selected), ListMaxH columns by ListMaxV rows per page, with counts of
// ticked items by key. The light palette lists its lights in one.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QScrollBar;

namespace tessaline {

class CheckTextControl : public QWidget {
public:
    explicit CheckTextControl(QWidget* parent = nullptr);

    int32_t Value() const { return value_; }
    void SetValue(int32_t v);
    bool Selected() const { return selected_; }
    void SetSelected(bool on);
    QString Caption() const;
    void SetCaption(const QString& caption);
    QString UserTag, UserKey;

    // The user's clicks: on the check picture and on the caption.
    void ToggleValue();
    void ClickCaption();
    std::function<void()> Click, Check;

    // The three check pictures by key: "CHECK_OFF", "CHECK_ON" and "CHECK_DISABLE".
    QHash<QString, QPixmap> iconImageList;
    QLabel* CheckImage = nullptr;
    QLabel* CheckLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A press or release anywhere on the item is the item's own: none reaches the list below.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowCheckImage();
    void ShowSelection();
    int32_t value_ = 0;
    bool selected_ = false;
    // The picture or caption the left button went down on; a release clicks only there.
    QObject* pressedOn_ = nullptr;
};

class CheckListControl : public QWidget {
public:
    explicit CheckListControl(QWidget* parent = nullptr);

    void SetListMaxH(int32_t v) { listMaxH_ = v; }
    void SetListMaxV(int32_t v) { listMaxV_ = v; }
    bool SingleSel = true;
    int32_t ItemCount() const { return int32_t(items_.size()); }
    int32_t SelectedIndex() const { return selectedIndex_; }
    int32_t ItemValue(int32_t index) const { return items_[size_t(index)]->Value(); }
    void SetItemValue(int32_t index, int32_t v) { items_[size_t(index)]->SetValue(v); }
    QString ItemTag(int32_t index) const { return items_[size_t(index)]->UserTag; }
    CheckTextControl* item(int32_t index) const { return items_[size_t(index)]; }

    void AddItem(const QString& caption, const QString& tag, const QString& key, int32_t value);
    void ClearItems();
    void ClearSelect();
    void SelectItem(const QString& tag);
    void SelectItemByKey(const QString& key);
    int32_t CheckedCount() const;
    int32_t ItemCountByKey(const QString& key) const;
    int32_t CheckedCountByKey(const QString& key) const;
    void InitScroll();
    // The scroll bar moved to a row (the user's scroll or InitScroll).
    void ScrollTo(int32_t row);

    // Events: (index, item). Click: a caption was clicked or ClearSelect deselected the item;
    // Check: a check picture was clicked.
    std::function<void(int32_t, CheckTextControl*)> Click, Check;

    QWidget* ListBoxPicture = nullptr;
    QScrollBar* ListBoxScroll = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ItemClicked(int32_t index);
    void ItemChecked(int32_t index);
    void DeselectOthers(int32_t index);
    void LayoutPage();
    // The picture and the scroll bar sized to the control, as its resize does.
    void FitToControl();
    QPoint Cell(int32_t column, int32_t row) const;

    // Items(0), there from the start: ClearItems only hides and deselects it, and the first
    // item added is it again.
    CheckTextControl* design_ = nullptr;
    std::vector<CheckTextControl*> items_;
    int32_t listMaxH_ = 5, listMaxV_ = 5;
    int32_t nextColumn_ = 0, nextRow_ = 0;
    int32_t scrollRow_ = 0;
    int32_t selectedIndex_ = -1;
    bool settingScroll_ = false;
};

// The wildcard match of the keys: * any run, ? one character, # one digit, [list] and [!list].
bool LikePattern(const QString& text, const QString& pattern);

} // namespace tessaline
