#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/sound.h"

#include <standins/path_programs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Sound, PlaysThroughThePlayerWithoutWaiting) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add(platform::kSoundPlayer));
    const std::string wav = platform::JoinPath(platform::TempDir(), "-done.wav");
    ASSERT_TRUE(platform::WriteFileAtomic(wav, "RIFF"));
    EXPECT_TRUE(platform::PlaySoundAsync(wav));
    // The call returns before the player has run, so its record is polled for up to 500 × 10 ms,
    // five seconds.
    for (int i = 0; i < 500 && programs.Calls(platform::kSoundPlayer).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto calls = programs.Calls(platform::kSoundPlayer);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"-q", "--", wav}));

    EXPECT_FALSE(platform::PlaySoundAsync(platform::JoinPath(platform::TempDir(), "none.wav")));
    EXPECT_FALSE(platform::PlaySoundAsync(""));
    // Gives a wrongly started player time to show up in the record.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(programs.Calls(platform::kSoundPlayer).size(), 1u);
}

} // namespace
