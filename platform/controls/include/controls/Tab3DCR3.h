// The tab strip control: the floor and layer tabs of the main window and the folder tabs of the
// palette headers. Tabs have captions, end pictures, a mark state (0 plain, 2 marked), an item
// state (0 normal, 1 or 3 greyed, 2 marked), a description text and a drop-down of popup items,
// each with a number the caller chooses and a check state. Picking a tab raises TabClick (also when code
// selects one, as the callers' Tag guard expects); picking a popup item raises PopupItemClick
// with the item's number.
//
// Numbered members, as named methods: 10 SetBasePicture, 11 SetTabLeftPicture,
// 12 SetTabRightPicture, 16 SetColour, 19 SetCursorFile; members 20, 21, 22, 37 and the
// properties 45, 47 are kept by SetStyleMember and read back with StyleMember.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace controls {

class Tab3DCR3 : public QWidget {
    Q_OBJECT
public:
    explicit Tab3DCR3(QWidget* parent = nullptr, const QString& name = QString());

    // Tabs.
    void AddTab(const QString& caption);
    // Member 49: a gap of that many pixels that takes the next tab index like a tab, with an
    // empty caption; it is not drawn and takes no clicks.
    void AddSpacer(int16_t width);
    void ClearTabs();
    // The strip's own looks (text colours, check pictures, drawing settings) back to where a new
    // strip starts; the tabs stay.
    void Reset();
    int16_t TabCount() const { return static_cast<int16_t>(tabs_.size()); }
    QString TabCaption(int16_t tab) const;
    void SetTabCaption(int16_t tab, const QString& caption);
    int16_t SelectedTab() const { return selected_; }
    // Selects and raises TabClick; an index out of range is ignored.
    void SelectTab(int16_t tab);
    int16_t MarkState(int16_t tab) const;
    void SetMarkState(int16_t tab, int16_t state);
    int16_t ItemState(int16_t tab) const;
    void SetItemState(int16_t tab, int16_t state);
    QString Description(int16_t tab) const;
    void SetDescription(int16_t tab, const QString& text);
    // Pictures of a tab per state (0 normal, 1 selected, 2 marked, 3 greyed, 4 selected and
    // marked).
    void SetTabPicture(int16_t tab, int16_t state, const QPixmap& picture);
    // Member 42: a tab drawn from four pieces per state (the ends at the sides, the centre and
    // the bottom stretched between them); they take the place of a whole-tab picture.
    void SetTabPieces(int16_t tab, int16_t state, const QPixmap& left, const QPixmap& centre,
                      const QPixmap& right, const QPixmap& bottom);
    // Members 48 and 50: a tab's caption colours (&HBBGGRR) for normal, selected, greyed and
    // marked, and the second set (kept for the caller).
    void SetTabColours(int16_t tab, int16_t set, const std::array<int32_t, 4>& bgr);
    std::array<int32_t, 4> TabColours(int16_t tab, int16_t set) const;
    std::array<QPixmap, 4> TabPieces(int16_t tab, int16_t state) const;
    // A tab's drawing setting: whether its caption is drawn raised, the raise colour (&HBBGGRR)
    // and the raise depth in pixels.
    struct DrawSetting {
        bool raised = false;
        int32_t colour = 0;
        int32_t depth = 0;
        bool operator==(const DrawSetting&) const = default;
    };
    void SetTabDrawSetting(int16_t tab, bool raised, int32_t colour, int32_t depth);
    DrawSetting TabDrawSetting(int16_t tab) const;
    // The pictures of a tab's check mark off and on, drawn over the colour given (&HBBGGRR);
    // tab -1 gives them to every tab.
    struct CheckPictures {
        QPixmap off, on;
        int32_t colour = 0;
    };
    void SetCheckPictures(int16_t tab, const QPixmap& off, const QPixmap& on, int32_t colour);
    CheckPictures TabCheckPictures(int16_t tab) const;

    // Popup items of a tab.
    void RemovePopupItems(int16_t tab);
    void AddPopupItem(int16_t tab, int32_t number, const QString& caption);
    void SetPopupItemCheck(int16_t tab, int16_t position, int16_t state);
    int16_t PopupItemCheck(int16_t tab, int16_t position) const;
    int16_t PopupItemCount(int16_t tab) const;
    // The caption of the popup item with that number on any tab; empty when there is none.
    QString PopupItemCaption(int32_t number) const;
    // Raises PopupItemClick when the number belongs to an item.
    void ChoosePopupItem(int32_t number);

    // Free text the owner keeps with the control (used as an event guard).
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // Members 10 to 19.
    void SetBasePicture(const QPixmap& picture);
    void SetTabLeftPicture(int16_t tab, const QPixmap& picture);
    void SetTabRightPicture(int16_t tab, const QPixmap& picture);
    void SetColour(int16_t index, int32_t bgr);
    int32_t Colour(int16_t index) const;
    void SetCursorFile(int16_t index, const QString& path);
    QString CursorFile(int16_t index) const;
    void SetStyleMember(int16_t member, int32_t value);
    int32_t StyleMember(int16_t member) const;

    QRect TabRect(int16_t tab) const;
    QSize sizeHint() const override;

    // While set, a right click on a tab is reported by TabRightClick instead of opening the
    // tab's popup items, which its arrow still opens.
    void SetRightClickReported(bool on) { rightClickReported_ = on; }

signals:
    void TabClick(int16_t Tab);
    void TabRightClick(int16_t Tab);
    void PopupItemClick(int32_t Item);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    struct Popup {
        int32_t number;
        QString caption;
        int16_t check = 0;
    };
    struct Tab {
        QString caption, description;
        int16_t mark = 0, itemState = 0;
        int16_t spacerWidth = -1; // a gap of this width; -1 for a tab
        std::map<int16_t, QPixmap> pictures;
        std::map<int16_t, std::array<QPixmap, 4>> pieces;
        std::array<std::array<int32_t, 4>, 2> colours{};
        bool coloured = false;
        DrawSetting drawSetting;
        std::optional<CheckPictures> check;
        std::vector<Popup> popups;
    };
    bool rightClickReported_ = false;
    bool Valid(int16_t tab) const { return tab >= 0 && tab < TabCount(); }
    // Item states 1 and 3 grey a tab and take it out of the mouse's reach; 2 marks it.
    static bool Greyed(const Tab& t) { return t.itemState == 1 || t.itemState == 3; }
    void ShowPopup(int16_t tab);

    std::vector<Tab> tabs_;
    int16_t selected_ = -1;
    QString tag_;
    QPixmap base_;
    std::map<int16_t, QPixmap> left_, right_;
    static constexpr std::array<int32_t, 4> kColours{0x6F6F6F, 0xFFFFFF, 0xAAAAAA, 0xFFFFFF};
    std::array<int32_t, 4> colours_ = kColours;
    CheckPictures check_;
    std::array<QString, 4> cursors_;
    std::map<int16_t, int32_t> style_;
};

} // namespace controls
