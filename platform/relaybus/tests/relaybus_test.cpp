/*
 * Exercises the relay buffers from both ends: items written through one DataAnalyzer are read back
 * through another, and damaged or dishonest buffers must be refused by CheckData. Sample and
 * CheckSample build the well-formed buffers that the fuzz rounds mutate, and the hostile cases
 * patch the first of them. Reading follows the order of writing, because a reader takes the next
 * item or leaves it in place when the kind differs. The other tests cover the id generator and
 * delivery from a sender to a receiver while the Qt event loop runs.
 */
#include <relaybus/relaybus.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>

#include <cstring>
#include <vector>

// The libFuzzer entry point, called as a plain function so that the mutation test needs no fuzzing
// engine.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using relaybus::DataAnalyzer;

// Copies the finished buffer out, so the bytes stay usable after the analyzer that built them goes
// out of scope.
QByteArray Built(DataAnalyzer& a) {
    const std::uint8_t* p = nullptr;
    int32_t size = 0, r = 0;
    a.GetSendData(p, size, r);
    EXPECT_EQ(r, 1);
    return QByteArray(reinterpret_cast<const char*>(p), size);
}

// A record whose first four bytes hold its full length, those four included: PartsRecord(6) is 10
// bytes, the number 10 followed by six x characters.
QByteArray PartsRecord(int32_t extra) {
    QByteArray b(4 + extra, 'x');
    const int32_t n = 4 + extra;
    std::memcpy(b.data(), &n, 4);
    return b;
}

// EveryItemReadsBackAsWritten reads these items in this order, so a change here needs one there.
// The placement has to stay first, since HostileBuffersAreRefused patches its length at a fixed
// offset.
QByteArray Sample() {
    DataAnalyzer a;
    int32_t r = 0;
    a.SetCommand(103, 1, 7);
    a.AddWndPlace(1, 10, 20, 800, 600, 1, r);
    a.AddString(QStringLiteral("C:\\家\\表.k3d"), r);
    const QByteArray plan("\x1e\x1f !\"", 5);
    a.AddVidivi(plan.size(), plan.constData(), r);
    a.AddScript(18, 3, "abc", r);
    const QByteArray rec = PartsRecord(6);
    a.AddPartsRecord(rec.size(), rec.constData(), r);
    const double north = -12.5;
    std::uint64_t bits = 0;
    // The double travels as two 32-bit halves of its bit pattern: -12.5 is 0xC029000000000000, so
    // the low half is 0 and the high half 0xC0290000.
    std::memcpy(&bits, &north, 8);
    a.AddCommon(static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), r);
    a.AddImage(2, "PN", r);
    a.BeginTextureTable(QStringLiteral("全体"), 0, 2, r);
    a.AddTexture(QStringLiteral("木目.jpg"), r);
    a.AddTexture(QStringLiteral("b.png"), r);
    a.EndTextureTable(r);
    // The empty second table covers a header with no values after it.
    a.AddTables({{5, {1, 2, 3}}, {6, {}}}, r);
    a.AddNWIDEntry(11, 0x10000001, 0, r);
    a.AddNWIDEntry(12, 0x10000004, 8, r);
    a.EndNWIDTable(r);
    a.AddDimensionItem(14, 9, 4, "dims", r);
    // A later call can set r back to 1, so this speaks for the last add; the reading test notices
    // an earlier item that was left out.
    EXPECT_EQ(r, 1);
    return Built(a);
}

// The check items that go to the floor-plan program: a room's textures and places, and a point.
QByteArray CheckSample() {
    DataAnalyzer a;
    int32_t r = 0;
    a.SetCommand(129, 4, 0);
    // The announced count of 2 matches the two textures added before EndInteriorCheck.
    a.BeginInteriorCheck(7, QStringLiteral("洋室"), 2, r);
    a.AddInteriorTexture(QStringLiteral("木目.jpg"), QStringLiteral("床"), r);
    a.AddInteriorTexture(QStringLiteral("b.png"), QStringLiteral("壁"), r);
    a.EndInteriorCheck(r);
    a.AddPoint(1.5f, -2.0f, 3.0f, r);
    EXPECT_EQ(r, 1);
    return Built(a);
}

