// CTwain against the stand-in manager: a picture, a cancelled selection, a source that closes
// without a transfer and a failed transfer.
#include <corelink/CTwain.h>
#include <corelink/image.h>
#include <corelink/owner_drawn.h>

#include <tlos/dynlib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace corelink;

namespace {

std::string PackedPicture(int w, int h) {
    std::string b(40, '\0');
    const int32_t size = 40, bits = 24;
    std::memcpy(&b[0], &size, 4);
    std::memcpy(&b[4], &w, 4);
    std::memcpy(&b[8], &h, 4);
    b[12] = 1;
    std::memcpy(&b[14], &bits, 2);
    b.append(std::size_t(((w * 3 + 3) / 4) * 4 * h), '\x7f');
    return b;
}

struct StandIn {
    StandIn() : lib(platform::LoadLibrary("TWAIN_32.DLL")) {}
    ~StandIn() { platform::FreeLibrary(lib); }
    void Set(int mode, const std::string& picture = {}) {
        platform::GetProc<void (*)(int, const void*, uint32_t)>(lib, "TwainStandIn_Set")(
            mode, picture.data(), uint32_t(picture.size()));
    }
    int OpenCount() { return platform::GetProc<int (*)()>(lib, "TwainStandIn_OpenCount")(); }
    platform::HMODULE lib;
};

} // namespace

TEST(CTwain, AcquiresOnePictureOrNothing) {
    StandIn s;
    ASSERT_NE(s.lib, nullptr) << platform::DynlibLastError();
    s.Set(TWAIN_STANDIN_PICTURE, PackedPicture(3, 2));
    {
        CTwain twain;
        CDib dib;
        EXPECT_TRUE(twain.Acquire(dib));
        EXPECT_FALSE(twain.SourceEnabled());
        EXPECT_EQ(dib.GetHeader(0)->biWidth, 3);
    }
    EXPECT_EQ(s.OpenCount(), 0);
    for (int mode : {TWAIN_STANDIN_CANCEL, TWAIN_STANDIN_CLOSE, TWAIN_STANDIN_XFERFAILS}) {
        s.Set(mode, PackedPicture(3, 2));
        CTwain twain;
        CDib dib;
        EXPECT_FALSE(twain.Acquire(dib)) << mode;
        EXPECT_EQ(twain.Image(), nullptr) << mode;
        EXPECT_FALSE(twain.SourceEnabled()) << mode; // disabled and closed in every case
        EXPECT_EQ(s.OpenCount(), 0) << mode;
    }
}

TEST(OwnerDrawn, LinkButtonColours) {
    CButtonEx b;
    b.setText("link");
    EXPECT_EQ(b.TextColour(), QColor(0, 0, 255));
    b.setDown(true);
    EXPECT_EQ(b.TextColour(), QColor(255, 0, 0));
    b.setDown(false);
    b.setEnabled(false);
    EXPECT_EQ(b.TextColour(), QColor(160, 160, 160));
}

TEST(OwnerDrawn, WaitDialogSteps) {
    CWaitDialog d(nullptr, 1, "saving", 3);
    ASSERT_TRUE(d.Create());
    d.Step();
    d.Step();
    EXPECT_EQ(d.Steps(), 2);
    EXPECT_EQ(d.windowTitle(), "画像を保存しています");
}
