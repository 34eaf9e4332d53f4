// QW_REG: the hand-off values the suite's other programs leave under the registry key
// "ExchangeInfo" for the 3D program (the file to open, its options and the wizard to run).
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_REG {

struct ExchangeInfo {
    QString FileName;         // "3DFileName"
    QString Option;           // "3DOption"
    QString PreserveFileName; // "PreserveFileName"
    int32_t HideWorkMenu = 0; // 1: the program was not started from the work menu
    int32_t WizardEditMode = 0;
    int32_t EditFlag = 0; // "3DEditFlg", 2 read as 1
    int32_t WizardID = 0;
    // The wizard's values, read only while a wizard is handed over.
    QString WizardName, WizardExeName, ScriptFileName, ParamFileName, WizardOption;
    int32_t ReEditPart = -1;  // from "TargetParts", a part index (-1 none)
    int32_t CurrentParts = 0; // the current level part index
};
// Kept in the base's state (shell/ShellState.h).
struct RegistryValues {
    // The values last read or written.
    ExchangeInfo Exchange;
};

// Reads the hand-off values (writing any that are missing as empty or 0) and returns the start
// text: the file name, with the option and a blank in front of it when there is one.
QString ReadExchangeInfo();
// When the hand-off wizard id is above 0: the wizard hand-off values (name, program, script and
// parameter files, option, target and current part).
void ReadWizardExchangeInfo();
// Mode 0 clears every hand-off value in the registry (the hide-work-menu flag keeps the user's
// choice) and leaves the values this run holds; any other mode writes the values held in Exchange. "BridgeFlag" and "3DTurn" are never touched.
void WriteExchangeInfo(int32_t& mode);

} // namespace tessaline::QW_REG
