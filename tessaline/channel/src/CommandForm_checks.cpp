/*
 * Sends checks and changed-part records to the floor-plan peer and hands the replies to whoever
 * waits on the channel object. Each request builds a numbered command, sends it and notes in the
 * channel state which command is running and which reply is awaited. The dispatcher later uses
 * that state, or the reply's own number, to end the request and raise the matching event. The
 * record sent with command 115 comes from a recursive walk over the model's parts. CheckRoomInside
 * turns one such exchange into a blocking call.
 */
#include "channel/CommandForm_checks.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "channel/PartsrecImports.h"
#include "channel/WaitForm.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>

#include <relaybus/relaybus.h>

#include <QDir>

namespace tessaline::CommandForm {

// The CommandForm:: qualifier in these forwarders is needed: the bare name would find the member
// itself and recurse without end.
int32_t ChannelObject::BeginSequence(int32_t sequence) { return CommandForm::BeginSequence(sequence); }
int32_t ChannelObject::QuerySequence() { return CommandForm::QuerySequence(); }
int32_t ChannelObject::EndSequence() { return CommandForm::EndSequence(); }
bool ChannelObject::IssuePartsrecChangePartsCommand(int32_t part) {
    return CommandForm::IssuePartsrecChangePartsCommand(part);
}
bool ChannelObject::IssueInteriorCheckCommand(int32_t nwid, const QString& familyName,
                                              int32_t textureNum, const QStringList& textures,
                                              const QStringList& places) {
    return CommandForm::IssueInteriorCheckCommand(nwid, familyName, textureNum, textures, places);
}
bool ChannelObject::IssueRoomInsideCheckCommand(float x, float y, float z) {
    return CommandForm::IssueRoomInsideCheckCommand(x, y, z);
}

// The reply handlers raise their events on this object, and CheckRoomInside passes the same one to
// its wait form, so both sides must go through here.
ChannelObject& Object() {
    return Made(Channel().WaitingWindowsChannel);
}

// Command 115 is answered by the general reply 1001, so FinishedProcess recognises it by m_CmdType
// alone; 115 there goes idle and raises PartsrecChangePartsFinished.
bool IssuePartsrecChangePartsCommand(int32_t part) {
    Channel().m_CmdSender = kPeerVidivi;
    Channel().m_WaitCommand = 2;
    Channel().m_CmdType = 115;
    return SendChangedParts(part);
}

bool IssueInteriorCheckCommand(int32_t nwid, const QString& familyName, int32_t textureNum,
                               const QStringList& textures, const QStringList& places) {
    relaybus::DataAnalyzer& an = Analyzer();
    an.ClearSendData();
    MakeCommand(129, 0);
    int32_t ok = 0;
    an.BeginInteriorCheck(nwid, familyName, textureNum, ok);
    bool all = ok == 1;
    if (all) {
        for (int32_t i = 0; i < textureNum; ++i) {
            int32_t added = 0;
            // QStringList::value gives an empty string past the end, so with textureNum 3 and two
            // textures the third entry is added with an empty name instead of reading out of
            // range.
            an.AddInteriorTexture(textures.value(i), places.value(i), added);
            if (added != 1) {
                all = false;
                break;
            }
        }
        // Once begun, the check is also ended after a refused texture; the command still goes out
        // only if each step returned 1.
        int32_t ended = 0;
        an.EndInteriorCheck(ended);
        all = all && ended == 1;
    }
    bool sent = false;
    if (all) {
        SendBuiltCommand(kPeerVidivi, 129, sent);
        if (sent) {
            // Recorded only after a successful send, so a failed one leaves the running request's
            // state as it was. Reply 130 leads to ProcInteriorCheckImage.
            Channel().m_CmdType = 129;
            Channel().m_WaitCommand = 130;
        }
    }
    an.ClearSendData();
    return sent;
}

bool IssueRoomInsideCheckCommand(float x, float y, float z) {
    relaybus::DataAnalyzer& an = Analyzer();
    an.ClearSendData();
    MakeCommand(131, 0);
    int32_t ok = 0;
    an.AddPoint(x, y, z, ok);
    bool sent = false;
    if (ok == 1) {
        SendBuiltCommand(kPeerVidivi, 131, sent);
        if (sent) {
            Channel().m_CmdType = 131;
            Channel().m_WaitCommand = 132;
        }
    }
    an.ClearSendData();
    return sent;
}

void ProcInteriorCheckImage() {
    relaybus::DataAnalyzer& an = Analyzer();
    int32_t size = 0, kind = 0, header = 0;
    an.GetItemHeader(size, kind, header);
    QString text;
    // The string is read only when the header was, and the kind test then decides the result; on
    // failure the event is still raised, with result 0, so the waiter hears of it.
    const bool read = header == 1 && ReadString(text);
    const int32_t result = read && kind == relaybus::kString ? 1 : 0;
    const QString image =
        QDir(Shell().TempWorkDir).filePath(QStringLiteral("~InteriorCheckImage.bmp"));
    ReadImageToFile(image);
    an.ReleaseData();
    Object().InteriorCheckFinished.Raise(result, image, text);
}

} // namespace tessaline::CommandForm

