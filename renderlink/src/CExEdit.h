// CExEdit: the filter on an edit of the account dialogs; typed characters only (a paste passes).
// It attaches to the dialog's line edit and stays its child.
#pragma once

#include <QObject>

class QLineEdit;

namespace renderlink {

class CExEdit : public QObject {
public:
    explicit CExEdit(QLineEdit* edit);

    void SetPointKeyMode();     // I/O to 1/0, upper case, single-byte ASCII
    void SetMailMode();         // single-byte ASCII
    void SetAlphanumericMode(); // letters and digits

    // The character handler: true when the character was taken (inserted or dropped).
    bool OnChar(QChar c);

    bool mapLetters = true, upperCase = true, dropDoubleByte = true, asciiOnly = true,
         alnumOnly = true, digitsOnly = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
};

} // namespace renderlink
