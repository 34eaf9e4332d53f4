/*
 * Packs typed items into one flat byte buffer, carries that buffer between named endpoints through
 * msglayer, and unpacks it again. A DataAnalyzer builds a message from SetCommand, through the Add
 * calls, to GetSendData. A DataSender posts the bytes after Connect, and a DataReceiver hands them
 * to OnDataArrived from its event loop. The reading side runs SetData, then CheckData, which
 * validates the whole buffer once, and then the getters, which take items in the order they were
 * written. An id generator that shares no state with the rest closes the code.
 */
#include "relaybus/relaybus.h"

#include <atomic>
#include <msglayer/msglayer.h>
#include <tlos/acp.h>

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <cstring>

namespace relaybus {

namespace {

constexpr char kMagic[4] = {'R', 'L', 'B', 'S'};
// Six 4-byte fields: the magic at 0, the data type at 4, the total size at 8, then command, sender
// and param at 12, 16 and 20. Items follow directly, each a 4-byte kind, a 4-byte size and the
// payload.
constexpr std::uint32_t kHeaderSize = 24;

// Reads four little-endian bytes, whatever the byte order of the host: 2C 01 00 00 gives 300.
// There is no bounds check here, so the caller must know that at + 4 lies within the buffer.
int32_t ReadInt(const QByteArray& b, std::uint32_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[static_cast<qsizetype>(at) + i]);
    return static_cast<int32_t>(v);
}

void AppendInt(QByteArray& b, int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Overwrites four bytes already in the buffer, for sizes and counts known only after the rest has
// been written.
void PutInt(QByteArray& b, std::uint32_t at, int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        b[static_cast<qsizetype>(at) + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A zero byte is refused because IsCp932Text refuses it on the reading side, where one bad text
// makes CheckData reject the entire message. The output is left alone on failure.
bool EncodeText(const QString& text, QByteArray& out) {
    std::string bytes;
    if (!acp::TryEncode(text.toStdString(), bytes) || bytes.find('\0') != std::string::npos)
        return false;
    out = QByteArray::fromStdString(bytes);
    return true;
}

QString DecodeText(const QByteArray& bytes) {
    return QString::fromStdString(acp::Decode(bytes.toStdString()));
}

// A length-prefixed text inside a payload; false when it does not fit or is not CP932.
bool ReadPrefixedText(const QByteArray& b, std::uint32_t& at, std::uint32_t end, QByteArray* text) {
    // Bounds are tested as end - at, which cannot wrap while at <= end. Testing at + n against end
    // could wrap for a large n. Each caller starts with at <= end, and the function keeps it so.
    if (end - at < 4)
        return false;
    const int32_t n = ReadInt(b, at);
    at += 4;
    if (n < 0 || static_cast<std::uint32_t>(n) > end - at)
        return false;
    const QByteArray t = b.mid(at, n);
    at += static_cast<std::uint32_t>(n);
    if (!IsCp932Text(t))
        return false;
    if (text)
        *text = t;
    return true;
}

// Layout: prefixed name, 4-byte type, 4-byte count, then that many prefixed names. Landing exactly
// on end is required, so trailing bytes make the item invalid.
bool ValidTextureTable(const QByteArray& b, std::uint32_t at, std::uint32_t end) {
    if (!ReadPrefixedText(b, at, end, nullptr) || end - at < 8)
        return false;
    const int32_t count = ReadInt(b, at + 4);
    at += 8;
    if (count < 0)
        return false;
    // An absurdly large count does not cause a long loop, since each entry needs at least its
    // 4-byte prefix and the first one that does not fit ends the check.
    for (int32_t i = 0; i < count; ++i)
        if (!ReadPrefixedText(b, at, end, nullptr))
            return false;
    return at == end;
}

// Layout: table count, then for each table an id, a value count and the values. One table with two
// values takes 4 + 8 + 8 = 20 bytes.
bool ValidTables(const QByteArray& b, std::uint32_t at, std::uint32_t end) {
    if (end - at < 4)
        return false;
    const int32_t tables = ReadInt(b, at);
    at += 4;
    if (tables < 0)
        return false;
    for (int32_t t = 0; t < tables; ++t) {
        if (end - at < 8)
            return false;
        const int32_t n = ReadInt(b, at + 4);
        at += 8;
        // The product is formed in 64 bits because n = 0x40000000 times 4 would wrap to 0 in 32
        // bits and pass as an empty table.
        if (n < 0 || static_cast<std::uint64_t>(n) * 4 > end - at)
            return false;
        at += static_cast<std::uint32_t>(n) * 4;
    }
    return at == end;
}

// Layout: id, prefixed family name, count, then two prefixed texts per entry. GetInteriorCheck
// walks the same steps without checking again, so the two must change together.
bool ValidInteriorCheck(const QByteArray& b, std::uint32_t at, std::uint32_t end) {
    if (end - at < 4)
        return false;
    at += 4; // the floor-plan id
    if (!ReadPrefixedText(b, at, end, nullptr) || end - at < 4)
        return false;
    const int32_t count = ReadInt(b, at);
    at += 4;
    if (count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!ReadPrefixedText(b, at, end, nullptr) || !ReadPrefixedText(b, at, end, nullptr))
            return false;
    return at == end;
}

// Moves the bit pattern through memcpy, as a pointer cast would break the aliasing rules.
// AppendFloat is the exact inverse, so values survive the round trip bit for bit.
float ReadFloat(const QByteArray& b, std::uint32_t at) {
    const auto v = static_cast<std::uint32_t>(ReadInt(b, at));
    float f = 0;
    std::memcpy(&f, &v, 4);
    return f;
}

void AppendFloat(QByteArray& b, float f) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    AppendInt(b, static_cast<int32_t>(v));
}

void AppendText(QByteArray& b, const QByteArray& text) {
    AppendInt(b, static_cast<int32_t>(text.size()));
    b.append(text);
}

// Decides whether a payload has the shape its getter relies on. The getters read offsets and
// counts without further checks, so a new kind needs a case here, and loosening a case can send
// its getter out of bounds. Unknown kinds are rejected.
bool ValidPayload(int32_t kind, const QByteArray& b, std::uint32_t at, std::uint32_t size) {
    const std::uint32_t end = at + size;
    switch (kind) {
    case kWndPlace:
        return size == 24;
    case kString:
        return IsCp932Text(b.mid(at, size));
    case kVidivi:
    case kScript:
    case kPartsScript:
    case kImage:
        return true;
    case kPartsRecord:
        // The record begins with its own length, which must equal the item size: a 12-byte record
        // starts with the value 12.
        return size >= 4 && static_cast<std::uint32_t>(ReadInt(b, at)) == size;
    case kCommon:
        return size == 8;
    case kTextureTable:
        return ValidTextureTable(b, at, end);
    case kTable:
        return ValidTables(b, at, end);
    case kInteriorCheck:
        return ValidInteriorCheck(b, at, end);
    case kPoint:
        return size == 12;
    case kNWIDTable: {
        if (size < 4)
            return false;
        const int32_t n = ReadInt(b, at);
        // A 4-byte count followed by 12 bytes per entry, so two entries need a size of 28. The
        // 64-bit product keeps a huge count from wrapping to a matching size.
        return n >= 0 && static_cast<std::uint64_t>(n) * 12 == size - 4;
    }
    default:
        if (kind >= kDimensionFirst && kind <= kDimensionLast)
            return size >= 4 && ReadInt(b, at) >= 0;
        return false;
    }
}

// Size the reader sees for an item: the data of a dimension item, without its information size.
int32_t VisibleSize(int32_t kind, std::uint32_t size) {
    if (kind >= kDimensionFirst && kind <= kDimensionLast)
        return static_cast<int32_t>(size - 4);
    return static_cast<int32_t>(size);
}

// Turns the transport status into the numeric result of DataSender::Send. 1 is left for a status
// outside the listed ones.
int32_t SendError(msglayer::Status s) {
    switch (s) {
    case msglayer::Status::Ok:
        return 0;
    case msglayer::Status::NoEndpoint:
        return 2;
    case msglayer::Status::PeerGone:
        return 3;
    case msglayer::Status::Timeout:
        return 4;
    case msglayer::Status::Refused:
        return 5;
    }
    return 1;
}

} // namespace

// Receiver and sender both build their address here, so they meet only if application name and
// endpoint name match on both sides.
QString EndpointAddress(const QString& appName, const QString& endpointName) {
    return QStringLiteral("relaybus/") + appName + u'/' + endpointName;
}

// Checks the byte shape first, then the assignment of each pair. 83 41 is one valid two-byte
// character, while a lone 83 at the end fails because its second byte is missing.
bool IsCp932Text(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint8_t c = p[i];
        if (c == 0)
            return false;
        // ASCII and the half-width katakana range A1 to DF stand alone as single bytes; what
        // remains must be the lead byte of a pair.
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF))
            continue;
        if (!acp::IsLeadByte(c) || i + 1 >= n)
            return false;
        // The index moves on to the second byte, so that a trail byte such as 41 is not examined
        // again as a character of its own.
        const std::uint8_t t = p[++i];
        if (t < 0x40 || t == 0x7F || t > 0xFC)
            return false;
    }
    // Pairs of valid shape that the code page leaves unassigned decode to the replacement mark.
    return acp::Decode(bytes.toStdString()).find("\xEF\xBF\xBD") == std::string::npos;
}

