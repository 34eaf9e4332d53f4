// PartsMoveDialog: moves or copies one palette file (a part, texture or colour file) into
// another category of the same palette kind. The caller offers the kind's tabs as large
// categories (ClearDialog, addPartsGruop for each tab, InitDialog) and shows it modally; OK
// does the work, numbering the copy when the name is taken.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QGroupBox;
class QPushButton;

namespace tessaline {

class PartsMoveDialog : public Form, public DefaultInstance<PartsMoveDialog> {
public:
    PartsMoveDialog();

    void ClearDialog(const QString& folder);
    void addPartsGruop(const QString& caption, const QString& folder);
    // mode 1/2 parts, 3/4 textures, 5/6 colours; odd moves, even copies.
    void InitDialog(int16_t mode, const QString& fileName, const QString& topCaption,
                    const QString& subCaption);
    // -1 nothing to list, 0 the category alone, 1 its subfolders.
    int16_t ListSubGroups(int16_t offered);

    // Whether a category folder may receive files: it holds a caption file and is writable on a
    // writable file system.
    static bool CanReceive(const QString& folder);
    // The first free name for `name` in `folder`: the name itself, else base + "_NN" + its last
    // four characters for NN 00..99; false when all are taken.
    static bool FreeTargetName(const QString& folder, const QString& name, QString& target);
    // Copies through a temporary file in the target folder, so a failed copy leaves nothing.
    static bool CopyFileSafely(const QString& source, const QString& target);

    QGroupBox* Frame1 = nullptr; // source
    QGroupBox* Frame2 = nullptr; // destination
    QLabel* TopText = nullptr;
    QLabel* SubText = nullptr;
    QLabel* FileText = nullptr;
    QLabel* Arrow = nullptr;
    QLabel* GroupLabel0 = nullptr;
    QLabel* GroupLabel1 = nullptr;
    QListWidget* GroupList0 = nullptr; // GroupList(0): the offered large categories
    QListWidget* GroupList1 = nullptr; // GroupList(1): the small categories
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void GroupList_Click(int16_t Index);
    void OKButton_Click();
    void CancelButton_Click();

    int16_t Mode() const { return mode_; }
    // The offered captions in order; the categories by position in the table of all.
    QStringList OfferedCaptions() const;

protected:
    void CreateControls() override;

private:
    struct Category {
        QString folder;
        QString caption;
        int16_t offered = -1;
    };
    struct Offer {
        QString caption;
        int16_t category = -1;
    };
    bool IsMove() const { return mode_ % 2 == 1; }
    void SetSubListVisible(bool on);
    void SelectSub(int row);

    QString sourceFolder_;
    QString fileName_;
    int16_t mode_ = 0;
    std::vector<Category> all_;
    std::vector<Offer> offered_;
    QStringList subFolders_;
    int16_t sourceCategory_ = -1;
    int16_t sourceSub_ = -1;
    int16_t destCategory_ = -1;
    int16_t destSub_ = -1;
    bool listing_ = false;
};

} // namespace tessaline
