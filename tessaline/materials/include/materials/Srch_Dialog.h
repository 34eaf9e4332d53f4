// Srch_Dialog ("パーツ検索" / "テクスチャ検索"): asks for the search word of the catalogue search,
// offers the earlier words of the search kind and the internet option, runs the search and keeps
// the word at the top of the kind's history. SRCH_MAIN::GetDialogState is 0 after a search, -1
// after a cancel.
#pragma once

#include <qtforms/Form.h>

#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tessaline {

class Srch_Dialog : public Form, public DefaultInstance<Srch_Dialog> {
public:
    Srch_Dialog();
    // Shows the dialog modally with its top left corner at (left, top) in pixels.
    static void ShowSearchDialog(QWidget* owner, QPoint at);

    QLabel* SearchWordLabel = nullptr;
    QComboBox* SearchWordCombo = nullptr;
    QCheckBox* DataCenterCheck = nullptr;
    QLabel* CommentLabel = nullptr;
    QPushButton* SearchButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void SearchButton_Click();
    void CancelButton_Click();

    // The word as searched: full-width spaces made blanks, blanks cut at both ends.
    static QString CleanWord(const QString& text);
    // The history after a search: the word, then the earlier entries other than it.
    static QStringList HistoryAfter(const QString& word, const QStringList& earlier);
    // The text cut to 80 bytes in the system code page, never inside a double-byte character.
    static QString LimitWord(const QString& text);

protected:
    void CreateControls() override;
    void Form_Load() override;
};

} // namespace tessaline