// ---- log ----

int32_t ExchangeLog::Start(const QString& path, int32_t) {
    // The new file is opened before the old one is let go, so a failed start returns 1 and leaves
    // a running log as it was. Append mode keeps earlier lines.
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::Append | QIODevice::Text))
        return 1;
    file_ = std::move(f);
    return 0;
}

void ExchangeLog::End() { file_.reset(); }

void ExchangeLog::Line(const QString& text) {
    if (!file_)
        return;
    file_->write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + u' ' + text + u'\n')
                     .toUtf8());
    // Flushing after each line hands it to the system at once, so it is not held in the buffer of
    // the QFile if the process ends abruptly.
    file_->flush();
}

// ---- receiver ----

DataReceiver::DataReceiver() = default;

DataReceiver::~DataReceiver() { Terminate(); }

// Closes the former endpoint first, so after a failure (1) the receiver listens on nothing and
// error_ holds the reason. On success it returns 0.
int32_t DataReceiver::Initialize(const QString& endpointName, const QString& appName) {
    Terminate();
    auto ep = std::make_unique<msglayer::Endpoint>(EndpointAddress(appName, endpointName));
    // The handler and the queued call may run after the receiver is gone. The QPointer turns null
    // then, and both test it before use.
    QPointer<DataReceiver> self(this);
    ep->SetHandler([self](const msglayer::Message& m) {
        // A reply of 0 tells the sender that the message was not taken. The transport still counts
        // as successful in that case, so the sender must look at the result as well as the error
        // code.
        if (!self || m.msg != kRelayMessage || m.payload.size() > static_cast<qsizetype>(kMaxBuffer))
            return msglayer::Reply{0, {}};
        // The event runs from the event loop, never inside the sender's call, so a handler that
        // sends back to the same peer cannot nest inside that peer's send.
        QMetaObject::invokeMethod(
            self.data(), [self, data = m.payload] { if (self) self->Deliver(data); },
            Qt::QueuedConnection);
        // 1 means the data was queued, not that OnDataArrived has run or succeeded.
        return msglayer::Reply{1, {}};
    });
    if (!ep->Listen()) {
        error_ = ep->ErrorString();
        return 1;
    }
    error_.clear();
    endpoint_ = std::move(ep);
    log_.Line(QStringLiteral("listen ") + endpointName);
    return 0;
}

