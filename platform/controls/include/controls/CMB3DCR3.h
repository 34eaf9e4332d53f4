// The combo control of the palettes and the walk palette: entries, the selected entry, a
// change event when the user picks an entry (code that sets the selection raises nothing), a
// picture per state, and picture menus shown by ShowMenu that report the chosen item.
//
// Numbered members, as named methods: 1 SetPictureObjects, 4 AddItem, 6 SetEnabledState,
// 11 SetPictures, 13 AddGroup, 16 AddGroupEntry.
#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <map>
#include <vector>

class QPixmap;

class QComboBox;

namespace controls {

class CMB3DCR3 : public QWidget {
    Q_OBJECT
public:
    explicit CMB3DCR3(QWidget* parent = nullptr, const QString& name = QString());

    void AddItem(const QString& text);
    void Clear();
    int16_t ListCount() const;
    QString List(int16_t entry) const;
    int16_t ListIndex() const;
    void SetListIndex(int16_t entry);
    QString Text() const;
    // Pictures of the face by state (0 normal, 1 hot, 2 disabled).
    void SetPicture(int16_t state, const QString& path);
    QString Picture(int16_t state) const;
    // Normal, pressed and disabled faces by path (member 11) or as loaded pictures (member 1).
    void SetPictures(const QString& normal, const QString& pressed, const QString& disabled);
    void SetPictureObjects(const QPixmap& normal, const QPixmap& pressed, const QPixmap& disabled);
    bool HasPictureObjects() const { return hasPictureObjects_; }
    void SetEnabledState(bool on) { setEnabled(on); }
    // Picture groups of the drop-range lists: entries by number with three pictures each.
    void AddGroup(int16_t group);
    // The entry draws no text; its name is what a screen reader says for it.
    void AddGroupEntry(int16_t group, int16_t entry, const QString& pic0, const QString& pic1,
                       const QString& pic2, const QString& name = QString());
    // Which of its three pictures an entry shows in the menus (0 until set).
    void SetGroupEntryState(int16_t entry, int16_t state);
    std::vector<int16_t> Groups() const;
    std::vector<int16_t> GroupEntries(int16_t group) const;
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // Shows the picture menu of a group below the control; the choice raises MenuClick with the
    // chosen entry's number. A group never added throws std::out_of_range.
    void ShowMenu(int16_t group);
    // What the user does.
    void ChooseEntry(int16_t entry);
    void ChooseMenuItem(int16_t item);

signals:
    void Change(int16_t Entry);
    void MenuClick(int16_t Item);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QComboBox* box_;
    QStringList pictures_{QString(), QString(), QString()};
    bool hasPictureObjects_ = false;
    struct GroupEntry {
        int16_t entry;
        QStringList pictures;
        QString name;
    };
    std::map<int16_t, std::vector<GroupEntry>> groups_;
    std::map<int16_t, int16_t> entryStates_;
    QString tag_;
};

} // namespace controls
