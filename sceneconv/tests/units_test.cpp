// The small pieces in tables: reply scanner, number reading, Base64, URL reader, reply rules,
// camera line, geometry, bitmap, buffered file, compression and the status texts.
#include "accordion.h"
#include "base64.h"
#include "buffered_file.h"
#include "classlib/archive.h"
#include "dib.h"
#include "math3d.h"
#include "protocol.h"
#include "reply_scanner.h"
#include "sceneconv/sceneconv.h"
#include "tlos/dynlib.h"
#include "tlos/paths.h"
#include "tltest/responders.h"

#include <QPainter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

using namespace sceneconv;

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Returns the file's bytes unchanged, thanks to binary mode. A file that can't be opened gives an
// empty string, so tests that need the content also check its size or compare it.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces any earlier content. The temporary stream is destroyed at the end of the statement, so
// the file is closed before a test opens it again.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// gzread returns 0 at the end and a negative number on an error, and both end the loop, so a
// broken file gives only what was unpacked until then. zlib also hands plain files through as they
// are, which is why the gzip header bytes are checked separately.
std::string Gunzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    std::string out;
    char buf[4096];
    int n;
    while (f && (n = gzread(f, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    if (f)
        gzclose(f);
    return out;
}

} // namespace

TEST(ReplyScanner, MatchesCapturesAndSplits) {
    ReplyScanner s;
    // The pattern takes the quoted text, then everything up to the character after the star. The
    // capture keeps the matched text itself but not the carriage return that ended it.
    ASSERT_EQ(s.Match("['Content-Length*\r']", "HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n"),
              1u);
    // Copied into a string because the scanner is reset and then used again to split this very
    // text.
    const std::string line = s.Item(0);
    EXPECT_EQ(line, "Content-Length: 1234");
    s.Reset();
    s.Split(line.c_str(), ':');
    ASSERT_EQ(s.Count(), 2u);
    EXPECT_STREQ(s.Item(1), " 1234");
    EXPECT_EQ(ReadInt(s.Item(1)), 1234);
    // One past the last item gives null and is a valid question to ask; loops may run up to and
    // including Count().
    EXPECT_EQ(s.Item(2), nullptr);

    // A search without a hit also clears the two items left by the split above.
    EXPECT_EQ(s.Match("['absent']", "something else"), 0u);
    EXPECT_EQ(s.Count(), 0u);
    // Only the first 4104 characters are searched.
    EXPECT_EQ(s.Match("['needle']", (std::string(4104, 'x') + "needle").c_str()), 0u);
    // 4098 + 6 = 4104, so the word ends exactly at the limit and is still found.
    EXPECT_EQ(s.Match("['needle']", (std::string(4098, 'x') + "needle").c_str()), 1u);
    // A capture without its terminator runs to the end of the source.
    ASSERT_EQ(s.Match("['key:*\r']", "a key:value"), 1u);
    EXPECT_STREQ(s.Item(0), "key:value");

    ReplyScanner pieces;
    // The empty piece between the two commas is dropped, so item numbers count only pieces with
    // text in them.
    pieces.Split("a,,b", ',');
    ASSERT_EQ(pieces.Count(), 2u);
    EXPECT_STREQ(pieces.Item(0), "a");
    EXPECT_STREQ(pieces.Item(1), "b");
    ReplyScanner empty;
    empty.Split("", ',');
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.Split(nullptr, ','), 0);
}

TEST(ReplyScanner, ReadsNumbersAsTheServerWritesThem) {
    // Leading blanks and one sign are taken, and reading stops at the first character that is no
    // digit. Text without a number gives 0, and a number too large for an int gives the largest
    // int.
    const std::pair<const char*, int> cases[] = {
        {"42", 42}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadInt(text), value) << text;
}

TEST(Base64, EncodesWithinTheCapacity) {
    std::string out;
    // 11 bytes make four groups of three, the last one padded with a single '=': 16 characters.
    ASSERT_EQ(CBase64::Encode("user:secret", out, 512), 1);
    EXPECT_EQ(out, "dXNlcjpzZWNyZXQ=");
    ASSERT_EQ(CBase64::Encode("ab", out, 512), 1);
    EXPECT_EQ(out, "YWI=");
    // With a line length of 4 every line is ended by CR LF, including the last one.
    ASSERT_EQ(CBase64::Encode("abcdef", out, 512, -1, 4), 1);
    EXPECT_EQ(out, "YWJj\r\nZGVm\r\n");
    // The check uses the formula, not the real length: "abc" becomes just four characters, yet a
    // capacity of 7 is refused.
    EXPECT_EQ(CBase64::Encode("abc", out, 7), 0); // needs (3 / 3 + 1) * 4 = 8
}

