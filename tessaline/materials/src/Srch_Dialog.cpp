/*
 * Asks for a search word, keeps a history of earlier words and hands the word to SRCH_MAIN.
 * ShowSearchDialog drops an older instance, so that loading fills the list afresh, and then shows
 * the form modally. Typing is cut to a byte limit on each edit, and Enter in the box and the
 * search button both end in SearchButton_Click. That method cleans the word, runs the search with
 * the main window disabled, saves the new history and unloads the form.
 */
#include "materials/Srch_Dialog.h"

#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL_ime.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/SRCH_MAIN.h"

#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
constexpr std::size_t kWordBytes = 80;
// Caps the list when the form loads, not when it is saved: with 25 words listed and a new one
// searched, 26 are saved and the next load offers 25 at most.
constexpr int kHistoryWords = 25;

using rt::Twips;

// Enter in the word box searches, as the search button does. Leaving the box keeps what the
// input method was still composing.
class WordBoxEvents : public QObject {
public:
    // The dialog is the parent and so deletes this filter.
    WordBoxEvents(Srch_Dialog* dialog, QLineEdit* edit)
        : QObject(dialog), dialog_(dialog), edit_(edit) {
        QW_UTIL::TrackImeComposition(*edit);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            const QString text = edit_->text();
            // Text still being composed is not in text() yet, so it is joined on and cut to the
            // limit again.
            const QString word = QW_UTIL::AppendImeComposition(*edit_, text);
            if (word != text)
                edit_->setText(Srch_Dialog::LimitWord(word));
            // The box still has to handle the focus change itself.
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The search unloads the dialog that owns this filter, so no member is used after the
        // call.
        rt::Dispatch(QStringLiteral("Srch_Dialog.SearchWordCombo_KeyPress"),
                     [this] { dialog_->SearchButton_Click(); })();
        // Taking the key here keeps Enter from reaching the default button as well, which would
        // start a second search.
        return true;
    }

private:
    Srch_Dialog* dialog_;
    QLineEdit* edit_;
};
} // namespace

Srch_Dialog::Srch_Dialog() : Form(QStringLiteral("Srch_Dialog")) {}

void Srch_Dialog::CreateControls() {
    setFixedSize(Twips(0, 0, 5400, 2250).size());
    SearchWordLabel = new QLabel(QStringLiteral("検索語句(&K):"), this);
    SearchWordLabel->setObjectName(QStringLiteral("SearchWordLabel"));
    SearchWordLabel->setGeometry(Twips(120, 180, 1200, 255));
    SearchWordCombo = new QComboBox(this);
    SearchWordCombo->setObjectName(QStringLiteral("SearchWordCombo"));
    SearchWordCombo->setEditable(true);
    // Enter must not add the typed word to the list, because SearchButton_Click reads the list as
    // the earlier history.
    SearchWordCombo->setInsertPolicy(QComboBox::NoInsert);
    // The word searched for is the word typed; the history is offered by the list only.
    SearchWordCombo->setCompleter(nullptr);
    SearchWordCombo->setGeometry(Twips(1320, 135, 3900, 330));
    SearchWordLabel->setBuddy(SearchWordCombo);
    QLineEdit* edit = SearchWordCombo->lineEdit();
    // The limit counts bytes in the code page, so a full-width character counts two.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString limited = LimitWord(text);
        // setText does not emit textEdited, so this does not call itself. It does move the cursor
        // to the end, which is why the position is put back, held within the shorter text.
        if (limited != text) {
            const int cursor = std::min<int>(edit->cursorPosition(), int(limited.size()));
            edit->setText(limited);
            edit->setCursorPosition(cursor);
        }
    });
    edit->installEventFilter(new WordBoxEvents(this, edit));
    DataCenterCheck = new QCheckBox(QStringLiteral("インターネットからも検索する(&D)"), this);
    DataCenterCheck->setObjectName(QStringLiteral("DataCenterCheck"));
    DataCenterCheck->setGeometry(Twips(120, 600, 5100, 300));
    CommentLabel =
        new QLabel(QStringLiteral("Vardelloのデータセンターサービスを利用して検索します。"), this);
    CommentLabel->setObjectName(QStringLiteral("CommentLabel"));
    CommentLabel->setGeometry(Twips(360, 930, 4900, 255));
    SearchButton = new QPushButton(QStringLiteral("検索(&S)"), this);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    SearchButton->setGeometry(Twips(2520, 1500, 1300, 400));
    rt::Connect(SearchButton, &QPushButton::clicked, this,
                QStringLiteral("Srch_Dialog.SearchButton_Click"), [this] { SearchButton_Click(); });
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(Twips(3960, 1500, 1300, 400));
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Srch_Dialog.CancelButton_Click"), [this] { CancelButton_Click(); });
    SetDefaultButton(SearchButton);
    SetCancelButton(CancelButton);
}