// Owns its copy of the bytes for the length of the call. The pointer given to OnDataArrived dies
// with it, so a handler that needs the data later must copy it.
void DataReceiver::Deliver(QByteArray data) {
    std::uint32_t type = 0;
    // The type lies at offset 4, so shorter data is reported with type 0. Nothing else is
    // validated here; that is left to CheckData.
    if (data.size() >= 8)
        type = static_cast<std::uint32_t>(ReadInt(data, 4));
    log_.Line(QStringLiteral("receive type %1 size %2").arg(type).arg(data.size()));
    if (OnDataArrived)
        OnDataArrived(type, reinterpret_cast<const std::uint8_t*>(data.constData()),
                      static_cast<std::uint32_t>(data.size()));
}

void DataReceiver::Terminate() {
    if (endpoint_) {
        endpoint_->Close();
        endpoint_.reset();
    }
}

int32_t DataReceiver::StartLog(const QString& path, int32_t option) {
    return log_.Start(path, option);
}
void DataReceiver::EndLog() { log_.End(); }
void DataReceiver::SetProperty(const QString&, int32_t value) { property_ = value; }

// ---- sender ----

namespace {
// One counter for all senders in the process, atomic so that senders on different threads can
// raise it together.
std::atomic<int32_t> g_connectCalls{0};
}

int32_t DataSender::ConnectCalls() {
    return g_connectCalls.load();
}

// Looks for the endpoint and remembers its address; no link is kept open, so the peer may be gone
// by the time of Send. A failure returns 2 and leaves an earlier address in place.
int32_t DataSender::Connect(const QString& appName, const QString&, const QString& endpointName,
                            int32_t) {
    ++g_connectCalls;
    const QString address = EndpointAddress(appName, endpointName);
    for (int32_t attempt = 0;; ++attempt) {
        if (msglayer::EndpointExists(address)) {
            address_ = address;
            log_.Line(QStringLiteral("connect ") + endpointName);
            return 0;
        }
        // The first try is not a retry: with retries_ at 3 there are four lookups and three
        // pauses, which block the calling thread for about 150 ms.
        if (attempt >= retries_)
            break;
        QThread::msleep(50);
    }
    log_.Line(QStringLiteral("connect failed ") + endpointName);
    return 2;
}

// Returns 0 once the transport delivered the message, 87 for a null, empty or oversized buffer, 2
// without a successful Connect, and otherwise the code from SendError. The answer of the receiver
// is kept apart in result_, which is reset first so that no old answer survives a failure.
int32_t DataSender::Send(const void* pBuffer, std::uint32_t size) {
    result_ = 0;
    if (!pBuffer || size == 0 || size > kMaxBuffer)
        return 87;
    if (address_.isEmpty())
        return 2;
    msglayer::Message m;
    m.msg = kRelayMessage;
    m.wParam = commandType_;
    m.payload = QByteArray(static_cast<const char*>(pBuffer), static_cast<qsizetype>(size));
    int32_t err = 1;
    for (int32_t attempt = 0;; ++attempt) {
        msglayer::Reply reply;
        const msglayer::Status s = msglayer::Send(address_, m, &reply);
        err = SendError(s);
        if (s == msglayer::Status::Ok) {
            result_ = reply.result;
            break;
        }
        // A refusal ends the loop at once, while the other failures are tried again with the same
        // message until the retries are used up.
        if (s == msglayer::Status::Refused || attempt >= retries_)
            break;
        QThread::msleep(50);
    }
    log_.Line(QStringLiteral("send command %1 size %2 err %3 result %4")
                  .arg(commandType_).arg(size).arg(err).arg(result_));
    return err;
}