TEST(HttpClient, ReadsTheUrlParts) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"http://render.example/VardelloRenderSystem/GetJobStatus", true, "render.example", 80,
         "VardelloRenderSystem/GetJobStatus"},
        {"http://127.0.0.1:8080/a/b?x=1", true, "127.0.0.1", 8080, "a/b?x=1"},
        {"http://host/123/x", true, "host", 80, "123/x"},
        {"http://host", true, "host", 80, ""},
        {"no slashes", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        // A new client for each address, so no host or port is carried over from the row before.
        HttpClient client;
        EXPECT_EQ(client.ParseUrl(c.url), c.ok) << c.url;
        if (!c.ok)
            continue;
        EXPECT_EQ(client.host, c.host) << c.url;
        EXPECT_EQ(client.port, c.port) << c.url;
        EXPECT_EQ(client.path, c.path) << c.url;
    }
    // The job id is added with '?' when the address has no query yet and with '&' when it has one.
    EXPECT_EQ(WithJobId("http://h/s", "j1"), "http://h/s?jobGUID=j1");
    EXPECT_EQ(WithJobId("http://h/s?a=b", "j1"), "http://h/s?a=b&jobGUID=j1");
}

TEST(JobReply, InterpretsEveryReplyCase) {
    struct Case {
        const char* reply;
        int exchange;
        int result;
    };
    // A negative exchange result comes back unchanged, whatever the text says. Some states count
    // only together with their detail line: status 1 gives 9 alone but 1 with a percentage, and
    // status 4 without an image address gives 9 too. A status number that isn't known, or is
    // missing before the bracket, gives 7.
    const Case cases[] = {
        {"", 0, 9},
        {"anything", -9, -9},
        {"upload:finished:ok\r\nGetJobStatusServlet:status:3(Rendering)\r\n", 0, 0},
        {"file:finished:\r\n", 0, 0},
        {"file:success:\r\n", 0, 0},
        {"GetJobStatusServlet:failure:no_job_for_this_id\r\n", 0, 14},
        {"cameras:failure:incorrect_id\r\n", 0, 15},
        {"file:failure:disk\r\n", 0, -14},
        {"upload:failure:x\r\n", 0, -13},
        {"KillJob_servlet:success\r\n", 0, 0},
        {"KillJob_servlet:failure\r\n", 0, 11},
        {"GetJobStatusServlet:status:0(Preprocessing)\r\n", 0, 0},
        {"GetJobStatusServlet:status:1(Uploading)\r\n", 0, 9},
        {"GetJobStatusServlet:status:1(Uploading)\r\nGetJobStatusServlet:percent_complete:5\r\n", 0,
         1},
        {"GetJobStatusServlet:status:3(Rendering)\r\n", 0, 9},
        {"GetJobStatusServlet:status:4(Complete)\r\n", 0, 9},
        {"GetJobStatusServlet:status:6(Terminated)\r\n", 0, 6},
        {"GetJobStatusServlet:status:8(Waiting)\r\n", 0, 8},
        {"GetJobStatusServlet:status:12(New)\r\n", 0, 7},
        {"GetJobStatusServlet:status\r\n", 0, 9},
        {"GetJobStatusServlet:status:(\r\n", 0, 7},
        {"<html>Write Error</html>", 0, 13},
        {"nothing known", 0, 9},
    };
    for (const Case& c : cases) {
        // Interpret also fills fields of the object, so each row gets a fresh one.
        JobReply r;
        EXPECT_EQ(r.Interpret(c.reply, c.exchange), c.result) << c.reply;
    }
    JobReply rendering;
    // The same status 3 gave 9 in the table; here the percentage and progress address lines come
    // with it, and the result is 3.
    EXPECT_EQ(rendering.Interpret("GetJobStatusServlet:status:3(Rendering)\r\n"
                                  "GetJobStatusServlet:percent_complete:42\r\n"
                                  "GetJobStatusServlet:progress_url:http://x/y\r\n",
                                  0),
              3);
    EXPECT_EQ(rendering.renderPercent, 42);
    JobReply queued;
    // Unlike the rendering state, the queued state is accepted without its detail line, and the
    // position then stays 0.
    EXPECT_EQ(queued.Interpret("GetJobStatusServlet:status:2(Ready)\r\n", 0), 2);
    EXPECT_EQ(queued.queuePosition, 0);
    // The same object takes a second reply, and the new position replaces the 0.
    EXPECT_EQ(queued.Interpret("GetJobStatusServlet:status:2(Ready)\r\n"
                               "GetJobStatusServlet:queue_position:7\r\n",
                               0),
              2);
    EXPECT_EQ(queued.queuePosition, 7);
    JobReply done;
    EXPECT_EQ(done.Interpret("GetJobStatusServlet:status:4(Complete)\r\n"
                             "GetJobStatusServlet:image_url:http://h:81/img/view.jpg\r\n",
                             0),
              4);
    EXPECT_EQ(done.imageUrl, "http://h:81/img/view.jpg");
    JobReply cameras;
    // The key is the text after the second colon, without the line end.
    EXPECT_EQ(cameras.Interpret("cameras:finished:KEY-123\r\n", 0), 0);
    EXPECT_EQ(cameras.uploadKey, "KEY-123");
}