namespace tessaline::CommandForm {

namespace {
void WorkOf(int32_t part, int32_t& id, int32_t& flags) {
    // A nonzero return means failure, reported as id -1 with no flags, which callers treat like a
    // part without a work id.
    if (Kxi_GetWorkPartsID(part, &id, &flags) != 0) {
        id = -1;
        flags = 0;
    }
}
} // namespace

void RecordPlanChildren(int32_t part) {
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(part, i);
        int32_t id = 0, work = -1, flags = 0;
        WorkOf(child, work, flags);
        // Takes just the direct children that have no work id but do have an NWizID.
        if (child >= 0 && work == -1 && GetNWizID(child, id))
            TRZRecorder_AddPartsInfo(child);
    }
}

void RecordChangedParts(int32_t part, bool includePlaced) {
    // Only the outermost call can see -1, since the recursion passes on no negative index; the
    // record is therefore begun and ended once around the whole walk.
    const bool whole = part == -1;
    if (whole) {
        TRZRecorder_BeginRecord();
        part = Kxi_GetTopPartsIndex();
    }
    if (part >= 0) {
        int32_t work = -1, flags = 0;
        WorkOf(part, work, flags);
        if (part == 0 || CheckInterior(part) || CheckRoof(part))
            RecordPlanChildren(part);
        // The upper 16 bits must equal 5 exactly: flags 0x50003 match, 0x150000 do not, unless
        // kWorkPlaced is set.
        if (includePlaced &&
            ((uint32_t(flags) & 0xFFFF0000u) == 0x50000u || (flags & kWorkPlaced) != 0))
            TRZRecorder_AddPartsInfo(part);
        // The walk descends from the top part unconditionally, but below it stops at parts that
        // are placed or have no work id.
        if (whole || (work != -1 && (flags & kWorkPlaced) == 0)) {
            const int32_t n = Kxi_GetChildPartsNum(part);
            for (int32_t i = 0; i < n; ++i)
                if (const int32_t child = Kxi_GetChildPartsIndex(part, i); child >= 0)
                    RecordChangedParts(child, includePlaced);
        }
    }
    if (whole)
        TRZRecorder_EndRecord();
}

// Whatever part is passed, the record covers the walk from the top part and leaves out placed
// parts.
bool SendChangedParts(int32_t) {
    RecordChangedParts(-1, false);
    MakeCommand(115, 0);
    uint8_t* record = nullptr;
    const int32_t size = TRZRecorder_GetRecordData(record);
    if (size > 0 && record) {
        MakePartsrec(record, size);
    } else {
        const int32_t empty[2] = {8, 0}; // a record of no parts, so the floor plan still answers
        MakePartsrec(empty, sizeof empty);
    }
    if (record)
        TRZRecorder_ReleaseRecordData(record);
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 115, sent);
    return sent;
}

} // namespace tessaline::CommandForm

namespace tessaline::MainWindow {

int32_t CheckRoomInside(float x, float y, float z) {
    // Without the floor-plan program a send "succeeds" unsent; nothing would ever answer.
    if (CommandForm::GetModuleDisabled(CommandForm::kPeerVidivi) ||
        !CommandForm::IssueRoomInsideCheckCommand(x, y, z))
        return 0;
    // Zero stands for no room, and is also returned when nothing could be sent or the wait timed
    // out.
    int32_t room = 0;
    // A wait of its own: the shared instance may be up as the visible loading box.
    const int32_t waited = NewForm<WaitForm>()->WaitForRoomInsideCheckResult(
        room, MainWindowForm::InstanceIfLoaded(), CommandForm::Object(), 2000);
    return waited == WaitForm::kTimedOut ? 0 : room;
}

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::CommandForm::ChannelObject>::operator()(
    tessaline::CommandForm::ChannelObject* p) const {
    // The delete sits where ChannelObject is a complete type, so its destructor runs.
    delete p;
}