int32_t DataSender::StartLog(const QString& path, int32_t option) {
    return log_.Start(path, option);
}
void DataSender::EndLog() { log_.End(); }

// ---- analyser: reading ----

void DataAnalyzer::SetData(const void* pData, std::uint32_t size) {
    ReleaseData();
    if (pData && size <= kMaxBuffer)
        in_ = QByteArray(static_cast<const char*>(pData), static_cast<qsizetype>(size));
}

// Walks all items once and opens the buffer for reading only if each of them is valid. A further
// successful call puts the reading position back on the first item.
void DataAnalyzer::CheckData(int32_t& reserved, int32_t& dataType, int32_t& result) {
    reserved = 0;
    result = 0;
    checked_ = false;
    const auto size = static_cast<std::uint32_t>(in_.size());
    if (size < kHeaderSize || std::memcmp(in_.constData(), kMagic, 4) != 0)
        return;
    // The type is set before the size test, so a message with a good magic but a wrong length
    // still reports it. With a short or foreign header dataType keeps its old value.
    dataType = ReadInt(in_, 4);
    if (static_cast<std::uint32_t>(ReadInt(in_, 8)) != size)
        return;
    std::uint32_t at = kHeaderSize;
    // A message of exactly 24 bytes skips this loop and is valid: it carries a command and no
    // items.
    while (at < size) {
        if (size - at < 8)
            return;
        const int32_t kind = ReadInt(in_, at);
        const int32_t n = ReadInt(in_, at + 4);
        at += 8;
        // Compared with the bytes that remain rather than through at + n, which could wrap. A
        // payload may end exactly at the end of the buffer.
        if (n < 0 || static_cast<std::uint32_t>(n) > size - at)
            return;
        if (!ValidPayload(kind, in_, at, static_cast<std::uint32_t>(n)))
            return;
        at += static_cast<std::uint32_t>(n);
    }
    checked_ = true;
    pos_ = kHeaderSize;
    result = 1;
}

// Reads from the fixed header and leaves the item position alone, so it can be called at any point
// after CheckData.
void DataAnalyzer::GetCommand(int32_t& cmdType, int32_t& sender, int32_t& param, int32_t& result) {
    result = 0;
    if (!checked_)
        return;
    cmdType = ReadInt(in_, 12);
    sender = ReadInt(in_, 16);
    param = ReadInt(in_, 20);
    result = 1;
}

// Looks at the next item without consuming it; -1 accepts whatever kind is there. Getters advance
// pos_ themselves once they succeed, so asking for the wrong kind fails and leaves the item for
// the right getter.
bool DataAnalyzer::Next(int32_t kind, Item& item) const {
    if (!checked_ || pos_ >= static_cast<std::uint32_t>(in_.size()))
        return false;
    item.kind = ReadInt(in_, pos_);
    item.size = static_cast<std::uint32_t>(ReadInt(in_, pos_ + 4));
    item.offset = pos_ + 8;
    return kind == -1 || item.kind == kind;
}

// A peek that lets the caller choose the getter and allocate room. For a dimension item the size
// leaves out the 4-byte information size, so a payload of 20 reports 16, the room GetDimensionItem
// needs.
void DataAnalyzer::GetItemHeader(int32_t& size, int32_t& kind, int32_t& result) {
    Item item;
    result = Next(-1, item) ? 1 : 0;
    if (result) {
        size = VisibleSize(item.kind, item.size);
        kind = item.kind;
    }
}

bool DataAnalyzer::TakeBytes(int32_t kind, QByteArray& data) {
    Item item;
    if (!Next(kind, item))
        return false;
    data = in_.mid(item.offset, item.size);
    pos_ = item.offset + item.size;
    return true;
}

void DataAnalyzer::GetWndPlace(int32_t& show, int32_t& x, int32_t& y, int32_t& width,
                               int32_t& height, int32_t& active, int32_t& result) {
    Item item;
    result = 0;
    if (!Next(kWndPlace, item))
        return;
    const std::uint32_t a = item.offset;
    show = ReadInt(in_, a);
    x = ReadInt(in_, a + 4);
    y = ReadInt(in_, a + 8);
    width = ReadInt(in_, a + 12);
    height = ReadInt(in_, a + 16);
    active = ReadInt(in_, a + 20);
    pos_ = item.offset + item.size;
    result = 1;
}