TEST(Protocol, CameraLineNamesTheSelectedCameras) {
    CameraRecord c[3] = {};
    std::strcpy(c[0].jobId, "J0");
    c[0].selected = 1, c[0].width = 800, c[0].height = 600, c[0].on = 1;
    std::strcpy(c[0].imageType, "jpg");
    // The camera in the middle is left out of the line and of the count.
    c[1].selected = 0;
    std::strcpy(c[2].jobId, "J2");
    c[2].selected = 1, c[2].width = 640, c[2].height = 480, c[2].on = 0;
    std::strcpy(c[2].imageType, "bmp");
    // The second field is the number of selected cameras. The number after each job id counts
    // selected cameras from 1 and isn't the array index: c[2] is written as 2.
    EXPECT_EQ(CameraLine(1234, c, 3), "1234;2;J0,1,800,600,jpg,on;J2,2,640,480,bmp,off;");
    const std::string boundary = MakeBoundary();
    // 24 dashes followed by a decimal number. std::stol throws if no digits follow, which also
    // fails the test.
    EXPECT_EQ(boundary.compare(0, 24, std::string(24, '-')), 0);
    const long v = std::stol(boundary.substr(24));
    EXPECT_GE(v, 1000000);
    EXPECT_LE(v, 5000000);
}

TEST(Math3d, VectorsAndMatrices) {
    C3DMatrix r;
    // A quarter turn about z takes the x axis to the y axis. The result is compared with IsEqual
    // because the float sine and cosine aren't exact.
    r.SetRotation(static_cast<float>(M_PI / 2), C3DVector(0, 0, 1));
    const C3DVector turned = r.Transform(C3DVector(1, 0, 0, 1));
    EXPECT_TRUE(turned.IsEqual(C3DVector(0, 1, 0))) << turned.x << " " << turned.y;
    // IsEqual leaves w out, so w needs a check of its own wherever it matters.
    EXPECT_FLOAT_EQ(turned.w, 1);

    C3DMatrix t;
    t.SetTranslation(C3DVector(1, 2, 3, 1));
    // T.Multiply(R) is R x T: a point is turned first, then moved.
    const C3DVector p = t.Multiply(r).Transform(C3DVector(1, 0, 0, 1));
    EXPECT_TRUE(p.IsEqual(C3DVector(1, 3, 3))) << p.x << " " << p.y << " " << p.z;

    C3DMatrix inverse;
    t.RigidInverse(inverse);
    C3DMatrix expected;
    expected.SetTranslation(C3DVector(-1, -2, -3, 1));
    EXPECT_TRUE(inverse.IsEqual(expected));

    C3DMatrix general;
    // Vectors are rows here, so the last row holds the translation. The scale of 2, 4 and 8 means
    // this matrix needs the general inverse and not the rigid one.
    const float values[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1};
    C3DMatrix m(values);
    m.Inverse(general);
    // The inverse takes (5, 6, 7) to ((5-1)/2, (6-2)/4, (7-3)/8) = (2, 1, 0.5), and the matrix
    // brings it back.
    const C3DVector back = m.Transform(general.Transform(C3DVector(5, 6, 7, 1)));
    EXPECT_TRUE(back.IsEqual(C3DVector(5, 6, 7)));

    // The second row is all zero, so the determinant is 0 and no inverse exists.
    const float singular[16] = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3};
    std::vector<std::string> messages;
    {
        // The sink catches debug output only inside this block; the list of messages is declared
        // outside so that it can be read afterwards.
        platform::ScopedDebugOutputSink sink([&](std::string_view t) { messages.emplace_back(t); });
        C3DMatrix(singular).Inverse(general);
    }
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find("Singular Matrix"), std::string::npos);
    // Inverse reports the singular matrix but still writes its result. general held finite values
    // before the call, so an infinite element or one that is not a number must come from it.
    bool nonFinite = false;
    for (auto& row : general.m)
        for (float e : row)
            nonFinite |= !std::isfinite(e);
    EXPECT_TRUE(nonFinite);

    // A vector of length 0 can't be scaled to 1, so the result is zero instead of a division by
    // zero. Normalize writes x, y and z only: the 7 in out.w survives.
    C3DVector zero(0, 0, 0, 1), out(9, 9, 9, 7);
    zero.Normalize(out);
    EXPECT_TRUE(out.IsEqual(C3DVector(0, 0, 0)));
    EXPECT_FLOAT_EQ(out.w, 7);
    EXPECT_TRUE(C3DVector(1, 0, 0).Cross(C3DVector(0, 1, 0)).IsEqual(C3DVector(0, 0, 1)));
    EXPECT_FLOAT_EQ(C3DVector(3, 4, 0).Length(), 5);

    C3DMatrix look;
    look.LookAt(C3DVector(0, 0, 0, 1), 0, C3DVector(0, 1, 0), C3DVector(0, 0, 1));
    // With row vectors, x stays as it is, the third argument (0, 1, 0) comes out as +z and the
    // fourth, (0, 0, 1), as -y.
    const float rows[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(look.Get(i, j), rows[i][j], 1e-6) << i << "," << j;
    EXPECT_FLOAT_EQ(CMath::DegreesToRadians(180), 3.1415927f);
    EXPECT_FLOAT_EQ(CMath::RadiansToDegrees(3.1415927f), 180);
}

