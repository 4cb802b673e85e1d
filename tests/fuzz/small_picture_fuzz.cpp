// libFuzzer target: "DIXXO.DAT" of any content, stretched as the orbit draws
// it, from a point to its full size and across the screen's edges.
#include <cstdint>

#include "demo/demo.h"
#include "demo/orbit.h"
#include "support/files.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunDemoWithDataFile("DIXXO.DAT", data, size, [](zp::DemoState& demo) {
        zp::ReadDataFile("DIXXO.DAT", 0, demo.smallPicture, zp::kSmallPictureBytes, ZP_HERE);
        struct Corners {
            uint16_t x1, y1, x2, y2;
        } const rectangles[] = {{180, 0, 240, 64}, {240, 64, 180, 0}, {160, 100, 161, 101}, {300, 190, 340, 215}};
        for (const Corners& r : rectangles) zp::DrawPictureStretched(demo, r.x1, r.y1, r.x2, r.y2);
    });
    return 0;
}
