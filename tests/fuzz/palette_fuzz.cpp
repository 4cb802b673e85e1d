// libFuzzer target: "C00lpal.dat" of any content and length: every palette
// of both programs shown, faded in from black and from white, with
// colour values beyond 63 as the file may hold them.
#include <cstdint>

#include "support/palette.h"
#include "support/screen.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunWithDataFile("C00lpal.dat", data, size, [] {
        zp::SetVideoMode(zp::kMode13h);
        for (uint8_t n = 0; n <= 8; ++n) zp::ShowPalette(n);
        zp::FadeInFromBlack(2);
        zp::FadeInFromWhite(8);
        zp::ShowPalette(43);
    });
    return 0;
}
