// The wait box. Shown modeless, it asks the user to wait while a wizard's file loads. Run as an
// invisible modal wait (off the screen, disabled), it blocks the user interface until one answer
// of the floor-plan program arrives over the command channel, or a time-out passes.
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

class QLabel;
class FormTimer;

namespace tessaline {

namespace CommandForm {
class ChannelObject;
}

class WaitForm : public FormT<QDialog>, public DefaultInstance<WaitForm> {
public:
    static constexpr int32_t kTimedOut = -2;

    WaitForm();
    ~WaitForm() override;

    // The room holding the point asked about (0 after a time-out); 0, or -2 after the time-out.
    int32_t WaitForRoomInsideCheckResult(int32_t& roomId, QWidget* owner,
                                         CommandForm::ChannelObject& source, int32_t timeoutMs);
    // The number of fittings the furniture check kept; 0, or -2 with 0 after the time-out.
    int32_t WaitForFurnitureCheckResult(int32_t& count, QWidget* owner,
                                        CommandForm::ChannelObject& source, int32_t timeoutMs);
    // The visible box, modal; 0, or -2 when the time-out closed it.
    int32_t Execute(QWidget* owner, int32_t timeoutMs);
    // The caller's text in place of the one the box was made with.
    void SetLabel(const QString& text);

    void EvServer_InsideRoomCheckFinished(int32_t roomId);
    void EvServer_FurnitureCheckFinished(int32_t count);
    void EventWaitTimer_Timer();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    FormTimer* EventWaitTimer = nullptr;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    template <class Attach> int32_t Wait(int32_t& value, QWidget* owner, int32_t timeoutMs, Attach attach);
    void ArmTimer();

    int32_t result_ = 0;
    bool loaded_ = false;
    bool eventWaitMode_ = false;
    int32_t timeout_ = 0;
    int32_t roomId_ = 0;
    int32_t fittingCount_ = 0;
    CommandForm::ChannelObject* EvServer = nullptr;
};

} // namespace tessaline