void DataAnalyzer::GetString(QString& text, int32_t& result) {
    QByteArray bytes;
    result = TakeBytes(kString, bytes) ? 1 : 0;
    if (result)
        text = DecodeText(bytes);
}

void DataAnalyzer::GetVidivi(int32_t& size, QByteArray& data, int32_t& result) {
    result = TakeBytes(kVidivi, data) ? 1 : 0;
    if (result)
        size = static_cast<int32_t>(data.size());
}

void DataAnalyzer::GetScript(int32_t& kind, QByteArray& data, int32_t& result) {
    Item item;
    result = 0;
    if (!Next(-1, item) || (item.kind != kScript && item.kind != kPartsScript))
        return;
    kind = item.kind;
    // Cannot miss, as Next has just seen this kind. kind tells the caller which of the two script
    // kinds was taken.
    result = TakeBytes(item.kind, data) ? 1 : 0;
}

void DataAnalyzer::GetPartsRecord(int32_t& size, QByteArray& data, int32_t& result) {
    result = TakeBytes(kPartsRecord, data) ? 1 : 0;
    if (result)
        size = static_cast<int32_t>(data.size());
}

void DataAnalyzer::GetCommon(double& value, int32_t& result) {
    QByteArray bytes;
    result = TakeBytes(kCommon, bytes) ? 1 : 0;
    if (result) {
        // The low half goes through uint32 before it is widened; a direct cast from int32 would
        // spread the sign bit over the high half. For 1.0 the halves are low 0 and high
        // 0x3FF00000.
        const std::uint64_t bits = static_cast<std::uint32_t>(ReadInt(bytes, 0)) |
                                   (std::uint64_t(static_cast<std::uint32_t>(ReadInt(bytes, 4))) << 32);
        std::memcpy(&value, &bits, sizeof value);
    }
}

void DataAnalyzer::GetImage(int32_t& size, QByteArray& data, int32_t& result) {
    result = TakeBytes(kImage, data) ? 1 : 0;
    if (result)
        size = static_cast<int32_t>(data.size());
}

// Opens a table item for GetTableHeader and GetTableValue, which then follow a position of their
// own.
void DataAnalyzer::GetTableCount(int32_t& count, int32_t& result) {
    Item item;
    result = 0;
    if (!Next(kTable, item))
        return;
    tablesLeft_ = ReadInt(in_, item.offset);
    valuesLeft_ = 0;
    tablePos_ = item.offset + 4;
    tableEnd_ = item.offset + item.size;
    // The main position passes the whole item at once, so the other getters can go on with the
    // next item even when tables are left unread.
    pos_ = tableEnd_;
    count = tablesLeft_;
    result = 1;
}

void DataAnalyzer::GetTableHeader(int32_t& id, int32_t& count, int32_t& result) {
    result = 0;
    if (!checked_ || tablesLeft_ <= 0 || tableEnd_ - tablePos_ < 8)
        return;
    // Values not read of the table before are skipped.
    tablePos_ += static_cast<std::uint32_t>(valuesLeft_) * 4;
    valuesLeft_ = 0;
    if (tableEnd_ - tablePos_ < 8)
        return;
    id = ReadInt(in_, tablePos_);
    valuesLeft_ = ReadInt(in_, tablePos_ + 4);
    count = valuesLeft_;
    tablePos_ += 8;
    --tablesLeft_;
    result = 1;
}

// Fails after the last value of the current table instead of running into the header of the next
// one, so a caller can loop until result is 0.
void DataAnalyzer::GetTableValue(int32_t& value, int32_t& result) {
    result = 0;
    if (!checked_ || valuesLeft_ <= 0 || tableEnd_ - tablePos_ < 4)
        return;
    value = ReadInt(in_, tablePos_);
    tablePos_ += 4;
    --valuesLeft_;
    result = 1;
}

// Copies the data into the buffer of the caller and hands back the information size that precedes
// it. A kind of -1 takes whichever dimension item comes next.
void DataAnalyzer::GetDimensionItem(int32_t kind, int32_t& infoSize, std::uint8_t* pDest,
                                    int32_t destSize, int32_t& result) {
    Item item;
    result = 0;
    if (!Next(-1, item) || item.kind < kDimensionFirst || item.kind > kDimensionLast ||
        (kind != -1 && kind != item.kind))
        return;
    const std::uint32_t data = item.size - 4;
    // A missing or too small buffer fails before anything is consumed, so the caller can try again
    // with a larger one. With no data a null pDest is fine.
    if (data > 0 && (!pDest || destSize < 0 || static_cast<std::uint32_t>(destSize) < data))
        return;
    infoSize = ReadInt(in_, item.offset);
    if (data > 0)
        std::memcpy(pDest, in_.constData() + item.offset + 4, data);
    pos_ = item.offset + item.size;
    result = 1;
}

