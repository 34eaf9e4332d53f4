/*
 * Keeps an ordered list of folder items, tests folder names against a condition, splits text into
 * tokens and finds the name to show for a folder. Folder names may begin with digits, which the
 * condition test and the display name each strip in their own way. The array owns its items
 * through unique pointers, so sorting swaps pointers and a reference from GetAt stays with its
 * item.
 */
#include "dlgkit/FolderItems.h"

#include "dlgkit/helpers.h"

#include <tlos/acp.h>

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace dlgkit {

int CFolderItemArray::Add(const CFolderItem& item) {
    items_.push_back(std::make_unique<CFolderItem>(item));
    return int(items_.size()) - 1;
}

CFolderItem& CFolderItemArray::GetAt(int index) const {
    if (index < 0 || index >= int(items_.size()))
        throw std::invalid_argument("CFolderItemArray index");
    return *items_[std::size_t(index)];
}

void CFolderItemArray::Sort() {
    auto usable = [](const CFolderItem& a) { return !a.m_Path.isEmpty() && !a.m_Name.isEmpty(); };
    int bound = int(items_.size()) - 1;
    // Bubble sort in which each pass ends where the one before made its last swap: c, a, b becomes
    // a, b, c in the first pass, and the second only checks the first pair. An item without a path
    // or a name never moves, and no other item passes it.
    while (bound > 0) {
        int last = 0;
        for (int i = 1; i <= bound; ++i) {
            CFolderItem& prev = *items_[std::size_t(i - 1)];
            CFolderItem& cur = *items_[std::size_t(i)];
            // The system code page's byte order, as its string comparison puts them.
            if (usable(prev) && usable(cur) &&
                acp::CompareInCodePage(cur.m_Path.toStdString(), prev.m_Path.toStdString(),
                                       false) < 0) {
                std::swap(items_[std::size_t(i - 1)], items_[std::size_t(i)]);
                last = i - 1;
            }
        }
        bound = last;
    }
}

bool mdFolderCondition::Matches(const QString* path) const {
    if (!path)
        return false;
    if (m_Name.isEmpty())
        return true;
    QString name = GetFileTitle(WithoutTrailingSeparator(*path));
    // Condition texts may begin with digits themselves ("20坪未満"): the whole name counts too.
    if (name == m_Name)
        return true;
    // "01_Kitchen" gives "Kitchen". The limit of 128 keeps this to ASCII digits, since isDigit
    // also accepts full-width ones.
    if (name.size() >= 2 && name[0].isDigit() && name[0].unicode() < 128 && name[1].isDigit() &&
        name[1].unicode() < 128) {
        name.remove(0, 2);
        if (name.startsWith(u'_'))
            name.remove(0, 1);
    }
    return name == m_Name;
}

QString mdFileFind::GetFilePath(const QString& root, const QString& name) {
    return WithTrailingSeparator(root) + name;
}

// Runs of delimiters give no empty tokens: "a,,b" splits into a and b. Tokens are added to those
// already held, so Reset comes before a second split.
void CStringHandler::Split(QChar delimiter) {
    if (delimiter.isNull() || text_.isEmpty())
        return;
    QString token;
    for (QChar c : text_) {
        if (c == delimiter) {
            if (!token.isEmpty())
                tokens_.append(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.isEmpty())
        tokens_.append(token);
}

QString CStringHandler::GetToken(int index) const {
    if (index == -1)
        return text_;
    return index >= 0 && index < tokens_.size() ? tokens_[index] : QString();
}

void CStringHandler::Reset() {
    second_.clear();
    tokens_.clear();
}

void CStringHandler::Reset(const QString& text) {
    text_ = text;
    Reset();
}

QString FolderDisplayName(const QString& folder) {
    QFile f(WithTrailingSeparator(folder) + QStringLiteral("tabname.txt"));
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray bytes = f.read(128);
        int end = 0;
        while (end < bytes.size() && end < 127 && bytes[end] != '\r' && bytes[end] != '\n' &&
               bytes[end] != 26)
            ++end;
        // The file is written in the system code page; a cut never splits a character.
        const std::string cp932 = acp::Truncate(std::string_view(bytes.constData(), end), 127);
        return QString::fromStdString(acp::Decode(cp932));
    }
    QString name = GetFileName(WithoutTrailingSeparator(folder));
    // At most two digits go and an underscore stays, unlike in Matches: "01_Kitchen" shows as
    // "_Kitchen".
    for (int i = 0; i < 2 && !name.isEmpty() && name[0] >= u'0' && name[0] <= u'9'; ++i)
        name.remove(0, 1);
    return name;
}

} // namespace dlgkit
