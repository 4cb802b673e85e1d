// libFuzzer target: "Fontit.DAT" of any content, every glyph drawn in both
// ways at the screen's edges: no access outside the glyph table or video
// memory, whatever sizes its records claim.
#include <cstdint>

#include "demo/demo.h"
#include "demo/typewriter.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunDemoWithDataFile("Fontit.DAT", data, size, [](zp::DemoState& demo) {
        zp::LoadFont(demo.glyphs, "Fontit.DAT");
        for (uint8_t glyph = 0; glyph <= zp::kGlyphCount + 1; ++glyph) {
            zp::DrawGlyph(demo.glyphs, -20, -40, glyph, 15, true);
            zp::DrawGlyph(demo.glyphs, 310, 190, glyph, 0, false);
        }
    });
    return 0;
}
