/*
 * Checks the module player on its own: what it reports for files it cannot play, and that the
 * samples of a real module depend neither on how the rendering is split into blocks nor on
 * anything but a plain scaling by the volume. The sound tests share one helper that plays the
 * module from its start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "machine_fixture.h"
#include "platform/core/module_player.h"

using pc::MusicResult;
using pc::core::ModulePlayer;

namespace {

const std::string kModule = std::string(TEST_DATA_DIR) + "/DEMO.S3M";

std::vector<int16_t> Render(int frames, int block, int volume = 64) {
    ModulePlayer player;
    // An ASSERT would not compile here, since it returns without a value from a function that has
    // to return one.
    EXPECT_EQ(player.Start(kModule), MusicResult::Ok);
    player.SetVolume(volume);
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += block)
        player.Render(out.data() + 2 * done, std::min(block, frames - done));
    return out;
}

}  // namespace

TEST(ModulePlayer, FailuresAreTold) {
    test::DataDirectory dir("modules");
    dir.Write("junk.s3m", std::vector<uint8_t>(4000, 0x5A));
    dir.Write("empty.s3m", {});
    // A valid module's start, then a hole to 16 GB: refused without a read.
    std::filesystem::copy_file(kModule, dir.Path() + "/huge.s3m");
    // The shift is done in uintmax_t because 16 << 30 does not fit a 32-bit int.
    std::filesystem::resize_file(dir.Path() + "/huge.s3m", std::uintmax_t{16} << 30);
    struct Case {
        std::string path;
        MusicResult result;
    } cases[] = {{dir.Path() + "/none.s3m", MusicResult::FileMissing},
                 {dir.Path(), MusicResult::FileMissing},
                 {dir.Path() + "/junk.s3m", MusicResult::InvalidModule},
                 {dir.Path() + "/empty.s3m", MusicResult::InvalidModule},
                 {dir.Path() + "/huge.s3m", MusicResult::InvalidModule}};
    for (const Case& c : cases) {
        ModulePlayer player;
        EXPECT_EQ(player.Start(c.path), c.result) << c.path;
        EXPECT_FALSE(player.Playing());
        // The 1 in the first sample shows that Render writes zeros itself; 32 stereo frames fill
        // all 64 samples.
        int16_t samples[64] = {1};
        player.Render(samples, 32);
        for (int16_t s : samples) EXPECT_EQ(s, 0) << "silence when nothing plays";
    }
}

TEST(ModulePlayer, TheSameSoundWhateverTheBlockSize) {
    const auto whole = Render(3 * 44100, 4096);
    EXPECT_EQ(Render(3 * 44100, 333), whole);
    int peak = 0;
    for (int16_t s : whole) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Without this, two silent renderings would pass as equal.
    EXPECT_GT(peak, 1000) << "the module plays";
}

TEST(ModulePlayer, VolumeScalesTheSamples) {
    const auto full = Render(44100, 1024, 64);
    const auto half = Render(44100, 1024, 32);
    const auto none = Render(44100, 1024, 0);
    for (size_t i = 0; i < full.size(); ++i) {
        // Integer division rounds towards zero, so -3 at half volume must give -1, not -2.
        ASSERT_EQ(half[i], full[i] * 32 / 64) << i;
        ASSERT_EQ(none[i], 0);
    }
}