// The component accessors, copies and heap clones the scene writer's callers may use: each
// reaches its own component, and a clone lives on after its original changes.
TEST(Math3d, AccessorsAssignAndClone) {
    C3DVector v(0, 0, 0, 0);
    v.SetX(1);
    v.SetY(2);
    v.SetZ(3);
    v.SetW(4);
    EXPECT_EQ(std::vector<float>({v.GetX(), v.GetY(), v.GetZ(), v.GetW()}),
              std::vector<float>({1, 2, 3, 4}));
    std::unique_ptr<C3DVector> copy = v.Clone();
    // The original is overwritten before the clone is looked at, so a clone that shared its
    // components would show 9s.
    v.Set(9, 9, 9, 9);
    EXPECT_EQ(std::vector<float>({copy->x, copy->y, copy->z, copy->w}),
              std::vector<float>({1, 2, 3, 4}));
    v.Assign(*copy);
    EXPECT_FLOAT_EQ(v.GetW(), 4) << "assignment copies all four components";

    const float values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    C3DMatrix m(values);
    std::unique_ptr<C3DMatrix> clone = m.Clone();
    // As with the vector, the original is reset first, and only an independent clone still has the
    // sixteen values.
    m.SetIdentity();
    C3DMatrix assigned;
    assigned.Assign(*clone);
    for (int i = 0; i < 16; ++i) {
        // Elements are stored row by row: values[6], which is 7, is row 1, column 2.
        EXPECT_FLOAT_EQ(clone->Get(i / 4, i % 4), values[i]) << i;
        EXPECT_FLOAT_EQ(assigned.Get(i / 4, i % 4), values[i]) << i;
    }
}

TEST(Dib, ReadsRowsFromTheTopAndRefusesOtherFiles) {
    const std::string dir = platform::TempDir();
    CDib rgb(3, 2, 24);
    // 3 pixels x 3 bytes = 9, rounded up to a multiple of four.
    EXPECT_EQ(rgb.RowSize(), 12);
    ASSERT_TRUE(rgb.MakeSection(nullptr)); // a new bitmap has a header and no bits yet
    // Stored bottom row first: pixel (0, 0) is the first pixel of the last stored row.
    rgb.Bits()[12] = 0x11, rgb.Bits()[13] = 0x22, rgb.Bits()[14] = 0x33;
    ASSERT_TRUE(rgb.SaveToFile(dir + "/rgb.bmp"));
    CDib back;
    ASSERT_TRUE(back.LoadFromFile(dir + "/rgb.bmp"));
    EXPECT_EQ(back.Size(), std::make_pair(3, 2));
    EXPECT_EQ(back.PixelAt(0, 0), 0x332211u);
    EXPECT_EQ(back.PixelAt(0, 1), 0u);
    // Coordinates outside the picture give 0; neither row padding nor memory before the bits is
    // read.
    EXPECT_EQ(back.PixelAt(3, 0), 0u);
    EXPECT_EQ(back.PixelAt(0, -1), 0u);

    CDib nibbles(9, 1, 4);
    // 9 pixels of 4 bits need 36 bits, so 5 bytes, padded to 8.
    EXPECT_EQ(nibbles.RowSize(), 8);
    ASSERT_TRUE(nibbles.MakeSection(nullptr));
    nibbles.SetColour(5, 0xAA, 0xBB, 0xCC);
    nibbles.Bits()[4] = 0x05; // x = 9 is outside; x = 8 takes the high half of byte 4
    // The left pixel sits in the high half of a byte: x = 0 gets colour 5 and x = 1 gets colour 0.
    nibbles.Bits()[0] = 0x50;
    ASSERT_TRUE(nibbles.SaveToFile(dir + "/nib.bmp"));
    ASSERT_TRUE(back.LoadFromFile(dir + "/nib.bmp"));
    EXPECT_EQ(back.PixelAt(0, 0), 0xAABBCCu);
    EXPECT_EQ(back.PixelAt(1, 0), 0u);
    EXPECT_EQ(back.PixelAt(8, 0), 0u);

    Write(dir + "/png.bmp", "\x89PNG\r\n\x1a\n more bytes");
    EXPECT_FALSE(back.LoadFromFile(dir + "/png.bmp"));
    // A refused file leaves the bitmap empty; the picture loaded before it is gone.
    EXPECT_EQ(back.Size(), std::make_pair(0, 0));
    // A header that promises more than the file holds.
    std::string truncated = Read(dir + "/rgb.bmp");
    // The headers take 14 + 40 = 54 bytes, which leaves 6 of the 24 bytes of pixels.
    truncated.resize(60);
    Write(dir + "/short.bmp", truncated);
    EXPECT_FALSE(back.LoadFromFile(dir + "/short.bmp"));
    EXPECT_FALSE(back.LoadFromFile(dir + "/missing.bmp"));
}

