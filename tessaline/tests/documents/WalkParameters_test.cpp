// The walk methods' parameter sets and the user's custom set kept between runs.
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/qw_main/walk_params.h"

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

TEST(WalkParameters, BuiltInSetsAndTheStoredCustomSet) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(1);
    // The default root is chosen first because the key is deleted under it; a set left by an
    // earlier run would make the first read below succeed.
    Kxi_RegDeleteKey("WalkParam");
    int32_t h = 0, d = 0, s = 0, r = 0;
    ASSERT_NE(KxRegist().GetWlakParamCustom(h, d, s, r), 0) << "no set stored yet";
    // A value other than 0, so that the check after the load proves the load resets the method.
    Shell().WalkPaletteMethod = 3;
    QW_MAIN::LoadWalkParameters();
    EXPECT_EQ(Shell().WalkPaletteMethod, 0);
    const QW_MAIN::WalkParameterSet expected[6] = {{1500, 0, 60, 45}, {1000, 0, 60, 2},
                                                   {5000, 0, 60, 0},  {5000, 0, 60, 0},
                                                   {800, 0, 60, 15},  {400, 0, 60, 10}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Shell().WalkParameters[size_t(i)], expected[i]) << "method " << i;
    // No store call has run yet, so the load itself wrote these values, which equal the sixth row
    // above.
    ASSERT_EQ(KxRegist().GetWlakParamCustom(h, d, s, r), 0) << "the defaults are written";
    EXPECT_EQ((std::array{h, d, s, r}), (std::array{400, 0, 60, 10}));

    // The user's edits survive the next start, rounded to whole numbers.
    Shell().CustomWalkParameters = {1234.6f, -5.2f, 45, 7.5f};
    // Rounding goes to the nearest whole number, also below zero: 1234.6 gives 1235, -5.2 gives -5
    // and 7.5 gives 8.
    QW_MAIN::StoreWalkParameters();
    // Emptied so that the row 0 check below can pass only if the load fills the table again.
    Shell().WalkParameters = {};
    QW_MAIN::LoadWalkParameters();
    EXPECT_EQ(Shell().CustomWalkParameters, (QW_MAIN::WalkParameterSet{1235, -5, 45, 8}));
    EXPECT_EQ(Shell().WalkParameters[0], expected[0]);

    // Picture numbers do not follow method order: method 1 shows 02 and method 4 shows 01.
    const char* pictures[] = {"00", "02", "04", "03", "01", "05"};
    for (int16_t m = 0; m < 6; ++m)
        EXPECT_EQ(QW_MAIN::GetWalkMethodBitmap(m),
                  QStringLiteral("bitmap/palwalkc%1.bmp").arg(QLatin1String(pictures[m])));
    EXPECT_TRUE(QW_MAIN::GetWalkMethodBitmap(6).isEmpty());
    EXPECT_TRUE(QW_MAIN::GetWalkMethodBitmap(-1).isEmpty());
}

} // namespace