void Srch_Dialog::Form_Load() {
    // State -1 stands until SearchButton_Click sets it to 0; CancelButton_Click leaves it alone.
    SRCH_MAIN::SetDialogState(-1);
    setWindowTitle(SRCH_MAIN::GetSearchCaption());
    QStringList words;
    int32_t option = 0;
    SRCH_MAIN::LoadSearchHistory(words, option);
    SearchWordCombo->clear();
    // The first empty word ends the list, even if others follow it.
    for (int i = 0; i < std::min<int>(int(words.size()), kHistoryWords) && !words[i].isEmpty(); ++i)
        SearchWordCombo->addItem(words[i]);
    // The combo box selects its first item once items are added, so the text is emptied
    // afterwards.
    SearchWordCombo->setEditText(QString());
    DataCenterCheck->setChecked(option == 1);
}

// Full-width spaces become ordinary ones everywhere, but blanks are removed at the ends alone, and
// tabs stay.
QString Srch_Dialog::CleanWord(const QString& text) {
    QString word = text;
    word.replace(QChar(0x3000), QLatin1Char(' '));
    while (word.startsWith(QLatin1Char(' ')))
        word.remove(0, 1);
    while (word.endsWith(QLatin1Char(' ')))
        word.chop(1);
    return word;
}

// Puts the new word first and drops its earlier copies by exact comparison: B after A, B, C gives
// B, A, C.
QStringList Srch_Dialog::HistoryAfter(const QString& word, const QStringList& earlier) {
    QStringList list{word};
    for (const QString& w : earlier)
        if (w != word)
            list << w;
    return list;
}

// Text within the limit is returned untouched, without the trip through the code page. 41
// full-width characters make 82 bytes and come back as 40.
QString Srch_Dialog::LimitWord(const QString& text) {
    const std::string bytes = acp::Encode(text.toStdString());
    if (bytes.size() <= kWordBytes)
        return text;
    return QString::fromStdString(acp::Decode(acp::Truncate(bytes, kWordBytes)));
}

void Srch_Dialog::SearchButton_Click() {
    const QString word = CleanWord(SearchWordCombo->currentText());
    // A word of blanks alone counts as empty; the dialog stays open for another try.
    if (word.isEmpty()) {
        rt::MsgBox(QStringLiteral("検索語句を記入してください"),
                   platform::MB_ICONEXCLAMATION | platform::MB_OK, Shell().AppProductName);
        return;
    }
    hide();
    QWidget* main = MainWindowForm::InstanceIfLoaded();
    // The dialog is already hidden, so the main window is locked by hand until the search and the
    // saving are done. A path that returned early from here would leave it locked.
    if (main)
        main->setEnabled(false);
    const int32_t option = DataCenterCheck->isChecked() ? 1 : 0;
    SRCH_MAIN::RunSearch(word, option);
    QStringList earlier;
    for (int i = 0; i < SearchWordCombo->count(); ++i)
        earlier << SearchWordCombo->itemText(i);
    const QStringList history = HistoryAfter(word, earlier);
    // The last argument is the highest index, 2 for three words.
    SRCH_MAIN::SaveSearchHistory(history, option, int32_t(history.size() - 1));
    SRCH_MAIN::SetDialogState(0);
    if (main)
        main->setEnabled(true);
    UnloadWithMode(vbFormCode, false);
}

void Srch_Dialog::CancelButton_Click() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

void Srch_Dialog::ShowSearchDialog(QWidget* owner, QPoint at) {
    if (Srch_Dialog* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Srch_Dialog& f = Instance();
    f.Load();
    f.move(at);
    f.ShowModal(owner);
    // Closed by its frame: nothing was searched.
    if (Srch_Dialog* after = InstanceIfLoaded())
        after->UnloadWithMode(vbFormControlMenu, true);
}

} // namespace tessaline
