// The introduction shown before the wizard in a plain start: what the wizard makes and the
// other ways of starting it.
#pragma once

#include <QDialog>

namespace drapewiz {

class CExpDlg : public QDialog {
public:
    explicit CExpDlg(QWidget* parent = nullptr);
};

} // namespace drapewiz