// The results of ReadPrefixedText are not tested because ValidTextureTable has already walked
// these bytes in CheckData. The outputs stay untouched when the next item is of another kind.
void DataAnalyzer::GetTextureTable(QString& name, int32_t& type, std::vector<QString>& textures,
                                   int32_t& result) {
    Item item;
    result = 0;
    if (!Next(kTextureTable, item))
        return;
    std::uint32_t at = item.offset;
    const std::uint32_t end = item.offset + item.size;
    QByteArray text;
    ReadPrefixedText(in_, at, end, &text);
    name = DecodeText(text);
    type = ReadInt(in_, at);
    const int32_t count = ReadInt(in_, at + 4);
    at += 8;
    textures.clear();
    for (int32_t i = 0; i < count; ++i) {
        ReadPrefixedText(in_, at, end, &text);
        textures.push_back(DecodeText(text));
    }
    pos_ = end;
    result = 1;
}

void DataAnalyzer::GetNWIDTable(std::vector<NWIDEntry>& entries, int32_t& result) {
    Item item;
    result = 0;
    if (!Next(kNWIDTable, item))
        return;
    const int32_t n = ReadInt(in_, item.offset);
    entries.clear();
    for (int32_t i = 0; i < n; ++i) {
        // Entries start after the 4-byte count, 12 bytes apart: entry 2 lies at offset 4 + 24 = 28
        // of the payload.
        const std::uint32_t a = item.offset + 4 + static_cast<std::uint32_t>(i) * 12;
        entries.push_back({ReadInt(in_, a), ReadInt(in_, a + 4), ReadInt(in_, a + 8)});
    }
    pos_ = item.offset + item.size;
    result = 1;
}

void DataAnalyzer::GetInteriorCheck(int32_t& nwid, QString& familyName,
                                    std::vector<QString>& textures, std::vector<QString>& places,
                                    int32_t& result) {
    Item item;
    result = 0;
    if (!Next(kInteriorCheck, item))
        return;
    // The payload was checked when the buffer was taken.
    std::uint32_t at = item.offset;
    const std::uint32_t end = item.offset + item.size;
    QByteArray text;
    nwid = ReadInt(in_, at);
    at += 4;
    ReadPrefixedText(in_, at, end, &text);
    familyName = DecodeText(text);
    const int32_t count = ReadInt(in_, at);
    at += 4;
    textures.clear();
    places.clear();
    for (int32_t i = 0; i < count; ++i) {
        ReadPrefixedText(in_, at, end, &text);
        textures.push_back(DecodeText(text));
        ReadPrefixedText(in_, at, end, &text);
        places.push_back(DecodeText(text));
    }
    pos_ = end;
    result = 1;
}

void DataAnalyzer::GetPoint(float& x, float& y, float& z, int32_t& result) {
    Item item;
    result = 0;
    if (!Next(kPoint, item))
        return;
    x = ReadFloat(in_, item.offset);
    y = ReadFloat(in_, item.offset + 4);
    z = ReadFloat(in_, item.offset + 8);
    pos_ = item.offset + item.size;
    result = 1;
}

void DataAnalyzer::ReleaseData() {
    in_.clear();
    checked_ = false;
    pos_ = 0;
    tablePos_ = tableEnd_ = 0;
    tablesLeft_ = valuesLeft_ = 0;
}

// ---- analyser: writing ----

void DataAnalyzer::SetCommand(int32_t cmdType, int32_t sender, int32_t param) {
    ClearSendData();
    out_.append(kMagic, 4);
    // The type field stays 0. The second zero holds the place of the total size, which GetSendData
    // fills in.
    AppendInt(out_, 0);
    AppendInt(out_, 0);
    AppendInt(out_, cmdType);
    AppendInt(out_, sender);
    AppendInt(out_, param);
}

// The single way into the send buffer for finished items. The 8 covers kind and size. The limit is
// the one Send and SetData apply, and an item that does not fit leaves the buffer unchanged.
bool DataAnalyzer::AddItem(int32_t kind, const QByteArray& payload) {
    if (!Writing() ||
        static_cast<std::uint64_t>(out_.size()) + 8 + payload.size() > kMaxBuffer)
        return false;
    AppendInt(out_, kind);
    AppendInt(out_, static_cast<int32_t>(payload.size()));
    out_.append(payload);
    return true;
}

void DataAnalyzer::AddWndPlace(int32_t show, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t active, int32_t& result) {
    QByteArray p;
    for (int32_t v : {show, x, y, width, height, active})
        AppendInt(p, v);
    result = AddItem(kWndPlace, p) ? 1 : 0;
}

void DataAnalyzer::AddString(const QString& text, int32_t& result) {
    QByteArray bytes;
    result = EncodeText(text, bytes) && AddItem(kString, bytes) ? 1 : 0;
}

