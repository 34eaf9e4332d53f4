// Folder items and their folder order (the move dialogs' category lists), folder-name
// conditions (the sample dialog's folder levels), the file finder's full paths and the path
// tokenizer of the folder tree.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dlgkit {

class CFolderItem {
public:
    CFolderItem() = default;
    CFolderItem(QString path, QString name) : m_Path(std::move(path)), m_Name(std::move(name)) {}
    QString m_Path; // ends in a separator when made by the move dialogs
    QString m_Name; // display name
};

class CFolderItemArray {
public:
    int Add(const CFolderItem& item);
    // Throws std::invalid_argument outside 0 … count − 1.
    CFolderItem& GetAt(int index) const;
    int GetCount() const { return int(items_.size()); }
    void Clear() { items_.clear(); }
    // Ascending by folder path (exchange sort; items with an empty path or name keep their place).
    void Sort();

private:
    std::vector<std::unique_ptr<CFolderItem>> items_;
};

class mdFolderCondition {
public:
    virtual ~mdFolderCondition() = default;
    // The folder's last name less its extension, without two leading digits and one "_" after
    // them, equals the wanted name exactly; an empty wanted name matches every folder.
    virtual bool Matches(const QString* path) const;
    QString m_Name;
};

namespace mdFileFind {
// The root of a search joined with an entry's name (a separator added when the root lacks one).
QString GetFilePath(const QString& root, const QString& name);
} // namespace mdFileFind

class CStringHandler {
public:
    CStringHandler() = default;
    explicit CStringHandler(QString text) : text_(std::move(text)) {}
    virtual ~CStringHandler() = default;
    void Split(QChar delimiter);
    int GetTokenCount() const { return int(tokens_.size()); }
    QString GetToken(int index) const;
    void Reset();
    void Reset(const QString& text);

private:
    QString text_;
    QString second_;
    QStringList tokens_;
};

// A folder's display name: the first line of its "tabname.txt" (at most 127 bytes), else its
// name less up to two leading ASCII digits.
QString FolderDisplayName(const QString& folder);

} // namespace dlgkit
