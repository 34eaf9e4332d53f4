// The progress windows of the catalogue library: mdProgressDialog (one text line) for the
// catalogue update and searches, mdProgressDialog2 (two lines, Cancel disabled at first) for the
// start-up update and the popularity download, and mdEstimationOutProgressDialog, shown while
// the floor-plan editor builds the estimation data. Their owners drive them: they set the texts
// and the bar and poll the cancel flag between steps, pumping the thread's events.
#pragma once

#include <classlib/TemplateDialog.h>

#include <cstdint>
#include <memory>

namespace platform {
class MessageWindow;
}

namespace corelink {

inline constexpr int kProgressBarId = 57921;
inline constexpr int kProgressTextId = 57922;
inline constexpr int kProgressText2Id = 57923;

class mdProgressDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 25152;
    explicit mdProgressDialog(QWidget* owner = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    void SetRange(int low, int high);
    void SetPos(int pos);
    int Pos() const;
    void EnableCancel(bool enable);
    // Set by Cancel or Esc; the dialog stays open until its owner ends it.
    int32_t cancelFlag = 0;

protected:
    mdProgressDialog(const classlib::DialogTemplate& t, QWidget* owner);
    void OnCancel() override { cancelFlag = 1; }
};

class mdProgressDialog2 : public mdProgressDialog {
public:
    static constexpr int IDD = 25155;
    explicit mdProgressDialog2(QWidget* owner = nullptr);
    void SetText2(const QString& text);
    QString Text2() const;
};

class mdEstimationOutProgressDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 1250;
    static constexpr uint32_t kStartMessage = 6024; // the first user message number + 5000
    mdEstimationOutProgressDialog(QWidget* owner, uint32_t notify, uint32_t ownerToken,
                                  const QString& caption);
    ~mdEstimationOutProgressDialog() override;
    // The dialog's own window token, which the notified program ends it by.
    uint32_t Token() const;

protected:
    bool OnInitDialog() override;
    // The user cannot end it (close box, Alt+F4): only the floor-plan editor's command does.
    void OnCancel() override {}
    void OnTimer(int id) override;
    // A command posted by the floor-plan editor ends the dialog with that command's id.
    std::int32_t OnWindowMessage(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                                 const QByteArray& payload) override;

private:
    static constexpr int kWatchTimer = 1;
    uint32_t notify_;
    uint32_t ownerToken_;
    QString caption_;
    std::unique_ptr<platform::MessageWindow> window_;
};

// Takes every event waiting for the thread, so that Cancel reaches the flag and windows paint.
void PumpMessages();

} // namespace corelink
