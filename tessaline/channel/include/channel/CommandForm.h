// The command channel to the suite's menu program (peer 1) and floor-plan editor (peer 2): the
// exchange objects, the ready event "3DTessalux3DInit", the receive path with its acceptance
// rule, sending, the processing form with its timers, and the idle state every request ends in.
// Buffers this program builds carry sender 4.
#pragma once

#include "shell/ShellState.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QWidget;

namespace relaybus {
class DataAnalyzer;
class NWizIDGenerate;
} // namespace relaybus

namespace tessaline::CommandForm {

// Peers, which are also the bits of the absent-peer mask.
inline constexpr int32_t kPeerMenu = 1;
inline constexpr int32_t kPeerVidivi = 2;
inline constexpr int32_t kPeerSelf = 4;

// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormValues {
    // The command awaited: 0 idle, 9999 idle with the 3D window in front, 1001 a finished reply,
    // 2, 7, 9 the sequence states of the exchanges, or the number of the command awaited.
    int32_t m_WaitCommand = 0;
    int32_t m_CmdSender = 0;
    bool m_MainActive = false;
    bool m_MainLoaded = false;
    QString m_ErrorTitle;
    // The window placement received from a peer; show -1 while none is pending.
    int32_t m_WpShow = -1, m_WpX = 0, m_WpY = 0, m_WpWidth = 0, m_WpHeight = 0, m_WpActive = 0;
    int16_t m_ProgressTotal = -1, m_ProgressDone = 0;
    // 1 while the main window is not open to user work: file and work commands wait, autosave
    // skips.
    int16_t& g_MainBusy = Shell().BusyFlag;
};

// Creates the exchange objects and the ready event; 0 when ready, else the system's error code.
int32_t InitCommandFom();
// Closes the channel and its ready event.
int32_t TermCommandFom();
void SetModuleDisabled(int32_t nDisableModule);
int32_t GetModuleDisabled();
bool GetModuleDisabled(int32_t nCheckModule);

// Whether an arrival r may run while a is awaited.
bool IsAcceptable(int32_t awaited, int32_t received);
// The receiver's data event.
void m_ComRecive_OnDataArrived(uint32_t uDataType, const uint8_t* pData, uint32_t uDataSize);
// Sends one finished buffer to a peer: 0 sent (or the peer is absent), -1 an unknown peer, else
// the error of the connection or the send.
int32_t SendCommand(int32_t SendApp, int32_t cmdtype, const uint8_t* CmdBuff, int32_t cmdsize);
// Sends what the analyser built and clears it.
void SendBuiltCommand(int32_t target, int32_t cmdType, bool& sent);
// The channel's error report: logged, shown while the 3D window is in front, and the running
// request ends.
void ErrorProc(const QString& message);

int32_t BeginSequence(int32_t Sequence);
int32_t QuerySequence();
int32_t EndSequence();
bool RebuildMode();
void RebuildMode(bool on);

void BeginProgress(int16_t total);
void StepProgress(int16_t count);

// Ends the current request: applies a received placement, goes idle, unloads the form.
void SetIdle();
void RestoreWndPlace();
void ClearWndPlace();
// 1 shows and activates the 3D main window, anything else hides it.
void ActivateMain(int32_t mode);
// The main window's placement: show state, and the normal rectangle.
void GetWinPlace(int32_t& show, int32_t& x, int32_t& y, int32_t& width, int32_t& height);
void SetWinPlace(int32_t show, int32_t x, int32_t y, int32_t width, int32_t height);
bool GetActive();
// The board request of the menu: lets the user pick the board program, has the board pictures
// made and sends them on; false when the choice was cancelled or the pictures failed.
bool XQV3D();
bool CheckFlashMainForm();
// Whether that window is one of the program's loaded forms (the channel's processing form among
// them, while it is shown).
bool IsLoaded(const QWidget* targetForm);
bool CheckProcessingMode();
int32_t GetCommandType();
// Whether the processing form is shown.
bool IsFormLoaded();

// Runs one accepted command.
void CmdProcess(int32_t command, int32_t sender, int32_t param);
// The finished reply 1001 of the request being processed.
void FinishedProcess(int32_t sender, int32_t result);
void LoadTimer_Timer();
void TermTimer_Timer();
// Stops a pending end of the program; true when one was pending. Lets a test host survive 121 and 1000.
bool StopTermTimer();
void LoadMainDirect();

// Tells the peers that the 3D program quits.
void QuitCmd();
// Hands the session back to the menu program (command 100 with the window placement).
void ReturnMenu();
void ReturnMenuInvokeWiz();
void SetIdolInvokeWiz();
// Back to the floor-plan program with the changed parts of `part`.
void ExecVidivi(int32_t part);

// The exchange objects, for the channel's own routines.
relaybus::DataAnalyzer& Analyzer();
relaybus::NWizIDGenerate& IdGenerator();

// Buffer items: builders add to the analyser's outgoing buffer, readers take the next item
// when it is of their kind and otherwise leave it and their targets alone.
void MakeCommand(int32_t cmdtype, int32_t dwResult);
void MakeWndPlace(int32_t Show, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t Active);
void MakeVidivi(const void* pVidiviData, int32_t VidiviSize);
void MakeString(const QString& str);
void MakePartsrec(const void* pTRZData, int32_t TRZSize);
void MakeCommon(double value);
void MakeTexture(const QString& TexName);
void MakeTextureTable();
bool ReadWndPlace();
bool ReadString(QString& text);
bool ReadCommon(double& value);
bool ReadPartsRecord(QByteArray& data, int32_t& size);
bool ReadImageToFile(const QString& path);
bool ReadVidivi(int32_t part);
// Kind 13-17, or -1 for whichever comes; `view` is the print view the record is for.
bool ReadDimensionData(int32_t kind, int32_t view);
// The five dimension records in their fixed order of kinds 13 to 17.
void ReadAllDimensionData();

// The dimension records kept for plan and elevation printing, views 0-4.
int32_t GetDimensionDataSize(int32_t nPrintViewType);
bool GetDimensionData(int32_t nPrintViewType, int32_t& nInfoSize, QByteArray& pDataBlock);
bool ClearDimensionData(int32_t nPrintViewType);

// The main window's north, as the common value the buffers carry it in.
double GetDirectionPair();
// The comment of the last document opened or saved.
QString GetLastFileComment();

// Creates or replaces the file with the bytes, atomically; true only when all were written.
bool WriteBlockToFile(const QString& path, const void* data, int32_t size);
// The folder part of a path up to and including its last "\" (or "/"); empty without one.
QString CutDirectory(const QString& fullpath);

} // namespace tessaline::CommandForm
