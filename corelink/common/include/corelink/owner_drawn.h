// Owner-drawn controls of the companion dialogs: CButtonEx, a text button drawn as a link (blue,
// red and underlined under the mouse, grey when disabled), and CWaitDialog, the small progress
// window of long saves, which disables the active window while it lives.
#pragma once

#include <classlib/TemplateDialog.h>

#include <QColor>
#include <QPointer>
#include <QPushButton>

#include <string>

namespace corelink {

class CButtonEx : public QPushButton {
public:
    explicit CButtonEx(QWidget* parent = nullptr);
    // The text colour as drawn now.
    QColor TextColour() const;
    bool Hovered() const { return hovered_; }
    std::string texts[4]; // for the owner's use

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool hovered_ = false;
};

class CWaitDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 146;
    // range < 0: no progress bar.
    CWaitDialog(QWidget* parent, int mode, const QString& message, int range);
    ~CWaitDialog() override;
    void Step();
    int Steps() const { return steps_; }

protected:
    bool OnInitDialog() override;

private:
    int mode_;
    QString message_;
    int range_;
    int steps_ = 0;
    QPointer<QWidget> disabled_;
};

} // namespace corelink
