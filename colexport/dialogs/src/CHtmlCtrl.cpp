#include "colexport/CHtmlCtrl.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace colexport {

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QWidget(parent), m_view(new QTextBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Links are commands to the dialog, never places to go.
    m_view->setOpenLinks(false);
}

int32_t CHtmlCtrl::SetHTML(const std::string& html) {
    page = html;
    m_view->setHtml(QString::fromStdString(html));
    return 0;
}

void CHtmlCtrl::ClearCheckedList() {
    checkedValues.clear();
}

} // namespace colexport