TEST(Relaybus, EveryItemReadsBackAsWritten) {
    const QByteArray buf = Sample();
    DataAnalyzer a;
    a.SetData(buf.constData(), buf.size());
    int32_t reserved = -1, type = -1, r = 0;
    a.CheckData(reserved, type, r);
    ASSERT_EQ(r, 1);
    EXPECT_EQ(type, 0);
    int32_t cmd = 0, sender = 0, param = 0;
    a.GetCommand(cmd, sender, param, r);
    EXPECT_EQ(std::vector<int32_t>({cmd, sender, param}), std::vector<int32_t>({103, 1, 7}));

    // A reader of another kind leaves the item for the next one.
    QString text = QStringLiteral("unchanged");
    a.GetString(text, r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    int32_t w[6] = {};
    a.GetWndPlace(w[0], w[1], w[2], w[3], w[4], w[5], r);
    EXPECT_EQ(std::vector<int32_t>(w, w + 6), std::vector<int32_t>({1, 10, 20, 800, 600, 1}));
    a.GetString(text, r);
    EXPECT_EQ(text, QStringLiteral("C:\\家\\表.k3d"));
    int32_t size = 0, kind = 0;
    QByteArray bytes;
    a.GetVidivi(size, bytes, r);
    EXPECT_EQ(bytes, QByteArray("\x1e\x1f !\"", 5));
    a.GetScript(kind, bytes, r);
    EXPECT_EQ(kind, 18);
    EXPECT_EQ(bytes, QByteArray("abc"));
    a.GetPartsRecord(size, bytes, r);
    EXPECT_EQ(bytes, PartsRecord(6));
    double north = 0;
    a.GetCommon(north, r);
    // Exact comparison holds because the bits are carried over without conversion.
    EXPECT_EQ(north, -12.5);
    a.GetImage(size, bytes, r);
    EXPECT_EQ(bytes, QByteArray("PN"));
    QString name;
    std::vector<QString> textures;
    a.GetTextureTable(name, kind, textures, r);
    EXPECT_EQ(name, QStringLiteral("全体"));
    EXPECT_EQ(textures, std::vector<QString>({QStringLiteral("木目.jpg"), QStringLiteral("b.png")}));
    int32_t tables = 0, id = 0, n = 0, v = 0;
    a.GetTableCount(tables, r);
    EXPECT_EQ(tables, 2);
    a.GetTableHeader(id, n, r);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(n, 3);
    a.GetTableValue(v, r); // the rest of this table is skipped by the next header
    EXPECT_EQ(v, 1);
    a.GetTableHeader(id, n, r);
    EXPECT_EQ(id, 6);
    EXPECT_EQ(n, 0);
    // Table 6 announced no values, so the value reader has nothing to take.
    a.GetTableValue(v, r);
    EXPECT_EQ(r, 0);
    std::vector<relaybus::NWIDEntry> ids;
    a.GetNWIDTable(ids, r);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1].workFlags, 8);
    // Looks at the next item without consuming it: GetDimensionItem below still finds the same
    // one.
    a.GetItemHeader(size, kind, r);
    EXPECT_EQ(kind, 14);
    EXPECT_EQ(size, 4);
    char dims[4] = {};
    int32_t info = 0;
    a.GetDimensionItem(13, info, reinterpret_cast<std::uint8_t*>(dims), 4, r);
    EXPECT_EQ(r, 0) << "a dimension reader for another view leaves the item";
    // The waiting item is of kind 14, which 13 did not match; -1 accepts it.
    a.GetDimensionItem(-1, info, reinterpret_cast<std::uint8_t*>(dims), 4, r);
    EXPECT_EQ(info, 9);
    EXPECT_EQ(QByteArray(dims, 4), QByteArray("dims"));
    a.GetItemHeader(size, kind, r);
    EXPECT_EQ(r, 0) << "nothing after the last item";
}

