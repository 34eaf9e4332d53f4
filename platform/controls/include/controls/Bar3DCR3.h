// The toolbar control of the main window. It keeps an ordered item list: buttons, gaps,
// separators, drop-down arrows, combo boxes and spin buttons each take the next item index
// from 0, so gaps and separators count. It reports presses, drop-down choices, combo choices,
// spin clicks and mouse moves as events carrying those indices.
//
// The callers drive it through numbered members; each is a named method here:
//   6 SetItemTip          7 AppendGap            16 SetupDropDown       20 SetButtonState
//   34 SetupModelingBar   42 SetBackground       43 AppendButton        45 SetComboPicture
//   46 AppendDropDown     47 AppendDropDownEntry 48 AppendCombo         49 AppendSpin
//   51 SetSpacer          56 AppendSeparator
// Button states: 0 normal, 1 pressed, 2 disabled. A disabled button raises nothing.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class QComboBox;

namespace controls {

class Bar3DCR3 : public QWidget {
    Q_OBJECT
public:
    enum class ItemKind { Button, Gap, Separator, DropDown, Combo, Spin };

    explicit Bar3DCR3(QWidget* parent = nullptr, const QString& name = QString());
    ~Bar3DCR3() override;

    // Building (members 6 to 56); paths are full file paths and may name missing files.
    void SetItemTip(int16_t item, const QString& tip);
    void AppendGap();
    void SetupDropDown(int16_t arrowItem);
    void SetButtonState(int16_t item, int16_t state);
    void SetupModelingBar(int16_t value);
    void SetBackground(const QString& path);
    void AppendButton(const QString& pic0, const QString& pic1, const QString& pic2,
                      const QString& pic3);
    void SetComboPicture(int16_t comboItem, int16_t state, const QString& path);
    // New state pictures of a button (a missing file gives an empty picture); no item, no effect.
    void SetButtonPictures(int16_t item, const QStringList& paths);
    // One state picture of a button (slot 0 to 3), read by its owner from the file at path;
    // no item or slot, no effect.
    void SetButtonPicture(int16_t item, int16_t slot, const QPixmap& picture, const QString& path);
    void AppendDropDown(int16_t buttonItem, const QString& pic0, const QString& pic1,
                        const QString& pic3);
    void AppendDropDownEntry(int16_t arrowItem, int16_t entry, const QString& pic0,
                             const QString& pic1);
    void AppendCombo(const QString& pic0, const QString& pic1, const QString& pic2);
    void AppendSpin(const QStringList& sixPictures);
    void SetSpacer(const QString& path, int16_t a, int16_t b);
    void AppendSeparator(const QString& path);
    // The value an item keeps for its owner (a selector item's choice); no item, no effect.
    void SetItemValue(int16_t item, int16_t value);
    int16_t ItemValue(int16_t item) const;

    // Reading back.
    int16_t ItemCount() const { return static_cast<int16_t>(items_.size()); }
    ItemKind KindOf(int16_t item) const;
    QString ItemTip(int16_t item) const;
    QStringList ItemPictures(int16_t item) const;
    // Whether picture `slot` of an item came from its file (else the control draws a face).
    bool PictureLoaded(int16_t item, int slot) const;
    bool BackgroundLoaded() const { return !background_.isNull(); }
    int16_t ButtonState(int16_t item) const;
    // The button a drop-down arrow belongs to, and its entry numbers in order.
    int16_t DropDownOwner(int16_t arrowItem) const;
    std::vector<int16_t> DropDownEntries(int16_t arrowItem) const;
    bool Vertical() const { return vertical_; }
    QString BackgroundPath() const { return backgroundPath_; }
    QRect ItemRect(int16_t item) const;

    // Combo items: entries, selection (-1 none).
    void ComboClear(int16_t comboItem);
    void ComboAddItem(int16_t comboItem, const QString& text);
    int16_t ComboListCount(int16_t comboItem) const;
    int16_t ComboListIndex(int16_t comboItem) const;
    // Selects an entry without raising ComboClick, as the owner's code does.
    void SetComboListIndex(int16_t comboItem, int16_t entry);
    QString ComboItemText(int16_t comboItem, int16_t entry) const;

    // What the user does, as the events report it (the mouse handling goes through these).
    void PressButton(int16_t item);
    void ChooseDropDownEntry(int16_t arrowItem, int16_t entry);
    void ChooseComboEntry(int16_t comboItem, int16_t entry);
    void ClickSpin(int16_t spinItem, int16_t direction);

    QSize sizeHint() const override;

signals:
    void DropDownClick(int16_t Item);
    void ButtonClick(int16_t Index);
    void ComboClick(int16_t Combo, int16_t Entry);
    void MouseMove(int16_t Arg);
    void SpinClick(int16_t Spin, int16_t Direction);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent*) override;

private:
    struct Item {
        ItemKind kind;
        QStringList paths;
        std::vector<QPixmap> pictures;
        QString tip;
        int16_t state = 0;
        int16_t value = 0;
        int16_t owner = -1;                                   // drop-down: its button
        std::vector<std::pair<int16_t, QStringList>> entries; // drop-down entries
        QComboBox* combo = nullptr;
        QRect rect;
    };
    Item& At(int16_t item);
    const Item& At(int16_t item) const;
    Item& Append(ItemKind kind, QStringList paths);
    QComboBox* ComboOf(int16_t item) const;
    int16_t ItemAt(const QPoint& p) const;
    void Relayout();
    void ShowDropDown(int16_t arrowItem);

    std::vector<Item> items_;
    QString backgroundPath_, spacerPath_;
    QPixmap background_;
    bool vertical_ = false;
    int16_t hot_ = -1, down_ = -1;
    bool fillingCombo_ = false;
};

} // namespace controls
