// Bounded fuzzing of the readers of outside files: floor-plan documents and model heads.
#include "fixtures.h"

#include "dlgkit/helpers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include <random>

using namespace dlgkit;

namespace {
// Applies one to eight random edits, each at a position in the string as the earlier edits left
// it. The result can be longer, shorter, empty or even equal to the input.
std::string Mutate(std::string s, std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 3), byte(0, 255);
    const int edits = 1 + int(rng() % 8);
    // A cut at position 0 empties the string, and the loop must then stop because `rng() % 0` is
    // undefined.
    for (int i = 0; i < edits && !s.empty(); ++i) {
        const std::size_t at = rng() % s.size();
        switch (kind(rng)) {
        case 0: s[at] = char(byte(rng)); break;
        case 1: s.resize(at); break;
        case 2: s[at] = char(s[at] ^ (1 << (rng() % 8))); break;
        default: s.insert(at, std::string(1 + rng() % 16, char(byte(rng)))); break;
        }
    }
    return s;
}
} // namespace

TEST(DlgkitFuzz, FloorPlanDocumentsNeverCrashTheReaders) {
    QTemporaryDir dir;
    const QString plan = dir.path() + "/f.zrd";
    ASSERT_TRUE(dlgtest::MakeZrd(plan, "コメント"));
    const std::string good = dlgtest::Slurp(plan);
    // A fixed seed repeats the same inputs on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 rng(54);
    const std::string p = QFile::encodeName(plan).toStdString();
    for (int i = 0; i < 300; ++i) {
        // Each round starts from the intact document, so damage does not pile up.
        const std::string bytes = Mutate(good, rng);
        // The same bytes as a memory block, then as a file.
        std::string item;
        // The result is ignored because refusing a damaged block is a valid outcome.
        ReadZrdItemFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), "THUMBNAIL",
                              "Thumbnail.1", item);
        EXPECT_LE(item.size(), bytes.size());
        dlgtest::Spit(plan, bytes);
        const std::string comment = ReadZrdComment(p);
        // The factor is 3 because such a character takes up to three bytes in UTF-8.
        EXPECT_LE(comment.size(), 3 * good.size()); // each stored byte at most one character
        const QByteArray thumb = ReadZrdThumbnail(p);
        int w = 0, h = 0;
        if (!thumb.isEmpty())
            MakeThumbnail(thumb, 64, 64, w, h);
    }
}

TEST(DlgkitFuzz, ModelHeadsNeverCrashTheBitmapReader) {
    QTemporaryDir dir;
    const QString model = dir.path() + "/m.k3d";
    ASSERT_TRUE(dlgtest::MakeModel(model, "頭", 30, 20));
    const std::string good = dlgtest::Slurp(model);
    std::mt19937 rng(12);
    for (int i = 0; i < 500; ++i) {
        QByteArray bytes = QByteArray::fromStdString(Mutate(good, rng));
        // The buffer reads from `bytes` without copying it, so `bytes` must outlive it.
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        const QByteArray dib = ReadBitmapFile(b);
        EXPECT_LE(dib.size(), bytes.size());
        int w = 0, h = 0;
        if (!dib.isEmpty())
            MakeThumbnail(dib, 64, 64, w, h);
        dlgtest::Spit(model, bytes.toStdString());
        // Only surviving the call counts here, whatever comment comes back.
        ReadModelComment(model);
    }
}