TEST(Relaybus, WritersRefuseWhatTheReadersCouldNotTake) {
    DataAnalyzer a;
    // Starts at 1 so that the 0 expected below has to come from AddString.
    int32_t r = 1;
    a.AddString(QStringLiteral("x"), r);
    EXPECT_EQ(r, 0) << "no buffer begun";
    a.SetCommand(1001, 4, 0);
    a.AddString(QStringLiteral("emoji 😀"), r);
    EXPECT_EQ(r, 0);
    // The explicit length of 3 keeps the NUL inside the string; without it the text would end
    // after the a.
    a.AddString(QString::fromUtf16(u"a\0b", 3), r);
    EXPECT_EQ(r, 0);
    // The record of 7 bytes is cut to its length field and one x, and the z brings it to 6.
    const QByteArray bad = PartsRecord(3).left(5) + "z";
    a.AddPartsRecord(bad.size(), bad.constData(), r); // length field says 7, holds 6
    EXPECT_EQ(r, 0);
    a.AddScript(5, 1, "x", r);
    EXPECT_EQ(r, 0);
    a.AddVidivi(-1, "x", r);
    EXPECT_EQ(r, 0);
    // Clearing discards the buffer begun by SetCommand, so GetSendData has nothing to hand out.
    a.ClearSendData();
    const std::uint8_t* p = nullptr;
    int32_t size = 0;
    a.GetSendData(p, size, r);
    EXPECT_EQ(r, 0);
}

// Hostile buffers: each is refused by CheckData and none of the readers then yields anything.
TEST(Relaybus, HostileBuffersAreRefused) {
    const QByteArray good = Sample();
    // Overwrites four bytes of a copy; b is taken by value, so good stays intact for the next
    // case.
    auto at = [](QByteArray b, int offset, int32_t value) {
        std::memcpy(b.data() + offset, &value, 4);
        return b;
    };
    // Builds a buffer with one item: 4 bytes of magic, five 32-bit header fields (data type,
    // total, command, sender, parameter), then the item's kind, length and payload. A placement of
    // 20 bytes makes 24 + 8 + 20 = 52. The header is right, so a refusal has to come from the item
    // itself.
    auto single = [](int32_t kind, const QByteArray& payload) {
        QByteArray b("RLBS", 4);
        const int32_t head[5] = {0, 0, 103, 1, 0};
        b.append(reinterpret_cast<const char*>(head), 20);
        const int32_t item[2] = {kind, static_cast<int32_t>(payload.size())};
        b.append(reinterpret_cast<const char*>(item), 8);
        b.append(payload);
        // The total covers the whole buffer and is known once the payload is in, so it is filled
        // in last, at offset 8.
        const int32_t total = static_cast<int32_t>(b.size());
        std::memcpy(b.data() + 8, &total, 4);
        return b;
    };
    // Six 32-bit values, the full size of a placement; the case below cuts it to 20 bytes and so
    // loses the last one.
    const QByteArray wnd(24, '\0');
    // The patched offsets follow the layout: 0 is the magic, 8 the total and 28 the length of the
    // first item, behind the 24-byte header and that item's kind. The truncated case lowers the
    // total by 2 as well, so total and data agree and the refusal has to come from the bounds of
    // the last item.
    struct Case {
        const char* what;
        // The table case with 0x40000000 values is about overflow: at 4 bytes a value that makes
        // 2^32, which becomes 0 in 32-bit arithmetic and would look as if it fitted.
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"short header", good.left(23)},
        {"bad magic", at(good, 0, 0x53424c51)},
        {"total larger than the data", at(good, 8, good.size() + 1)},
        {"total smaller than the data", at(good, 8, good.size() - 1)},
        {"truncated last item", at(good.left(good.size() - 2), 8, good.size() - 2)},
        {"item length past the end", at(good, 28, 0x7fffffff)},
        {"negative item length", at(good, 28, -4)},
        {"placement too short", single(1, wnd.left(20))},
        {"common too long", single(6, QByteArray(9, '\0'))},
        {"text not CP932 (lone lead byte)", single(2, QByteArray("ab\x82", 3))},
        {"text not CP932 (bad trail)", single(2, QByteArray("\x82\x20", 2))},
        {"text with NUL", single(2, QByteArray("a\0b", 3))},
        {"parts record length mismatch", single(5, at(QByteArray(8, '\0'), 0, 9))},
        {"parts record shorter than its length", single(5, QByteArray(3, '\0'))},
        {"table count beyond the data", single(9, at(QByteArray(4, '\0'), 0, 3))},
        {"table values beyond the data",
         single(9, at(at(QByteArray(12, '\0'), 0, 1), 8, 0x40000000))},
        {"id table count beyond the data", single(10, at(QByteArray(16, '\0'), 0, 2))},
        {"texture count beyond the data",
         single(8, at(at(QByteArray(12, '\0'), 0, 0), 8, 1000))},
        {"dimension item without information size", single(15, QByteArray(3, '\0'))},
        {"unknown item kind", single(77, QByteArray(4, '\0'))},
    };
    for (const Case& c : cases) {
        DataAnalyzer a;
        a.SetData(c.bytes.constData(), c.bytes.size());
        int32_t reserved = 0, type = 0, r = 1;
        a.CheckData(reserved, type, r);
        EXPECT_EQ(r, 0) << c.what;
        // -5 is a marker: the refused GetCommand must leave its output as it was.
        int32_t cmd = -5, sender = 0, param = 0;
        a.GetCommand(cmd, sender, param, r);
        EXPECT_EQ(r, 0) << c.what;
        EXPECT_EQ(cmd, -5) << c.what;
        int32_t size = 0, kind = 0;
        a.GetItemHeader(size, kind, r);
        EXPECT_EQ(r, 0) << c.what;
    }
    // A well-formed buffer of another data type passes the check and reports its type.
    DataAnalyzer a;
    const QByteArray other = at(good, 4, 3);
    a.SetData(other.constData(), other.size());
    int32_t reserved = 0, type = 0, r = 0;
    a.CheckData(reserved, type, r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(type, 3);
}

