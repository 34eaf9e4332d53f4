// CHtmlCtrl: the embedded browser control of the data management dialogs, into which the item
// list pages are written. Links of the pages are commands to the dialog ("chb:" ticks a value,
// "notify:" passes a text); the dialog reads `checkedValues` and `notifyText`.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QTextBrowser;

namespace colexport {

class CHtmlCtrl : public QWidget {
public:
    explicit CHtmlCtrl(QWidget* parent = nullptr);

    // Replaces the displayed document by the page; 0 (S_OK) or the failure's code.
    // least form: shows the page in a text browser and keeps its text (replaced by the embedded
    // browser control of the publishing dialogs).
    int32_t SetHTML(const std::string& html);
    void ClearCheckedList();

    int hideContextMenu = 0;
    std::vector<std::string> checkedValues;
    std::string notifyText;
    // The text of the page written last.
    std::string page;

private:
    QTextBrowser* m_view = nullptr;
};

} // namespace colexport
