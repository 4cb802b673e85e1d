// libFuzzer target: a module file of any content through the machines'
// module player (libxmp): it loads or is refused, and what loads plays.
#include <cstdint>
#include <string>

#include "platform/core/module_player.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteDataFile("fuzz.s3m", data, size);
    pc::core::ModulePlayer player;
    if (player.Start(fuzz::Scratch().Path() + "/fuzz.s3m") != pc::MusicResult::Ok) return 0;
    int16_t samples[2 * 1024];
    for (int block = 0; block < 4; ++block) player.Render(samples, 1024);
    player.SetVolume(20);
    player.Render(samples, 1024);
    return 0;
}