namespace {
// Refuses a negative size before it reaches QByteArray, which takes a negative length as a request
// to measure a zero-terminated string. Null is accepted when the size is 0.
bool Bytes(int32_t size, const void* pData, QByteArray& out) {
    if (size < 0 || (size > 0 && !pData))
        return false;
    out = QByteArray(static_cast<const char*>(pData), size);
    return true;
}
} // namespace

void DataAnalyzer::AddVidivi(int32_t size, const void* pData, int32_t& result) {
    QByteArray b;
    result = Bytes(size, pData, b) && AddItem(kVidivi, b) ? 1 : 0;
}

void DataAnalyzer::AddScript(int32_t kind, int32_t size, const void* pData, int32_t& result) {
    QByteArray b;
    result = (kind == kScript || kind == kPartsScript) && Bytes(size, pData, b) && AddItem(kind, b)
                 ? 1
                 : 0;
}

// The record is checked before it is added, since one with a wrong length field would make
// CheckData reject the whole message on the other side.
void DataAnalyzer::AddPartsRecord(int32_t size, const void* pData, int32_t& result) {
    QByteArray b;
    result = Bytes(size, pData, b) && ValidPayload(kPartsRecord, b, 0, b.size()) &&
                     AddItem(kPartsRecord, b)
                 ? 1
                 : 0;
}

// Takes the two 32-bit halves of a double, low half first, in the order GetCommon joins them.
void DataAnalyzer::AddCommon(std::uint32_t low, std::uint32_t high, int32_t& result) {
    QByteArray p;
    AppendInt(p, static_cast<int32_t>(low));
    AppendInt(p, static_cast<int32_t>(high));
    result = AddItem(kCommon, p) ? 1 : 0;
}

void DataAnalyzer::AddImage(int32_t size, const void* pData, int32_t& result) {
    QByteArray b;
    result = Bytes(size, pData, b) && AddItem(kImage, b) ? 1 : 0;
}

// The table is gathered in texture_ and reaches the send buffer in EndTextureTable. A
// textureCount_ of -1 means that none is open, so a second Begin before the End fails.
void DataAnalyzer::BeginTextureTable(const QString& name, int32_t type, int32_t count,
                                     int32_t& result) {
    QByteArray bytes;
    result = 0;
    if (!Writing() || textureCount_ >= 0 || count < 0 || !EncodeText(name, bytes))
        return;
    texture_.clear();
    AppendInt(texture_, static_cast<int32_t>(bytes.size()));
    texture_.append(bytes);
    AppendInt(texture_, type);
    AppendInt(texture_, count);
    textureCount_ = count;
    texturesAdded_ = 0;
    result = 1;
}

void DataAnalyzer::AddTexture(const QString& name, int32_t& result) {
    QByteArray bytes;
    result = 0;
    // Names beyond the announced count are refused, and a name that cannot be encoded is not
    // counted, so the caller may go on with the next.
    if (textureCount_ < 0 || texturesAdded_ >= textureCount_ || !EncodeText(name, bytes))
        return;
    AppendInt(texture_, static_cast<int32_t>(bytes.size()));
    texture_.append(bytes);
    ++texturesAdded_;
    result = 1;
}

void DataAnalyzer::EndTextureTable(int32_t& result) {
    result = 0;
    if (textureCount_ < 0)
        return;
    // The count says what was added, should fewer names come than announced.
    const auto nameLen = static_cast<std::uint32_t>(ReadInt(texture_, 0));
    // Skips the 4-byte length, the name and the 4-byte type to reach the count: with a 5-byte name
    // it lies at 4 + 5 + 4 = 13.
    PutInt(texture_, 4 + nameLen + 4, texturesAdded_);
    result = AddItem(kTextureTable, texture_) ? 1 : 0;
    texture_.clear();
    // The table is closed even if the item did not fit. The caller has to begin it again, not just
    // repeat the End call.
    textureCount_ = -1;
}

void DataAnalyzer::AddTables(const std::vector<std::pair<int32_t, std::vector<int32_t>>>& tables,
                             int32_t& result) {
    QByteArray p;
    AppendInt(p, static_cast<int32_t>(tables.size()));
    for (const auto& [id, values] : tables) {
        AppendInt(p, id);
        AppendInt(p, static_cast<int32_t>(values.size()));
        for (int32_t v : values)
            AppendInt(p, v);
    }
    result = AddItem(kTable, p) ? 1 : 0;
}

// Entries wait in nwid_ because their count stands in front of them in the payload; EndNWIDTable
// writes both.
void DataAnalyzer::AddNWIDEntry(int32_t id, int32_t workId, int32_t workFlags, int32_t& result) {
    result = Writing() ? 1 : 0;
    if (result) {
        nwid_.push_back({id, workId, workFlags});
        nwidOpen_ = true;
    }
}

// Without any entries this adds an item with count 0, which is valid to read. The list is emptied
// whether or not the item fitted.
void DataAnalyzer::EndNWIDTable(int32_t& result) {
    QByteArray p;
    AppendInt(p, static_cast<int32_t>(nwid_.size()));
    for (const NWIDEntry& e : nwid_) {
        AppendInt(p, e.id);
        AppendInt(p, e.workId);
        AppendInt(p, e.workFlags);
    }
    result = AddItem(kNWIDTable, p) ? 1 : 0;
    nwid_.clear();
    nwidOpen_ = false;
}