// An 8-bit bitmap of 6 x 2 with runs in its rows, as a file of its own.
std::string RunsBitmap(const std::string& path) {
    CDib dib(6, 2, 8);
    // Checks in this helper are EXPECT and not ASSERT, because ASSERT returns without a value and
    // can't be used in a function that returns a string.
    EXPECT_EQ(dib.Bits(), nullptr) << "a new bitmap has no bits yet";
    EXPECT_TRUE(dib.MakeSection(nullptr));
    EXPECT_FALSE(dib.MakeSection(nullptr)) << "a bitmap with bits gets no second section";
    dib.SetColour(1, 200, 10, 10);
    dib.SetColour(2, 10, 200, 10);
    // Six pixels and two bytes of padding per row. The first array is stored first and so is the
    // bottom row: all colour 1, while the top row has three pixels of each colour.
    const uint8_t rows[2][8] = {{1, 1, 1, 1, 1, 1, 0, 0}, {2, 2, 2, 1, 1, 1, 0, 0}};
    std::memcpy(dib.Bits(), rows, sizeof rows);
    EXPECT_TRUE(dib.SaveToFile(path));
    return path;
}

// Lists the pixels row by row from the top and drops the alpha byte, so that images of different
// formats can be compared by colour alone.
std::vector<uint32_t> Pixels(const QImage& image) {
    std::vector<uint32_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.pixel(x, y) & 0xFFFFFF);
    return out;
}

// Keeps the order in which the boxes were shown, so a comparison checks both the texts and their
// sequence.
std::vector<std::string> BoxTexts(const std::vector<platform::MessageBoxRequest>& boxes) {
    std::vector<std::string> out;
    for (const auto& b : boxes)
        out.push_back(b.text);
    return out;
}

