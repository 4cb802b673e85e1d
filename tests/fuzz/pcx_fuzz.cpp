// libFuzzer target: LoadPcx on any file must neither crash nor read or write
// out of bounds; it either shows a picture or ends the program cleanly.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/headless/headless.h"
#include "support/pcx.h"
#include "support/screen.h"

namespace {

int LoadFuzzedPicture() {
    zp::SupportRun run;
    zp::SetVideoMode(zp::kMode13h);
    zp::LoadPcx("fuzz.pcx", false, true);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char name[] = "/tmp/zp-fuzz-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    std::FILE* f = std::fopen((dir + "/fuzz.pcx").c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    pc::headless::Settings settings;
    settings.dataDirectory = dir;
    settings.keepTrace = false;
    pc::headless::Run(LoadFuzzedPicture, settings);
    return 0;
}
