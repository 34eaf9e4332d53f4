// The hidden opening form: its load is the program's entry. It prepares the settings object, the
// logs, the logging switch, the single-instance lock, the command-line switches and the command
// channel, then loads the main window at once ("/direct") or waits for the menu program.
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

namespace tessaline {

class OpenningForm : public Form, public DefaultInstance<OpenningForm> {
public:
    OpenningForm();

    // "BridgeFlag" under "ExchangeInfo" of the user root; non-zero after a failed start.
    static int32_t BridgeFlag();
    static void SetBridgeFlag(int32_t value);

    // The progress display; it displays nothing.
    static void Opn_LoadStatus(int16_t status, const QString& text);
    static int16_t RegisterApplication();
    static bool CheckJapaneseLocale();
    static void LoadLoggingFlag();

protected:
    void Form_Load() override;
};

// The opening form's values.
struct OpenningFormValues {
    // How far the start-up came (1-8).
    int16_t StartPosition = 0;
};

} // namespace tessaline
