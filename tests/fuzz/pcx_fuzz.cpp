// libFuzzer target: LoadPcx on any file must neither crash nor read or write
// out of bounds; it either shows a picture or ends the program cleanly.
#include <cstdint>

#include "support/pcx.h"
#include "support/screen.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunWithDataFile("fuzz.pcx", data, size, [] {
        zp::SetVideoMode(zp::kMode13h);
        zp::LoadPcx("fuzz.pcx", false, true);
    });
    return 0;
}