TEST(Dib, PaletteSectionAndRunLengthForms) {
    const std::string path = RunsBitmap(platform::TempDir() + "/runs.bmp");
    CDib dib;
    ASSERT_TRUE(dib.LoadFromFile(path));
    // The table has all 256 entries of an 8-bit bitmap, although only two were given a colour.
    ASSERT_EQ(dib.Palette().size(), 256u);
    EXPECT_EQ(dib.Palette()[1], qRgb(200, 10, 10));
    EXPECT_EQ(dib.SelectPaletteInto(nullptr, true), 256);
    EXPECT_FALSE(dib.UseHalftonePalette(nullptr)) << "the bitmap has a colour table";
    const QImage plain = dib.MakeDeviceBitmap(nullptr);
    ASSERT_EQ(plain.size(), QSize(6, 2));
    // Row 0 of the picture is the last row stored.
    EXPECT_EQ(plain.pixel(0, 0) & 0xFFFFFF, 0x0AC80Au);
    EXPECT_EQ(plain.pixel(0, 1) & 0xFFFFFF, 0xC80A0Au);

    // Compression 1 is the 8-bit run-length form. The plain form takes 2 rows x 8 bytes = 16, and
    // the runs must come out smaller while the picture stays the same.
    ASSERT_TRUE(dib.Recompress(nullptr, true));
    EXPECT_EQ(dib.Compression(), 1u);
    EXPECT_LT(dib.ImageSize(), 16u);
    EXPECT_EQ(Pixels(dib.MakeDeviceBitmap(nullptr)), Pixels(plain));
    // The way back gives the plain size again, and the pixels must survive both directions.
    ASSERT_TRUE(dib.Recompress(nullptr, false));
    EXPECT_EQ(dib.Compression(), 0u);
    EXPECT_EQ(dib.ImageSize(), 16u);
    EXPECT_EQ(Pixels(dib.MakeDeviceBitmap(nullptr)), Pixels(plain));

    // A section takes no run-length form; neither does a 24-bit picture.
    CDib section;
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    ASSERT_TRUE(section.ReadSection(file.get(), nullptr));
    EXPECT_TRUE(section.InSection());
    EXPECT_FALSE(section.Recompress(nullptr, true));
    CDib rgb(2, 2, 24);
    ASSERT_TRUE(rgb.MakeSection(nullptr));
    // A 24-bit bitmap has no colour table of its own, so here the halftone palette is accepted.
    EXPECT_TRUE(rgb.UseHalftonePalette(nullptr));
    EXPECT_EQ(rgb.Palette().size(), 256u);
    CDib loaded;
    ASSERT_TRUE(rgb.SaveToFile(platform::TempDir() + "/rgb22.bmp"));
    // Loaded back from a file because rgb itself is a section, which would be refused for that
    // reason alone; this one is refused for its 24 bits.
    ASSERT_TRUE(loaded.LoadFromFile(platform::TempDir() + "/rgb22.bmp"));
    EXPECT_FALSE(loaded.Recompress(nullptr, true));

    // A run-length file is refused as a section, with the message.
    ASSERT_TRUE(dib.Recompress(nullptr, true));
    ASSERT_TRUE(dib.SaveToFile(platform::TempDir() + "/rle.bmp"));
    // Answers the expected message box with OK and records it, so nobody has to be there to close
    // it.
    tltest::MessageBoxScript boxes({platform::IDOK});
    File rle(std::fopen((platform::TempDir() + "/rle.bmp").c_str(), "rb"), &std::fclose);
    EXPECT_FALSE(section.ReadSection(rle.get(), nullptr));
    EXPECT_EQ(BoxTexts(boxes.requests()), std::vector<std::string>{"ReadSection error"});
    // The failed read also drops the picture the section held until then.
    EXPECT_EQ(section.Size(), std::make_pair(0, 0));
}

TEST(Dib, MemoryAndMappedFiles) {
    const std::string dir = platform::TempDir();
    const std::string path = RunsBitmap(dir + "/runs2.bmp");
    const std::string bytes = Read(path);

    // Packed memory handed over: the bits follow the colour table.
    auto* memory = new uint8_t[bytes.size() - 14];
    std::memcpy(memory, bytes.data() + 14, bytes.size() - 14);
    CDib attached;
    ASSERT_TRUE(attached.AttachMemory(memory, true, false));
    EXPECT_EQ(attached.Size(), std::make_pair(6, 2));
    // Row 1 is the row stored first, all colour 1; pixel (1, 0) lies in the green half of the top
    // row.
    EXPECT_EQ(attached.PixelAt(4, 1), 0xC80A0Au);
    EXPECT_EQ(attached.PixelAt(1, 0), 0x0AC80Au);
    // 40 bytes of header and 256 x 4 = 1024 bytes of colour table come before the bits, which are
    // used in place and not copied.
    EXPECT_EQ(attached.Bits(), memory + 40 + 1024);

    // A mapped copy writes through to its file.
    const std::string mapped = dir + "/mapped.bmp";
    ASSERT_TRUE(attached.SaveToMappedFile(mapped));
    EXPECT_TRUE(attached.Mapped());
    // 14 + 40 + 1024 + 16 = 1094 bytes, the same as the ordinary file.
    EXPECT_EQ(Read(mapped).size(), bytes.size());
    attached.Bits()[0] = 2; // row 1 of the picture, first pixel
    // Lets go of the mapping before the file is mapped again; the changed byte has to be found
    // through the file.
    attached.Clear();
    CDib back;
    ASSERT_TRUE(back.MapFromFile(mapped, false));
    EXPECT_EQ(back.PixelAt(0, 1), 0x0AC80Au);
    // The neighbour keeps its old colour, so only the one byte was changed.
    EXPECT_EQ(back.PixelAt(1, 1), 0xC80A0Au);

    // One answer for each of the four refusals below, whose texts are compared in order at the
    // end.
    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK, platform::IDOK, platform::IDOK});
    Write(dir + "/empty.bmp", "");
    EXPECT_FALSE(back.MapFromFile(dir + "/empty.bmp", false));
    Write(dir + "/other.bmp", "\x89PNG\r\n\x1a\n more bytes, well beyond fifty-four of them in all");
    EXPECT_FALSE(back.MapFromFile(dir + "/other.bmp", true));
    EXPECT_FALSE(back.Mapped());
    std::string cut = bytes;
    // 100 bytes hold both headers but only the start of the colour table.
    cut.resize(100);
    Write(dir + "/cut.bmp", cut);
    EXPECT_FALSE(back.MapFromFile(dir + "/cut.bmp", false));
    // The header begins with its own size, which reads 12 here and not 40. The array is on the
    // stack, so it's passed without handing it over.
    uint8_t notAHeader[40] = {12};
    EXPECT_FALSE(back.AttachMemory(notAHeader, false, false));
    EXPECT_EQ(BoxTexts(boxes.requests()),
              (std::vector<std::string>{"Empty bitmap file", "Invalid bitmap file",
                                        "Invalid bitmap file", "AttachMemory error"}));
}

