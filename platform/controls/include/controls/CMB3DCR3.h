// The combo control of the palettes and the walk palette: entries, the selected entry, a
// change event when the user picks an entry (code that sets the selection raises nothing), a
// picture per state, and picture menus shown by ShowMenu that report the chosen item.
#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>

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
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // Shows a menu of the given captions below the control; the choice raises MenuClick.
    void ShowMenu(const QStringList& captions);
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
    QString tag_;
};

} // namespace controls
