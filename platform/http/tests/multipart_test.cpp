/*
 * Checks the exact bytes that Multipart lays out, using fixed boundaries so that the expected text
 * can be written down. Flatten joins the pieces into one string, and the tests compare it with the
 * whole body, framing included.
 */
#include "tlhttp/multipart.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

std::string Flatten(const tlhttp::Multipart& m) {
    std::string out;
    // A file piece carries a path rather than contents, so it shows up as the path in angle
    // brackets and needs no file on disk.
    for (const auto& piece : m.Pieces())
        out += piece.filePath.empty() ? piece.bytes : "<" + piece.filePath + ">";
    return out;
}

TEST(Multipart, LaysOutPartsByteForByte) {
    tlhttp::Multipart m("XXXXX");
    m.AddField("mode", "upload");
    m.AddField("cameras", "1;2;", "text/plain");
    // The explicit length of 3 keeps the trailing zero byte, which a plain C string would lose;
    // the s suffix on the expected literal serves the same end.
    m.AddBytes("thumb", "t.jpg", std::string("\xFF\xD8\0", 3));
    m.AddFile("file1", "/data/a b/scene.zip");
    EXPECT_EQ(m.ContentType(), "multipart/form-data; boundary=XXXXX");
    EXPECT_EQ(Flatten(m), "--XXXXX\r\n"
                          "Content-Disposition: form-data; name=\"mode\"\r\n\r\n"
                          "upload\r\n"
                          "--XXXXX\r\n"
                          "Content-Disposition: form-data; name=\"cameras\"\r\n"
                          "Content-Type: text/plain\r\n\r\n"
                          "1;2;\r\n"
                          "--XXXXX\r\n"
                          "Content-Disposition: form-data; name=\"thumb\"; "
                          "filename=\"t.jpg\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\n"
                          "\xFF\xD8\0\r\n"
                          "--XXXXX\r\n"
                          "Content-Disposition: form-data; name=\"file1\"; "
                          "filename=\"scene.zip\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\n"
                          "</data/a b/scene.zip>"
                          "\r\n--XXXXX--\r\n"s);
}

TEST(Multipart, EmptyBodyIsTheClosingLineAndNamesCannotBreakTheHeader) {
    tlhttp::Multipart empty("B");
    EXPECT_EQ(Flatten(empty), "--B--\r\n");

    tlhttp::Multipart m("B");
    // A raw quote would end the quoted name early and a raw CRLF would start a new header line, so
    // they must come out as %22 and %0D%0A.
    m.AddBytes("a\"b", "x\r\nContent-Type: evil\".txt", "v");
    EXPECT_EQ(Flatten(m), "--B\r\nContent-Disposition: form-data; name=\"a%22b\"; "
                          "filename=\"x%0D%0AContent-Type: evil%22.txt\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\nv\r\n--B--\r\n");

    tlhttp::Multipart a, b;
    EXPECT_NE(a.boundary(), b.boundary());
    EXPECT_GE(a.boundary().size(), 24u);
}

} // namespace