// No result is compared here: the test fails by crashing or hanging inside the fuzz target.
TEST(Relaybus, FuzzTargetRunsCleanOverMutatedBuffers) {
    const struct {
        QByteArray good;
        int rounds;
    } samples[] = {{Sample(), 20000}, {CheckSample(), 10000}};
    for (const auto& [good, rounds] : samples) {
        // The fixed seed repeats the same mutations on each run, so a failing round can be
        // reproduced.
        QRandomGenerator rng(23);
        for (int round = 0; round < rounds; ++round) {
            QByteArray b = good;
            const int edits = 1 + static_cast<int>(rng.bounded(4));
            for (int e = 0; e < edits; ++e) {
                const int pos = static_cast<int>(rng.bounded(static_cast<quint32>(b.size())));
                switch (rng.bounded(4)) {
                case 0:
                    b[pos] = static_cast<char>(rng.bounded(256));
                    break;
                case 1:
                    b.truncate(pos);
                    break;
                case 2: { // a plausible length or count at a 4-byte boundary
                    // Values run from -8 to 55, so negative lengths and slightly wrong ones both
                    // occur.
                    const int32_t v = static_cast<int32_t>(rng.bounded(64)) - 8;
                    // Rounding down aligns the write to the 32-bit fields: pos 30 gives offset 28,
                    // which needs a buffer of at least 32 bytes.
                    if (pos / 4 * 4 + 4 <= b.size())
                        std::memcpy(b.data() + pos / 4 * 4, &v, 4);
                    break;
                }
                default:
                    b.insert(pos, static_cast<char>(rng.bounded(256)));
                }
                // Truncating at 0 empties the buffer, and a further edit would index a byte that
                // is not there.
                if (b.isEmpty())
                    break;
            }
            // Most rounds keep the total right, so the mutation reaches the item checks and
            // readers.
            if (b.size() >= 12 && rng.bounded(4) != 0) {
                // Bytes 8 to 11 hold the total, hence the minimum of 12. About one round in four
                // keeps the old total, so the check of the total is exercised as well.
                const int32_t total = static_cast<int32_t>(b.size());
                std::memcpy(b.data() + 8, &total, 4);
            }
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.constData()), b.size());
        }
        // The unmutated buffer goes in too, so the path through accepted items is run.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(good.constData()),
                               good.size());
    }
    SUCCEED();
}