void DataAnalyzer::BeginInteriorCheck(int32_t nwid, const QString& familyName,
                                      int32_t textureCount, int32_t& result) {
    QByteArray bytes;
    result = 0;
    if (!Writing() || interiorCount_ >= 0 || textureCount < 0 || !EncodeText(familyName, bytes))
        return;
    interior_.clear();
    AppendInt(interior_, nwid);
    AppendText(interior_, bytes);
    AppendInt(interior_, textureCount);
    interiorCount_ = textureCount;
    interiorAdded_ = 0;
    result = 1;
}

void DataAnalyzer::AddInteriorTexture(const QString& texture, const QString& place,
                                      int32_t& result) {
    QByteArray t, p;
    result = 0;
    // Both texts are encoded before either is appended, so a failure cannot leave half a pair in
    // the payload.
    if (interiorCount_ < 0 || interiorAdded_ >= interiorCount_ || !EncodeText(texture, t) ||
        !EncodeText(place, p))
        return;
    AppendText(interior_, t);
    AppendText(interior_, p);
    ++interiorAdded_;
    result = 1;
}

void DataAnalyzer::EndInteriorCheck(int32_t& result) {
    result = 0;
    if (interiorCount_ < 0)
        return;
    // The count says what was added, should fewer entries come than announced.
    const auto nameLen = static_cast<std::uint32_t>(ReadInt(interior_, 4));
    // The count follows the id, the length and the family name: with a 6-byte name it lies at 4 +
    // 4 + 6 = 14.
    PutInt(interior_, 4 + 4 + nameLen, interiorAdded_);
    result = AddItem(kInteriorCheck, interior_) ? 1 : 0;
    interior_.clear();
    interiorCount_ = -1;
}

void DataAnalyzer::AddPoint(float x, float y, float z, int32_t& result) {
    QByteArray p;
    AppendFloat(p, x);
    AppendFloat(p, y);
    AppendFloat(p, z);
    result = AddItem(kPoint, p) ? 1 : 0;
}

void DataAnalyzer::AddDimensionItem(int32_t kind, int32_t infoSize, int32_t size,
                                    const void* pData, int32_t& result) {
    QByteArray b;
    result = 0;
    if (kind < kDimensionFirst || kind > kDimensionLast || infoSize < 0 || !Bytes(size, pData, b))
        return;
    QByteArray p;
    // The information size goes in front of the data and counts towards the item size, so 16 bytes
    // of data make a payload of 20.
    AppendInt(p, infoSize);
    p.append(b);
    result = AddItem(kind, p) ? 1 : 0;
}

// The pointer leads into out_ and stays valid only until the analyser changes that buffer, so send
// or copy the bytes before the next Add or SetCommand. The size is written afresh on each call, so
// more items may be added and the data fetched again.
void DataAnalyzer::GetSendData(const std::uint8_t*& pBuffer, int32_t& size, int32_t& result) {
    result = 0;
    if (!Writing())
        return;
    PutInt(out_, 8, static_cast<int32_t>(out_.size()));
    pBuffer = reinterpret_cast<const std::uint8_t*>(out_.constData());
    size = static_cast<int32_t>(out_.size());
    result = 1;
}

void DataAnalyzer::ClearSendData() {
    out_.clear();
    texture_.clear();
    textureCount_ = -1;
    texturesAdded_ = 0;
    nwid_.clear();
    nwidOpen_ = false;
    interior_.clear();
    interiorCount_ = -1;
    interiorAdded_ = 0;
}

// ---- id generator ----

void NWizIDGenerate::RegisterID(int32_t id, int32_t& result) {
    result = known_.insert(id).second ? 1 : 0;
}

// Accepts the proposed id if it carries the bit 0x10000000 and is not yet known. An id of 0 tells
// the caller that it was turned down.
void NWizIDGenerate::GenerateWorkID(int32_t workId, int32_t, int32_t& id) {
    id = 0;
    if ((workId & 0x10000000) != 0 && known_.insert(workId).second)
        id = workId;
}

void NWizIDGenerate::GenerateID(int32_t& id) {
    // The counter is not advanced after use; the next call finds the id in known_ and steps on.
    // After ClearAll, with 1 and 2 registered, the result is 3. Wrapping from 0x7FFFFFFF to 1
    // avoids signed overflow and leaves out 0.
    while (known_.count(next_) != 0)
        next_ = next_ == 0x7FFFFFFF ? 1 : next_ + 1;
    id = next_;
    known_.insert(id);
}

// Forgets all ids, so numbers handed out earlier can come again.
void NWizIDGenerate::ClearAll() {
    known_.clear();
    next_ = 1;
}

} // namespace relaybus
