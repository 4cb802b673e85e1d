// A program that waits on the live machine, for measuring what waiting costs:
//   live_wait retrace SECONDS   a retrace wait in a loop over a still picture
//   live_wait clock SECONDS     the time of day polled, as a timed wait does
//   live_wait palette SECONDS   a palette cycled at every retrace, so that
//                               every frame is new and is shown
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/live/live.h"
#include "platform/pc.h"

namespace {

std::string mode = "retrace";
double seconds = 10;

double SecondsOfDay() {
    const pc::TimeOfDay t = pc::ReadTimeOfDay();
    return t.hour * 3600 + t.minute * 60 + t.second + t.hundredths / 100.0;
}

void DrawBars() {
    pc::VideoMemory& video = pc::Video();
    for (int y = 0; y < pc::kScreenHeight; ++y)
        for (int x = 0; x < pc::kScreenWidth; ++x)
            video[static_cast<uint16_t>(y * pc::kScreenWidth + x)] = static_cast<uint8_t>((x + y) & 255);
}

void CyclePalette(int step) {
    uint8_t rgb[768];
    for (int i = 0; i < 256; ++i) {
        const int v = (i + step) & 255;
        rgb[i * 3] = static_cast<uint8_t>(v < 128 ? v / 2 : (255 - v) / 2);
        rgb[i * 3 + 1] = static_cast<uint8_t>((v * 3) & 63);
        rgb[i * 3 + 2] = static_cast<uint8_t>(63 - v / 4);
    }
    pc::WriteDacBlock(0, 256, rgb);
}

int Wait() {
    pc::SetMode(pc::kMode13h);
    DrawBars();
    const double start = SecondsOfDay();
    double elapsed = 0;
    for (int step = 0; elapsed <= seconds && elapsed >= 0; ++step) {
        if (mode == "clock") {
            if (pc::ReadKeyboardPort() == pc::kScanEscDown) break;
        } else {
            pc::WaitVerticalRetrace();
            if (mode == "palette") CyclePalette(step);
        }
        elapsed = SecondsOfDay() - start;
    }
    pc::SetMode(pc::kModeText);
    return 0;
}

}  // namespace

// live_wait MODE SECONDS [machine options]
int main(int argc, char** argv) {
    if (argc > 1) mode = argv[1];
    if (argc > 2) seconds = std::atof(argv[2]);
    if (mode != "retrace" && mode != "clock" && mode != "palette") return 2;
    const int used = std::min(argc, 3) - 1;
    argv[used] = argv[0];
    return pc::live::Run("live_wait", argc - used, argv + used, Wait);
}
