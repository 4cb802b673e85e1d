// libFuzzer target: "presents.dat" of any content, shown above the top, at rest,
// and below the screen, where the copy wraps inside video
// memory.
#include <cstdint>

#include "demo/demo.h"
#include "demo/presents.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunDemoWithDataFile("presents.dat", data, size, [](zp::DemoState& demo) {
        zp::LoadPresents(demo.glyphs, "presents.dat");
        for (int16_t row : {-60, 79, 204}) zp::ShowPresentsAt(demo.glyphs, row);
    });
    return 0;
}