TEST(Dib, DrawsStoresAndPacks) {
    const std::string path = RunsBitmap(platform::TempDir() + "/runs3.bmp");
    CDib dib;
    ASSERT_TRUE(dib.LoadFromFile(path));
    QImage target(12, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        // The painter lives in a block of its own, so drawing has ended before the pixels are
        // read.
        QPainter dc(&target);
        ASSERT_TRUE(dib.StretchTo(dc, 0, 0, 12, 4));
        CDib none;
        EXPECT_FALSE(none.StretchTo(dc, 0, 0, 12, 4));
    }
    // Twice the size, pixel for pixel doubled.
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFF, 0x0AC80Au);
    // Halving the target position gives the source: (5, 0) comes from (2, 0), the last green
    // pixel, and (9, 1) from (4, 0), a red one.
    EXPECT_EQ(target.pixel(5, 0) & 0xFFFFFF, 0x0AC80Au);
    EXPECT_EQ(target.pixel(9, 1) & 0xFFFFFF, 0xC80A0Au);
    EXPECT_EQ(target.pixel(0, 3) & 0xFFFFFF, 0xC80A0Au);

    classlib::CArchive store;
    dib.Serialize(store);
    // Five bytes behind the bitmap show whether loading stops where the bitmap ends.
    store.Write("after", 5);
    const std::string data = store.TakeData();
    // The archive form is the bitmap file itself, byte for byte.
    EXPECT_EQ(data.substr(0, data.size() - 5), Read(path));
    classlib::CArchive load(data);
    CDib copy;
    // The same method stores or loads, depending on the kind of archive it is given.
    copy.Serialize(load);
    EXPECT_EQ(copy.PixelAt(3, 0), dib.PixelAt(3, 0));
    EXPECT_EQ(load.Remaining(), 5u) << "loading reads the bitmap and nothing after it";

    QImage two(3, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(9, 8, 7));
    two.setPixel(1, 0, qRgb(9, 8, 7));
    two.setPixel(2, 0, qRgb(1, 2, 3));
    // Compression 1 is run length for 8 bits and 2 is run length for 4 bits. The picture has just
    // two colours, so even the 4-bit form can return them exactly.
    for (const auto& [bits, compression] : {std::pair{8, 1u}, {8, 0u}, {24, 0u}, {4, 2u}}) {
        std::vector<uint8_t> packed = CDib::PackDeviceBitmap(two, bits, compression);
        ASSERT_FALSE(packed.empty()) << bits << "/" << compression;
        // The packed bytes are copied to a new[] block, since the bitmap takes over what it is
        // handed and the vector frees its own memory.
        auto* memory = new uint8_t[packed.size()];
        std::memcpy(memory, packed.data(), packed.size());
        CDib unpacked;
        ASSERT_TRUE(unpacked.AttachMemory(memory, true, false));
        EXPECT_EQ(unpacked.Compression(), compression);
        EXPECT_EQ(Pixels(unpacked.MakeDeviceBitmap(nullptr)),
                  (std::vector<uint32_t>{0x090807, 0x090807, 0x010203}))
            << bits << "/" << compression;
    }
    EXPECT_TRUE(CDib::PackDeviceBitmap(two, 32, 3).empty()) << "bit fields are refused";
    // Run-length forms exist for 4 and 8 bits only, so 24 bits with compression 1 gives an empty
    // result.
    EXPECT_TRUE(CDib::PackDeviceBitmap(two, 24, 1).empty());

    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK});
    EXPECT_FALSE(CDib::SaveWindowArea(nullptr, platform::TempDir() + "/window.bmp"));
    EXPECT_FALSE(dib.SaveToFile(platform::TempDir() + "/no/such/folder/x.bmp"));
    EXPECT_EQ(BoxTexts(boxes.requests()),
              (std::vector<std::string>{"DC Not Found", "write error"}));
}

