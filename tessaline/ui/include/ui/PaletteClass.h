// The palette model of the bottom palette: per palette kind its root folders, its tabs (one
// folder, or several same-named folders under different roots), the popup items of each tab
// with their scroll place and selection, and one file table for the popup item on show. It
// touches no disk (but for a tab-name file) and draws nothing; the palette procedures feed it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline {

class PaletteClass {
public:
    PaletteClass();

    // The caption in the first item of a tab-name file, else the last path element of fallback.
    QString GetTabName(const QString& tabNameFile, const QString& fallback) const;

    int16_t PalPos() const { return palPos_; }
    // Switches the current kind (0 colours ... 5 lights and backgrounds); the kind left keeps its
    // tab for its next showing.
    void SetPalPos(int16_t kind);

    int16_t TabNum() const { return Kind().tabNum; }
    void SetTabNum(int16_t count);
    int16_t TabPos() const { return Kind().tabPos; }
    void SetTabPos(int16_t tab);
    int16_t PrevTabPos() const { return Kind().prevTabPos; }
    QString TabPath(int16_t tab, int16_t pathNo) const;
    void SetTabPath(int16_t tab, int16_t pathNo, const QString& path);
    int16_t TabPathNum(int16_t tab) const;
    bool UseDB(int16_t tab) const;
    void SetUseDB(int16_t tab, bool on);
    bool CurUseDB() const;
    void SetCurUseDB(bool on);

    int32_t PopupItemNum() const;
    void SetPopupItemNum(int32_t count);
    int16_t PopupItemPos(int16_t tab) const;
    void SetPopupItemPos(int16_t tab, int16_t item);
    int16_t PrevPopupItemPos(int16_t tab) const;
    int16_t CurPopupItemPos() const;
    void SetCurPopupItemPos(int16_t item);
    QString PopupItemPath(int16_t item, int16_t pathNo) const;
    void SetPopupItemPath(int16_t item, int16_t pathNo, const QString& path);
    QString CurPopupItemPath(int16_t pathNo) const;
    void SetCurPopupItemPath(int16_t pathNo, const QString& path);
    int32_t PopupItemFilePt(int16_t item) const;
    void SetPopupItemFilePt(int16_t item, int32_t pos);
    int32_t PopupItemSelFile(int16_t item) const;
    void SetPopupItemSelFile(int16_t item, int32_t pos);
    int32_t CurPopupItemFilePt() const;
    void SetCurPopupItemFilePt(int32_t pos);
    int32_t CurPopupItemSelFile() const;
    void SetCurPopupItemSelFile(int32_t pos);
    // The count of files listed for the current popup item; the table holds count + 1 entries.
    int32_t CurFileNum() const;
    void SetCurFileNum(int32_t count);

    int32_t CurFilePathNo(int32_t i) const;
    void SetCurFilePathNo(int32_t i, int32_t no);
    int32_t CurMargePathNo(int32_t i) const;
    void SetCurMargePathNo(int32_t i, int32_t no);
    QString CurFilePath(int32_t i) const;
    QString CurFileName(int32_t i) const;
    void SetCurFileName(int32_t i, const QString& name);
    QString CurAbsolutePath(int32_t i) const;
    void SetCurAbsolutePath(int32_t i, const QString& path);
    QString CurFullPathFileName(int32_t i) const;
    int32_t CurFileWidth(int32_t i) const;
    void SetCurFileWidth(int32_t i, int32_t v);
    int32_t CurFileHeight(int32_t i) const;
    void SetCurFileHeight(int32_t i, int32_t v);
    int32_t CurFileBits(int32_t i) const;
    void SetCurFileBits(int32_t i, int32_t v);
    int32_t CurFileLength(int32_t i) const;
    void SetCurFileLength(int32_t i, int32_t v);
    int32_t CurFileFormat(int32_t i) const;
    void SetCurFileFormat(int32_t i, int32_t v);

    // Path 0 of a popup item (negative: the tab's current one), or of the tab itself when the
    // item lies beyond its popup items; negative kind and tab stand for the current ones.
    QString SpecifyItemPath(int16_t kind, int16_t tab, int32_t item) const;

    int16_t RootNum() const { return Kind().rootNum; }
    void SetRootNum(int16_t count);
    QString RootPath(int16_t pos) const;
    void SetRootPath(int16_t pos, const QString& path);
    void AddRootPath(const QString& path);

    // Tabs from `start` on: same-named folders (last path element, exact case) join one tab;
    // the end sorts them by that name. Tabs before `start` are never touched.
    void BeginAddTabPath(int16_t start);
    void AddTabPath(const QString& path, int16_t start);
    void EndAddTabPath(int16_t start);
    void BeginAddItemPAth(int16_t tab, int16_t start);
    void AddItemPath(int16_t tab, const QString& path, int16_t start);
    void EndAddItemPath(int16_t tab, int16_t start);
    // -1 stands for the current popup item, whose position is written back.
    int16_t CurItemPathNum(int16_t& item) const;
    int16_t ItemPathNum(int16_t kind, int16_t tab, int32_t item) const;
    QString ItemPath(int16_t kind, int16_t tab, int32_t item, int32_t pathNo) const;
    // Empties the root list and cuts the tab table after position `pos`.
    void InitTabs(int16_t pos);

private:
    struct PopupItemRecord {
        int16_t pathNum = 1;
        std::vector<QString> paths{QString()};
        int32_t fileNum = 0;
        int32_t filePt = 0;
        int32_t selFile = -1;
    };
    struct TabRecord {
        int16_t pathNum = 1;
        std::vector<QString> paths{QString()};
        bool useDB = false;
        int32_t popupNum = 0;
        int16_t popupPos = 0;
        int16_t prevPopupPos = 0;
        std::vector<PopupItemRecord> items;
    };
    struct KindRecord {
        int16_t tabNum = 0;
        int16_t tabPos = 0;
        int16_t prevTabPos = 0;
        bool tabsReserved = false;
        std::vector<TabRecord> tabs;
        int16_t rootNum = 0;
        // The records counted as reserved; an emptied list still holds its one blank entry.
        int16_t rootRoom = 0;
        std::vector<QString> roots;
    };
    struct FileRecord {
        int32_t pathNo = 0;
        int32_t margeNo = 0;
        QString name;
        int32_t width = 0, height = 0, bits = 0, length = 0, format = 0;
        QString absolutePath;
    };

    KindRecord& Kind();
    const KindRecord& Kind() const;
    KindRecord& KindAt(int16_t kind);
    const KindRecord& KindAt(int16_t kind) const;
    TabRecord& Tab(int16_t tab);
    const TabRecord& Tab(int16_t tab) const;
    const TabRecord& TabOf(const KindRecord& k, int16_t tab) const;
    PopupItemRecord& Item(int16_t item);
    const PopupItemRecord& Item(int16_t item) const;
    // The current popup item, or null when the current tab has none.
    PopupItemRecord* CurItem();
    const PopupItemRecord* CurItem() const;
    FileRecord& File(int32_t i);
    const FileRecord* FileOrNull(int32_t i) const;

    void ReserveRoots(int need, int step);
    void ReserveTabs(int need, int step);
    static void ReservePaths(std::vector<QString>& paths, int need, int step);
    static void ReservePopupItems(TabRecord& tab, int need, int step);

    int16_t palPos_ = 0;
    std::array<KindRecord, 6> kinds_;
    std::vector<FileRecord> files_;
};

namespace MainWindow {
// Made when the main window is created; true once made.
bool CreatePaletteModel();
PaletteClass& PaletteModel();
} // namespace MainWindow

} // namespace tessaline