TEST(Relaybus, IdGeneratorHandsOutEachIdOnce) {
    relaybus::NWizIDGenerate g;
    int32_t r = 0, id = 0;
    g.RegisterID(1, r);
    EXPECT_EQ(r, 1);
    g.RegisterID(1, r);
    EXPECT_EQ(r, 0) << "already known";
    g.GenerateID(id);
    EXPECT_EQ(id, 2) << "the registered id is skipped";
    // The id handed out equals the part number passed in, and 0 stands for a refusal.
    g.GenerateWorkID(0x10000001, 0, id);
    EXPECT_EQ(id, 0x10000001);
    g.GenerateWorkID(0x10000001, 0, id);
    EXPECT_EQ(id, 0) << "a second part of the same kind gets none";
    g.GenerateWorkID(5, 0, id);
    EXPECT_EQ(id, 0) << "not a floor-plan work part";
    g.ClearAll();
    // GenerateID gave out 2 above, so registering it succeeds because ClearAll forgot it.
    g.RegisterID(2, r);
    EXPECT_EQ(r, 1);
}

// Runs the Qt event loop until done() holds or five seconds pass. It does not report which of the
// two happened, so the caller has to check the result afterwards.
void WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(Relaybus, SenderDeliversToTheReceiverInOrder) {
    // The process id keeps test runs at the same time from reaching each other's receiver.
    const QString app = QStringLiteral("RBTEST%1").arg(QCoreApplication::applicationPid());
    relaybus::DataReceiver receiver;
    // Initialize, Connect and Send return 0 for success, unlike the analyzer's r and Result(),
    // where 1 is success.
    ASSERT_EQ(receiver.Initialize(QStringLiteral("Peer"), app), 0);
    std::vector<int32_t> got;
    receiver.OnDataArrived = [&](std::uint32_t type, const std::uint8_t* p, std::uint32_t n) {
        DataAnalyzer a;
        a.SetData(p, n);
        int32_t reserved = 0, dataType = -1, r = 0, cmd = 0, sender = 0, param = 0;
        a.CheckData(reserved, dataType, r);
        a.GetCommand(cmd, sender, param, r);
        EXPECT_EQ(type, static_cast<std::uint32_t>(dataType));
        got.push_back(cmd);
    };
    relaybus::DataSender sender;
    EXPECT_NE(sender.Connect(app, {}, QStringLiteral("Nobody"), 1), 0);
    ASSERT_EQ(sender.Connect(app, {}, QStringLiteral("peer"), 1), 0) << "names fold case";
    for (int32_t cmd : {102, 103, 1001}) {
        DataAnalyzer a;
        a.SetCommand(cmd, 4, 0);
        const QByteArray b = Built(a);
        sender.CommandType(cmd);
        EXPECT_EQ(sender.Send(b.constData(), b.size()), 0);
        EXPECT_EQ(sender.Result(), 1);
    }
    WaitFor([&] { return got.size() == 3; });
    EXPECT_EQ(got, std::vector<int32_t>({102, 103, 1001}));
    receiver.Terminate();
    DataAnalyzer a;
    // The sender connected before Terminate, so the loss of the receiver has to surface at Send.
    a.SetCommand(1000, 4, 0);
    const QByteArray b = Built(a);
    EXPECT_NE(sender.Send(b.constData(), b.size()), 0) << "the receiver is gone";
}

} // namespace

