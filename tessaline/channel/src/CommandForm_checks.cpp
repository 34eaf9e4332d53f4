#include "channel/CommandForm_checks.h"

#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"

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
    (void)nwid;
    (void)familyName;
    (void)textureNum;
    (void)textures;
    (void)places;
    return false;
}

bool IssueRoomInsideCheckCommand(float x, float y, float z) {
    (void)x;
    (void)y;
    (void)z;
    return false;
}

} // namespace tessaline::CommandForm
