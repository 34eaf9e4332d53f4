// The exchange objects of the suite's command channel: a receiver with a data event, a sender, a
// buffer analyser that reads and builds command buffers, and the floor-plan object id generator.
// Buffers travel over the local message layer (msglayer) between the programs of one user.
//
// Every operation that can fail reports 1 in its last argument on success and 0 otherwise.
//
// Buffer layout (all integers 32-bit little-endian):
//
//   offset  field
//   0       magic "RLBS"
//   4       data type (0 = command buffer)
//   8       total size of the buffer in bytes, header included
//   12      command type
//   16      sender (peer number)
//   20      parameter
//   24      items, each: kind, payload size, payload bytes
//
// Item payloads by kind:
//   1  window placement: show, x, y, width, height, active (6 integers)
//   2  text: CP932 bytes, no NUL
//   3  floor-plan data, 4 and 18 scene script, 7 image: bytes
//   5  parts record: bytes whose first integer is their own length
//   6  common value: one 8-byte real
//   8  texture table: name (integer length + CP932), type, count, then count texts
//   9  tables: table count, then per table an id, a value count and the values (integers)
//   10 floor-plan id table: entry count, then per entry id, work id, work flags
//   13-17 dimension data: information size, then the data bytes
//
// A buffer is accepted by CheckData only when the whole of it holds together: the total size is
// the size handed over, every item lies inside it, fixed-size items have their size, texts are
// valid CP932 and counts agree with the bytes. Readers never run past the buffer.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace msglayer {
class Endpoint;
}

namespace relaybus {

// The largest buffer the objects take or hand out.
inline constexpr std::uint32_t kMaxBuffer = 64u * 1024u * 1024u;
// Message number of a buffer on the message layer.
inline constexpr std::uint32_t kRelayMessage = 0x52420001u;

enum ItemKind : std::int32_t {
    kWndPlace = 1,
    kString = 2,
    kVidivi = 3,
    kScript = 4,
    kPartsRecord = 5,
    kCommon = 6,
    kImage = 7,
    kTextureTable = 8,
    kTable = 9,
    kNWIDTable = 10,
    kInteriorCheck = 11, // floor-plan id, family name, then texture and place names
    kPoint = 12,         // three single-precision reals
    kDimensionFirst = 13,
    kDimensionLast = 17,
    kPartsScript = 18,
};

// The message-layer name of a channel endpoint of an application.
QString EndpointAddress(const QString& appName, const QString& endpointName);

// Appends one line to an exchange log; logging never fails the exchange.
class ExchangeLog {
public:
    int32_t Start(const QString& path, int32_t option);
    void End();
    void Line(const QString& text);

private:
    std::unique_ptr<QFile> file_;
};

class DataReceiver : public QObject {
public:
    using DataEvent = std::function<void(std::uint32_t uDataType, const std::uint8_t* pData,
                                         std::uint32_t uDataSize)>;

    DataReceiver();
    ~DataReceiver() override;

    // 0 when the endpoint listens; the data event then runs on this object's thread, from its
    // event loop, once per buffer, in the order the buffers came.
    int32_t Initialize(const QString& endpointName, const QString& appName);
    // Why the last Initialize() could not listen, in plain words; "" after one that could.
    const QString& ErrorString() const { return error_; }
    void Terminate();
    int32_t StartLog(const QString& path, int32_t option);
    void EndLog();
    void SetProperty(const QString& endpointName, int32_t value);

    DataEvent OnDataArrived;

private:
    void Deliver(QByteArray data);

    std::unique_ptr<msglayer::Endpoint> endpoint_;
    QString error_;
    ExchangeLog log_;
    int32_t property_ = 0;
};

class DataSender {
public:
    // 0 when a receiver listens under the endpoint; 2 when none does.
    int32_t Connect(const QString& appName, const QString& selfName, const QString& endpointName,
                    int32_t option);
    void CommandType(int32_t type) { commandType_ = type; }
    // 0 when the buffer was delivered, else 2 no receiver, 3 the receiver went away, 4 no answer
    // in time, 5 refused, 87 a bad argument.
    int32_t Send(const void* pBuffer, std::uint32_t size);
    int32_t Result() const { return result_; }
    void RetryCount(int32_t count) { retries_ = count < 0 ? 0 : count; }
    int32_t StartLog(const QString& path, int32_t option);
    void EndLog();
    // How often any sender of this process has called Connect: a caller that should keep its
    // connection between sends can be checked for it.
    static int32_t ConnectCalls();

private:
    QString address_;
    int32_t commandType_ = 0;
    int32_t result_ = 0;
    int32_t retries_ = 0;
    ExchangeLog log_;
};

struct NWIDEntry {
    int32_t id = 0, workId = 0, workFlags = 0;
};

class DataAnalyzer {
public:
    // Reading.
    void SetData(const void* pData, std::uint32_t size);
    void CheckData(int32_t& reserved, int32_t& dataType, int32_t& result);
    void GetCommand(int32_t& cmdType, int32_t& sender, int32_t& param, int32_t& result);
    // The next item, not consumed.
    void GetItemHeader(int32_t& size, int32_t& kind, int32_t& result);
    void GetWndPlace(int32_t& show, int32_t& x, int32_t& y, int32_t& width, int32_t& height,
                     int32_t& active, int32_t& result);
    void GetString(QString& text, int32_t& result);
    void GetVidivi(int32_t& size, QByteArray& data, int32_t& result);
    // Kind 4 or 18 (given back in kind).
    void GetScript(int32_t& kind, QByteArray& data, int32_t& result);
    void GetPartsRecord(int32_t& size, QByteArray& data, int32_t& result);
    void GetCommon(double& value, int32_t& result);
    void GetImage(int32_t& size, QByteArray& data, int32_t& result);
    // A tables item: the count consumes it; headers and values then follow in order.
    void GetTableCount(int32_t& count, int32_t& result);
    void GetTableHeader(int32_t& id, int32_t& count, int32_t& result);
    void GetTableValue(int32_t& value, int32_t& result);
    // `kind` -1 takes any dimension item; pDest takes `destSize` bytes at most.
    void GetDimensionItem(int32_t kind, int32_t& infoSize, std::uint8_t* pDest, int32_t destSize,
                          int32_t& result);
    void GetTextureTable(QString& name, int32_t& type, std::vector<QString>& textures,
                         int32_t& result);
    void GetNWIDTable(std::vector<NWIDEntry>& entries, int32_t& result);
    // An interior check item: the room's floor-plan id, the family name, and per textured face
    // list its texture and its place (the shape's name).
    void GetInteriorCheck(int32_t& nwid, QString& familyName, std::vector<QString>& textures,
                          std::vector<QString>& places, int32_t& result);
    void GetPoint(float& x, float& y, float& z, int32_t& result);
    void ReleaseData();

