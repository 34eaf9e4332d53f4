#include "channel/CommandForm_checks.h"

#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "shell/qw_main/settings.h"

#include <relaybus/relaybus.h>

#include <QDir>

namespace tessaline::CommandForm {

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

ChannelObject& Object() {
    static ChannelObject channel;
    return channel;
}

bool IssuePartsrecChangePartsCommand(int32_t part) {
    m_CmdSender = kPeerVidivi;
    m_WaitCommand = 2;
    m_CmdType = 115;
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
            an.AddInteriorTexture(textures.value(i), places.value(i), added);
            if (added != 1) {
                all = false;
                break;
            }
        }
        int32_t ended = 0;
        an.EndInteriorCheck(ended);
        all = all && ended == 1;
    }
    bool sent = false;
    if (all) {
        SendBuiltCommand(kPeerVidivi, 129, sent);
        if (sent) {
            m_CmdType = 129;
            m_WaitCommand = 130;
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
            m_CmdType = 131;
            m_WaitCommand = 132;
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
    const bool read = header == 1 && ReadString(text);
    const int32_t result = read && kind == relaybus::kString ? 1 : 0;
    const QString image =
        QDir(QW_MAIN::TempWorkDir).filePath(QStringLiteral("~InteriorCheckImage.bmp"));
    ReadImageToFile(image);
    an.ReleaseData();
    Object().InteriorCheckFinished.Raise(result, image, text);
}

} // namespace tessaline::CommandForm
