// The check requests that windows put to the floor-plan program over the command channel, and
// the channel's four events that carry the answers. A window that waits (the interior-style
// diagnosis, the wait box) attaches to the events of the channel object it is given, while it
// waits, and detaches when it goes.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tessaline::CommandForm {

// One event of the channel: handlers attached with a token, raised in the order attached. A
// handler detached while the event is raised is not called any more.
template <class... Args> class ChannelEvent {
public:
    int Attach(std::function<void(Args...)> handler) {
        handlers_.emplace_back(++last_, std::move(handler));
        return last_;
    }
    void Detach(int token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == token) {
                handlers_.erase(it);
                return;
            }
    }
    void Raise(Args... args) {
        std::vector<int> tokens;
        for (const auto& h : handlers_)
            tokens.push_back(h.first);
        for (int t : tokens)
            for (const auto& h : handlers_)
                if (h.first == t) {
                    auto f = h.second; // the handler may detach itself
                    f(args...);
                    break;
                }
    }
    std::size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
    int last_ = 0;
};

// The channel as the waiting windows see it: its sequence, its check requests and its events.
// The program's object forwards to the channel's procedures below.
class ChannelObject {
public:
    virtual ~ChannelObject() = default;

    // Events, in order of declaration.
    ChannelEvent<int32_t> PartsrecChangePartsFinished;                      // result
    ChannelEvent<int32_t, QString, QString> InteriorCheckFinished;          // result, image, text
    ChannelEvent<int32_t> InsideRoomCheckFinished;                          // room id
    ChannelEvent<int32_t> FurnitureCheckFinished;                           // fittings kept

    virtual int32_t BeginSequence(int32_t sequence);
    virtual int32_t QuerySequence();
    virtual int32_t EndSequence();
    virtual bool IssuePartsrecChangePartsCommand(int32_t part);
    virtual bool IssueInteriorCheckCommand(int32_t nwid, const QString& familyName,
                                           int32_t textureNum, const QStringList& textures,
                                           const QStringList& places);
    virtual bool IssueRoomInsideCheckCommand(float x, float y, float z);
};

// Adds the parts the floor-plan program must hear of to the parts recorder, from `part` down
// (-1: the whole model, in one record): user parts with a floor-plan id directly under the top
// part, a room or a roof, and with `includePlaced` the placed parts too.
void RecordChangedParts(int32_t part, bool includePlaced);
void RecordPlanChildren(int32_t part);

// The program's channel object.
ChannelObject& Object();

// Sends the changed-parts record (command 115) and awaits its finished reply, which raises
// PartsrecChangePartsFinished; true when it went out.
bool IssuePartsrecChangePartsCommand(int32_t part);
// The interior style check of a room (command 129, answered by 130 and InteriorCheckFinished):
// true only when every texture went into the item and the command went out.
bool IssueInteriorCheckCommand(int32_t nwid, const QString& familyName, int32_t textureNum,
                               const QStringList& textures, const QStringList& places);
// The room that holds a point (command 131, answered by 132 and InsideRoomCheckFinished).
bool IssueRoomInsideCheckCommand(float x, float y, float z);
// The answer 130: its text, and its picture written to the work folder's
// "~InteriorCheckImage.bmp"; raises InteriorCheckFinished.
void ProcInteriorCheckImage();

} // namespace tessaline::CommandForm

namespace tessaline::MainWindow {
// The floor-plan room that holds the point, 0 for none: asked of the floor-plan program, which
// has 2000 ms to answer; no program or no answer is no room.
int32_t CheckRoomInside(float x, float y, float z);
} // namespace tessaline::MainWindow