    // Writing.
    void SetCommand(int32_t cmdType, int32_t sender, int32_t param);
    void AddWndPlace(int32_t show, int32_t x, int32_t y, int32_t width, int32_t height,
                     int32_t active, int32_t& result);
    // Fails for text CP932 cannot hold exactly.
    void AddString(const QString& text, int32_t& result);
    void AddVidivi(int32_t size, const void* pData, int32_t& result);
    void AddScript(int32_t kind, int32_t size, const void* pData, int32_t& result);
    void AddPartsRecord(int32_t size, const void* pData, int32_t& result);
    // The 8-byte real as its two 32-bit halves, low half first.
    void AddCommon(std::uint32_t low, std::uint32_t high, int32_t& result);
    void AddImage(int32_t size, const void* pData, int32_t& result);
    void BeginTextureTable(const QString& name, int32_t type, int32_t count, int32_t& result);
    void AddTexture(const QString& name, int32_t& result);
    void EndTextureTable(int32_t& result);
    void AddTables(const std::vector<std::pair<int32_t, std::vector<int32_t>>>& tables,
                   int32_t& result);
    void AddNWIDEntry(int32_t id, int32_t workId, int32_t workFlags, int32_t& result);
    void EndNWIDTable(int32_t& result);
    // An interior check item: begun with its count, one texture and place per call, ended.
    void BeginInteriorCheck(int32_t nwid, const QString& familyName, int32_t textureCount,
                            int32_t& result);
    void AddInteriorTexture(const QString& texture, const QString& place, int32_t& result);
    void EndInteriorCheck(int32_t& result);
    void AddPoint(float x, float y, float z, int32_t& result);
    void AddDimensionItem(int32_t kind, int32_t infoSize, int32_t size, const void* pData,
                          int32_t& result);
    // The built buffer; valid until the next write or ClearSendData. Fails when none was begun.
    void GetSendData(const std::uint8_t*& pBuffer, int32_t& size, int32_t& result);
    void ClearSendData();

private:
    struct Item {
        int32_t kind = 0;
        std::uint32_t offset = 0; // of the payload
        std::uint32_t size = 0;
    };
    bool Next(int32_t kind, Item& item) const;
    bool TakeBytes(int32_t kind, QByteArray& data);
    bool AddItem(int32_t kind, const QByteArray& payload);
    bool Writing() const { return !out_.isEmpty(); }

    QByteArray in_;
    bool checked_ = false;
    std::uint32_t pos_ = 0;
    // The tables item being read: where its next integer is, and what is left of it.
    std::uint32_t tablePos_ = 0, tableEnd_ = 0;
    int32_t tablesLeft_ = 0, valuesLeft_ = 0;

    QByteArray out_;
    QByteArray texture_;                   // texture table under construction
    int32_t textureCount_ = -1, texturesAdded_ = 0;
    std::vector<NWIDEntry> nwid_;
    bool nwidOpen_ = false;
    QByteArray interior_; // interior check item under construction
    int32_t interiorCount_ = -1, interiorAdded_ = 0;
};

class NWizIDGenerate {
public:
    // result 0 when the id was already known, 1 when it is now taken.
    void RegisterID(int32_t id, int32_t& result);
    // The id of a floor-plan work part (bit 28 of the work id) while it is free, else 0.
    void GenerateWorkID(int32_t workId, int32_t workFlags, int32_t& id);
    // A positive id not yet known, now taken.
    void GenerateID(int32_t& id);
    void ClearAll();

private:
    std::set<int32_t> known_;
    int32_t next_ = 1;
};

// True for bytes that are valid CP932 text without NUL.
bool IsCp932Text(const QByteArray& bytes);

} // namespace relaybus