TEST(BufferedFile, WritesInBlocksAndOnlyCloseKeepsTheRest) {
    const std::string dir = platform::TempDir();
    {
        CBufferedFile f(dir + "/out.txt", 4096);
        f.Write(std::string(10000, 'a'));
        // Only full blocks go out: 2 x 4096 = 8192 are written and 10000 - 8192 = 1808 wait in the
        // buffer until Close.
        EXPECT_EQ(f.written(), 8192u);
        EXPECT_EQ(f.fill(), 1808u);
        f.Close();
    }
    EXPECT_EQ(Read(dir + "/out.txt").size(), 10000u);
    {
        CBufferedFile f(dir + "/lost.txt", 4096);
        // Less than one block and no Close: after the destructor there is no file at all, not even
        // an empty one.
        f.Write(std::string(100, 'b'));
    }
    EXPECT_NE(access((dir + "/lost.txt").c_str(), F_OK), 0);
    try {
        CBufferedFile f(dir + "/no/such/folder/x.mi", 4096);
        // Reached only if the constructor doesn't throw; without this line a missing exception
        // would pass unnoticed.
        ADD_FAILURE() << "opened";
    } catch (const ConverterFailure& e) {
        EXPECT_EQ(e.code, -3);
    }
}

TEST(Accordion, CompressesBesideTheSourceWithItsOwnHeader) {
    const std::string dir = platform::TempDir();
    std::string scene;
    for (int i = 0; i < 5000; ++i)
        scene += "\t\tv " + std::to_string(i) + "\n";
    Write(dir + "/scene.mi", scene);
    Accordion::CAccordion a(1024);
    ASSERT_EQ(a.Compress(dir + "/scene.mi"), 0);
    EXPECT_EQ(a.outputName(), dir + "/scene.mi.gz");
    const std::string gz = Read(a.outputName());
    // A gzip file has at least 10 bytes of header and 8 of trailer.
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(static_cast<uint8_t>(gz[0]), 0x1F);
    EXPECT_EQ(static_cast<uint8_t>(gz[1]), 0x8B);
    // With the time fixed at 0, the header doesn't depend on when the file was packed.
    EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')); // time 0
    EXPECT_EQ(static_cast<uint8_t>(gz[9]), 11);       // the system byte
    // Unpacking with zlib shows that an ordinary reader accepts the file with this header.
    EXPECT_EQ(Gunzip(a.outputName()), scene);

    Write(dir + "/empty.mi", "");
    ASSERT_EQ(a.Compress(dir + "/empty.mi"), 0);
    EXPECT_EQ(Gunzip(dir + "/empty.mi.gz"), "");
    // An empty source still gives a complete file: 10 bytes of header, 2 of empty deflate data and
    // 8 of trailer.
    EXPECT_EQ(Read(dir + "/empty.mi.gz").size(), 20u);

    // A source that doesn't exist and an empty name give the same code.
    EXPECT_EQ(a.Compress(dir + "/missing.mi"), -5);
    EXPECT_EQ(a.Compress(""), -5);
    // A source named with ".gz" writes to its name up to the first ".gz".
    Write(dir + "/again.gz.mi", "x");
    ASSERT_EQ(a.Compress(dir + "/again.gz.mi"), 0);
    // The cut is made at the first ".gz" even in the middle of the name, so ".mi" is lost too.
    EXPECT_EQ(a.outputName(), dir + "/again");
}

TEST(Math3d, VectorsAndMatricesGoThroughTheArchive) {
    C3DVector v(1.5f, -2, 3, 0.5f);
    C3DMatrix m;
    m.SetRotation(0.3f, C3DVector(1, 1, 0));
    // Adds a translation, so that the matrix read back is checked beyond its rotation part.
    m.m[3][0] = 7;
    classlib::CArchive out;
    // The casts choose the operator that writes a whole object with its class tag through a base
    // pointer.
    out << static_cast<const classlib::CObject*>(&v) << static_cast<const classlib::CObject*>(&m);
    const std::string bytes = out.TakeData();
    // Class tag 0xFFFF, schema 1, the name, then x, y, z, w.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFF");
    // The length is given because the second byte is zero and would otherwise end the string.
    EXPECT_EQ(bytes.substr(2, 2), std::string("\x01\x00", 2));
    EXPECT_NE(bytes.find("C3DVector"), std::string::npos);
    classlib::CArchive in(bytes);
    // Objects have to be read in the order they were written. The caller owns each one, so it goes
    // straight into a unique_ptr.
    std::unique_ptr<C3DVector> v2(in.ReadObjectAs<C3DVector>());
    std::unique_ptr<C3DMatrix> m2(in.ReadObjectAs<C3DMatrix>());
    ASSERT_TRUE(v2 && m2);
    EXPECT_TRUE(v2->IsEqual(v));
    // Checked on its own, since IsEqual would not notice a lost w.
    EXPECT_FLOAT_EQ(v2->w, 0.5f);
    EXPECT_TRUE(m2->IsEqual(m));
}