namespace {

TEST(Relaybus, InteriorCheckAndPointItemsReadBackAndRefuseBadCounts) {
    DataAnalyzer a;
    int32_t r = 0;
    a.SetCommand(129, 4, 0);
    // Announces three entries though two will be accepted; the count read back has to be the
    // number really added.
    a.BeginInteriorCheck(55, QStringLiteral("花子"), 3, r);
    EXPECT_EQ(r, 1);
    a.AddInteriorTexture(QStringLiteral("C:\\tex\\表.jpg"), QStringLiteral("床"), r);
    EXPECT_EQ(r, 1);
    a.AddInteriorTexture(QStringLiteral("wall.bmp"), QStringLiteral("壁"), r);
    // A refused texture does not spoil the open item: EndInteriorCheck still succeeds and the two
    // earlier entries are kept.
    a.AddInteriorTexture(QStringLiteral("\U0001F600.bmp"), QStringLiteral("x"), r);
    EXPECT_EQ(r, 0) << "a name CP932 cannot hold";
    a.EndInteriorCheck(r);
    EXPECT_EQ(r, 1);
    // 1e30 would not fit an integer field, so reading it back exactly shows that the float passes
    // unchanged.
    a.AddPoint(1.5f, -2.0f, 1e30f, r);
    EXPECT_EQ(r, 1);
    const QByteArray built = Built(a);

    DataAnalyzer in;
    in.SetData(built.constData(), built.size());
    int32_t reserved = 0, type = 0, cmd = 0, sender = 0, param = 0;
    in.CheckData(reserved, type, r);
    ASSERT_EQ(r, 1);
    in.GetCommand(cmd, sender, param, r);
    int32_t nwid = 0;
    QString family;
    std::vector<QString> textures, places;
    in.GetInteriorCheck(nwid, family, textures, places, r);
    ASSERT_EQ(r, 1);
    EXPECT_EQ(nwid, 55);
    EXPECT_EQ(family, QStringLiteral("花子"));
    EXPECT_EQ(textures, (std::vector<QString>{QStringLiteral("C:\\tex\\表.jpg"), QStringLiteral("wall.bmp")}))
        << "the count says what was added";
    EXPECT_EQ(places, (std::vector<QString>{QStringLiteral("床"), QStringLiteral("壁")}));
    float x = 0, y = 0, z = 0;
    in.GetPoint(x, y, z, r);
    ASSERT_EQ(r, 1);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -2.0f);
    EXPECT_EQ(z, 1e30f);

    // An interior item whose count claims more entries than it holds, or a short point.
    auto single = [](int32_t kind, const QByteArray& payload) {
        QByteArray b("RLBS", 4);
        const int32_t head[5] = {0, 0, 130, 2, 0};
        b.append(reinterpret_cast<const char*>(head), 20);
        const int32_t item[2] = {kind, static_cast<int32_t>(payload.size())};
        b.append(reinterpret_cast<const char*>(item), 8);
        b.append(payload);
        const int32_t total = static_cast<int32_t>(b.size());
        std::memcpy(b.data() + 8, &total, 4);
        return b;
    };
    const int32_t lying[3] = {55, 0, 1000}; // id, empty name, 1000 entries, none present
    // The second item has 2 bytes, too few even for the 32-bit id; the third has 8, two of the
    // three floats of a point.
    const QByteArray hostile[] = {
        single(relaybus::kInteriorCheck, QByteArray(reinterpret_cast<const char*>(lying), 12)),
        single(relaybus::kInteriorCheck, QByteArray(2, '\0')),
        single(relaybus::kPoint, QByteArray(8, '\0')),
    };
    for (const QByteArray& b : hostile) {
        DataAnalyzer h;
        h.SetData(b.constData(), b.size());
        h.CheckData(reserved, type, r);
        EXPECT_EQ(r, 0);
    }
}

} // namespace
