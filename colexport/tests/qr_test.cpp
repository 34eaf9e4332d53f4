// The QR encoder, judged by a real decoder: symbols are saved as PNG with a quiet zone and read
// back with zbarimg.
#include "colexport/QrSymbolEncoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "tlos/acp.h"

using colexport::QrSymbolEncoder;

namespace {

// Four light modules around the symbol, as the standard asks, four pixels a module.
QString SavePng(const QrSymbolEncoder& qr, const QString& path) {
    const int scale = 4, quiet = 4;
    // A version 1 symbol has 21 modules, so the picture is (21 + 8) * 4 = 116 pixels wide.
    const int side = (qr.size + 2 * quiet) * scale;
    QImage img(side, side, QImage::Format_Grayscale8);
    // Everything starts white and only dark modules are painted, which leaves the quiet zone
    // light.
    img.fill(255);
    for (int x = 0; x < qr.size; ++x)
        for (int y = 0; y < qr.size; ++y)
            if (qr.IsDark(x, y))
                for (int dx = 0; dx < scale; ++dx)
                    for (int dy = 0; dy < scale; ++dy)
                        img.setPixel((x + quiet) * scale + dx, (y + quiet) * scale + dy, 0);
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
}

std::string Zbar(const QString& png) {
    QProcess p;
    // Every symbology is switched off and QR alone back on, so no other barcode reading can pass
    // for a result. The raw output has no type prefix, so it can be compared with the data
    // directly.
    p.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", png});
    // Also taken when the program could not be started; the marker then fails the caller's
    // comparison.
    if (!p.waitForFinished(60000)) return "<timeout>";
    // The line end after the decoded text is stripped below, so test data must not itself end in
    // one.
    std::string out = p.readAllStandardOutput().toStdString();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::unique_ptr<QrSymbolEncoder> Make() { return std::make_unique<QrSymbolEncoder>(); }

// First `count` bits of the data codewords, as a number.
int Bits(const QrSymbolEncoder& qr, int from, int count) {
    int v = 0;
    // Bit 0 is the top bit of the first codeword. With a first byte of 0x10, Bits(qr, 0, 4) reads
    // 0001 and gives 1.
    for (int i = from; i < from + count; ++i)
        v = (v << 1) | ((qr.dataCodewords[i >> 3] >> (7 - (i & 7))) & 1);
    return v;
}

} // namespace

TEST(QrSymbolEncoder, WorkedExampleOfTheStandard) {
    auto qr = Make();
    // The -1 leaves the mask to the encoder, and the length 0 stands for the whole zero-terminated
    // text.
    ASSERT_TRUE(qr->Encode(1, 0, false, -1, "01234567", 0));
    EXPECT_EQ(qr->version, 1);
    // The first bytes are the mode 0001, then the count 8 in ten bits, then the digits in groups
    // of three; 0xEC and 0x11 fill the rest in turn.
    const std::uint8_t data[16] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                   0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const std::uint8_t ec[10] = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    ASSERT_EQ(qr->totalCodewords, 26);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(qr->allCodewords[i], data[i]) << i;
    // 16 data and 10 correction codewords make the 26 of version 1. They form one block, so the
    // correction part simply follows the data.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(qr->allCodewords[16 + i], ec[i]) << i;
}

// Levels run from 0, which has the most room for data, to 3, which has the least: 2956 against
// 1276 codewords in version 40.
TEST(QrSymbolEncoder, TablesMatchTheLargestSymbol) {
    EXPECT_EQ(QrSymbolEncoder::TotalCodewordsOf(1), 26);
    EXPECT_EQ(QrSymbolEncoder::TotalCodewordsOf(40), QrSymbolEncoder::kMaxTotalCodewords);
    EXPECT_EQ(QrSymbolEncoder::DataCodewordsOf(40, 0), QrSymbolEncoder::kMaxDataCodewords);
    EXPECT_EQ(QrSymbolEncoder::DataCodewordsOf(1, 3), 9);
    EXPECT_EQ(QrSymbolEncoder::DataCodewordsOf(40, 3), 1276);
}

TEST(QrSymbolEncoder, ModeChoiceAtTheStart) {
    struct Case {
        std::string data;
        int mode; // first mode indicator
        int count; // first character count (9 or 8 bits in versions 1-9 depending on mode)
    };
    const Case cases[] = {
        {"12345", 1, 5},           // numeric
        {"ABC123", 2, 6},          // alphanumeric to the end: no run of 13 digits follows
        {"abc", 4, 3},             // lower case is outside the alphanumeric set
        {"\x88\x9F", 8, 1},        // one Kanji character
        {"1A", 2, 2},              // a digit followed by a letter within the look-ahead
        {"12a", 4, 3},             // a byte within the first four
    };
    for (const auto& c : cases) {
        auto qr = Make();
        ASSERT_TRUE(qr->Encode(1, 0, false, -1, c.data.data(), static_cast<int>(c.data.size())))
            << c.data;
        EXPECT_EQ(Bits(*qr, 0, 4), c.mode) << c.data;
        // The width of the count field depends on the mode; the widths here hold for versions 1 to
        // 9, which these short texts stay within.
        const int countLen = c.mode == 1 ? 10 : c.mode == 2 ? 9 : 8;
        EXPECT_EQ(Bits(*qr, 4, countLen), c.count) << c.data;
    }
    auto qr = Make();
    ASSERT_TRUE(qr->Encode(1, 0, false, -1, "12345", 0));
    EXPECT_EQ(qr->version, 1);
    EXPECT_EQ(qr->size, 21);

    // The Kanji pair 0x88 0x9F packs into 13 bits as 0x07 * 0xC0 + 0x5F.
    ASSERT_TRUE(qr->Encode(1, 0, false, -1, "\x88\x9F", 2));
    // The data starts at bit 12, after 4 mode and 8 count bits. 0x889F - 0x8140 is 0x075F, and 7 *
    // 192 + 95 gives 1439.
    EXPECT_EQ(Bits(*qr, 12, 13), 0x07 * 0xC0 + 0x5F);

    // ABC then a long digit run: the alphanumeric segment stops before the thirteen digits.
    ASSERT_TRUE(qr->Encode(1, 0, false, -1, "ABC1234567890123", 0));
    EXPECT_EQ(Bits(*qr, 0, 4), 2);
    EXPECT_EQ(Bits(*qr, 4, 9), 3);
    // The first segment takes 4 + 9 header bits, 11 for the pair AB and 6 for the single C, so the
    // next mode starts at bit 30 and its count at bit 34.
    EXPECT_EQ(Bits(*qr, 13 + 11 + 6, 4), 1);
    EXPECT_EQ(Bits(*qr, 13 + 11 + 6 + 4, 10), 13);
}

TEST(QrSymbolEncoder, VersionRequestsAndLimits) {
    auto qr = Make();
    const std::string twenty(20, '7'); // level H version 1 holds 17 digits
    // The requested version 1 is too small for twenty digits: with the flag false the call fails,
    // with true it moves up to version 2. A larger request such as 5 is kept although 2 would do,
    // and its side is 17 + 4 * 5 = 37.
    EXPECT_FALSE(qr->Encode(3, 1, false, -1, twenty.data(), 20));
    ASSERT_TRUE(qr->Encode(3, 1, true, -1, twenty.data(), 20));
    EXPECT_EQ(qr->version, 2);
    ASSERT_TRUE(qr->Encode(3, 5, false, -1, twenty.data(), 20));
    EXPECT_EQ(qr->version, 5);
    EXPECT_EQ(qr->size, 37);

    // Version 40 at level 0 has 2956 * 8 = 23648 bits; less 4 for the mode and 16 for the count,
    // that leaves room for 2953 whole bytes.
    const std::string most(2953, 'a'), tooMany(2957, 'a');
    ASSERT_TRUE(qr->Encode(0, 0, false, -1, most.data(), 2953));
    EXPECT_EQ(qr->version, 40);
    // The extra byte is the string's own terminator, so the longer length still reads inside the
    // buffer.
    EXPECT_FALSE(qr->Encode(0, 0, false, -1, most.data(), 2954));
    EXPECT_FALSE(qr->Encode(0, 0, true, -1, tooMany.data(), 2957));
    EXPECT_FALSE(qr->Encode(1, 0, false, -1, "", 0));
    EXPECT_FALSE(qr->Encode(4, 0, false, -1, "1", 1));
}

TEST(QrSymbolEncoder, AutomaticMaskIsOneOfEight) {
    auto qr = Make();
    ASSERT_TRUE(qr->Encode(1, 0, false, -1, "HTTPS://EXAMPLE.COM/", 0));
    EXPECT_GE(qr->mask, 0);
    EXPECT_LE(qr->mask, 7);
    // Kept because the next Encode on the same object overwrites the mask and the modules.
    const int chosen = qr->mask;
    std::uint8_t autoModules[21][21];
    for (int x = 0; x < 21; ++x)
        for (int y = 0; y < 21; ++y) autoModules[x][y] = qr->modules[x][y];
    // Asking for the chosen mask by number must give the same symbol, module by module. The twenty
    // characters need 4 + 9 + 110 = 123 of the 128 data bits, so this is version 1 with 21 modules
    // a side.
    ASSERT_TRUE(qr->Encode(1, 0, false, chosen, "HTTPS://EXAMPLE.COM/", 0));
    for (int x = 0; x < 21; ++x)
        for (int y = 0; y < 21; ++y) ASSERT_EQ(qr->modules[x][y], autoModules[x][y]);
}

class QrDecode : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing decoder fails the test instead of skipping it, so the symbols cannot go
        // unjudged unnoticed.
        if (QStandardPaths::findExecutable("zbarimg").isEmpty())
            GTEST_FAIL() << "zbarimg missing (zbar-tools)";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(QrDecode, EveryMaskDecodes) {
    // Each mask is forced in turn, since the automatic choice might never pick some of them.
    for (int m = 0; m < 8; ++m) {
        auto qr = Make();
        ASSERT_TRUE(qr->Encode(2, 3, false, m, "MASK TEST 0123", 0));
        EXPECT_EQ(qr->mask, m);
        EXPECT_EQ(Zbar(SavePng(*qr, dir.filePath(QString("m%1.png").arg(m)))), "MASK TEST 0123")
            << "mask " << m;
    }
}

TEST_F(QrDecode, VersionsLevelsAndModesDecode) {
    const std::string kanji = acp::Encode("漢字表示");
    ASSERT_EQ(kanji.size(), 8u);
    struct Mode {
        const char* name;
        std::string unit;
        // For kanji this is per byte: 13 bits for a character of two bytes. There unitChars is 8,
        // which the code below uses to recognise the mode.
        double bitsPerChar;
        int unitChars;
    };
    const Mode modes[] = {
        {"numeric", "0123456789", 10.0 / 3, 10},
        {"alphanumeric", "AB CD$%*+-./:XY", 5.5, 15},
        {"byte", "hello world, ", 8, 13},
        {"kanji", kanji, 6.5, 8},
    };
    for (int version : {1, 7, 20, 40}) {
        for (int level = 0; level < 4; ++level) {
            for (const Mode& mode : modes) {
                // Takes off the mode indicator and a count field of 16 bits, the widest needed
                // here.
                const int usable = QrSymbolEncoder::DataCodewordsOf(version, level) * 8 - 4 - 16;
                // The 15 percent left free makes room for extra segment headers. Version 1 at
                // level 3 has 9 * 8 - 20 = 52 bits, and 52 * 0.85 / (10 / 3) gives 13 digits.
                int chars = static_cast<int>(usable * 0.85 / mode.bitsPerChar);
                // An odd length would cut the last two-byte character in half, so 7 becomes 6.
                if (mode.unitChars == 8) chars &= ~1;
                std::string data;
                while (static_cast<int>(data.size()) < chars) data += mode.unit;
                data.resize(chars);
                auto qr = Make();
                // The version may not grow here, so a text that does not fit fails instead of
                // quietly testing a larger symbol.
                ASSERT_TRUE(qr->Encode(level, version, false, -1, data.data(), chars))
                    << mode.name << " v" << version << " level " << level;
                ASSERT_EQ(qr->version, version);
                const QString png =
                    dir.filePath(QString("v%1l%2%3.png").arg(version).arg(level).arg(mode.name));
                // The decoder's output is compared as UTF-8, while the kanji were encoded from
                // CP932 bytes.
                const std::string expected = mode.unitChars == 8 ? acp::Decode(data) : data;
                EXPECT_EQ(Zbar(SavePng(*qr, png)), expected)
                    << mode.name << " v" << version << " level " << level;
            }
        }
    }
}
