// capture: runs demo or endpart on the headless machine and writes what it
// showed and played: stills, every frame, the sound track, a trace.
//
//   capture PROGRAM [--data DIR] [--shot SECONDS:FILE.png]... [--frames DIR]
//                   [--esc FROM:TO]... [--break SECONDS] [--wav FILE]
//                   [--video FILE [--size native]] [--trace FILE]
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "endpart/endpart.h"
#include "platform/core/png.h"
#include "platform/headless/headless.h"
#include "tools/video_encoder.h"
#include "tools/wav_writer.h"

namespace {

struct Shot {
    double seconds;
    std::string file;
    bool done = false;
};

struct Options {
    pc::headless::Program program = nullptr;
    std::string programName;
    pc::headless::Settings settings;
    std::vector<Shot> shots;
    std::string framesDir, wavFile, videoFile, traceFile;
    bool nativeSize = false;
};

const char kUsage[] =
    "usage: capture demo|endpart [--data DIR] [--shot SECONDS:FILE.png]... [--frames DIR]\n"
    "                            [--esc FROM:TO]... [--break SECONDS] [--wav FILE]\n"
    "                            [--video FILE.mp4|FILE.mkv [--size native|1600x1200]] [--trace FILE]\n";

[[noreturn]] void Usage(const std::string& why) {
    std::cerr << "capture: " << why << "\n" << kUsage;
    std::exit(2);
}

double ParseSeconds(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || value < 0) Usage(option + ": not a number of seconds: " + text);
    return value;
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    if (argc < 2) Usage("which program?");
    o.programName = argv[1];
    if (o.programName == "demo") o.program = zp::DemoMain;
    else if (o.programName == "endpart") o.program = zp::EndpartMain;
    else Usage("unknown program: " + o.programName);
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) Usage(option + " needs a value");
        const std::string value = argv[++i];
        const size_t colon = value.find(':');
        if (option == "--data") {
            o.settings.dataDirectory = value;
        } else if (option == "--shot") {
            if (colon == std::string::npos || colon + 1 == value.size()) Usage("--shot SECONDS:FILE.png");
            o.shots.push_back({ParseSeconds(value.substr(0, colon), option), value.substr(colon + 1)});
        } else if (option == "--esc") {
            if (colon == std::string::npos) Usage("--esc FROM:TO");
            pc::headless::EscSpan span;
            span.from = ParseSeconds(value.substr(0, colon), option);
            if (colon + 1 < value.size()) span.to = ParseSeconds(value.substr(colon + 1), option);
            o.settings.esc.push_back(span);
        } else if (option == "--frames") {
            o.framesDir = value;
        } else if (option == "--break") {
            o.settings.breakAt = ParseSeconds(value, option);
        } else if (option == "--wav") {
            o.wavFile = value;
        } else if (option == "--video") {
            o.videoFile = value;
        } else if (option == "--size") {
            if (value != "native" && value != "1600x1200") Usage("--size native or --size 1600x1200");
            o.nativeSize = value == "native";
        } else if (option == "--trace") {
            o.traceFile = value;
        } else {
            Usage("unknown option: " + option);
        }
    }
    std::sort(o.shots.begin(), o.shots.end(), [](const Shot& a, const Shot& b) { return a.seconds < b.seconds; });
    return o;
}

// The last frame shown, kept until a later one replaces it.
struct Screen {
    bool any = false;
    double seconds = 0;
    uint8_t pixels[pc::kScreenBytes];
    uint8_t dac[768];
};

bool WriteFramePng(const std::string& path, const uint8_t* pixels, const uint8_t* dac) {
    const std::vector<uint8_t> rgb = pc::core::FrameRgb(pixels, dac);
    if (pc::core::WritePng(path, rgb.data(), pc::kScreenWidth, pc::kScreenHeight)) return true;
    std::cerr << "capture: cannot write " << path << ": " << std::strerror(errno) << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    o.settings.echoConsole = true;
    o.settings.keepTrace = !o.traceFile.empty();

    const bool progress = isatty(STDERR_FILENO);
    bool ok = true;
    std::unique_ptr<VideoEncoder> video;
    if (!o.videoFile.empty()) {
        if (!VideoEncoder::FfmpegAvailable()) {
            std::cerr << "capture: --video needs the ffmpeg command (Debian package ffmpeg)\n";
            return 2;
        }
        video = std::make_unique<VideoEncoder>();
        if (!video->Open(o.videoFile, o.nativeSize, pc::headless::kSampleRate)) {
            std::cerr << "capture: cannot start ffmpeg for " << o.videoFile << "\n";
            return 2;
        }
    }
    auto screen = std::make_unique<Screen>();
    size_t nextShot = 0;
    auto takeShots = [&](double before) {
        for (; nextShot < o.shots.size() && o.shots[nextShot].seconds < before; ++nextShot)
            ok = WriteFramePng(o.shots[nextShot].file, screen->pixels, screen->dac) && ok;
    };
    o.settings.onFrame = [&](const pc::Frame& frame) {
        if (screen->any) takeShots(frame.seconds);
        screen->any = true;
        screen->seconds = frame.seconds;
        std::copy(frame.pixels, frame.pixels + pc::kScreenBytes, screen->pixels);
        std::copy(frame.dac, frame.dac + 768, screen->dac);
        if (video) {
            const std::vector<uint8_t> rgb = pc::core::FrameRgb(frame.pixels, frame.dac);
            video->AppendFrame(rgb.data());
        }
        if (!o.framesDir.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/%06lld.png", static_cast<long long>(frame.number));
            ok = WriteFramePng(o.framesDir + name, frame.pixels, frame.dac) && ok;
        }
        if (progress && frame.number % 70 == 0) std::fprintf(stderr, "\rcapture: %.0f s ", frame.seconds);
    };

    WavWriter wav;
    if (!o.wavFile.empty() && !wav.Open(o.wavFile, pc::headless::kSampleRate)) {
        std::cerr << "capture: cannot write " << o.wavFile << "\n";
        return 2;
    }
    if (!o.wavFile.empty() || video) {
        o.settings.onSound = [&](const int16_t* samples, int frames) {
            if (!o.wavFile.empty()) wav.Append(samples, frames);
            if (video) video->AppendSound(samples, frames);
        };
    }

    const pc::headless::Result result = pc::headless::Run(o.program, o.settings);
    if (progress) std::fprintf(stderr, "\rcapture: %.1f s, %lld frames\n", result.seconds,
                               static_cast<long long>(result.frames));
    if (screen->any) takeShots(1e300);
    else if (!o.shots.empty()) std::cerr << "capture: the program showed no frame; no stills\n", ok = false;

    if (video) {
        if (progress) std::fprintf(stderr, "capture: encoding %s\n", o.videoFile.c_str());
        ok = video->Close() && ok;
    }
    if (!o.wavFile.empty() && !wav.Close()) std::cerr << "capture: cannot write " << o.wavFile << "\n", ok = false;
    if (!o.traceFile.empty()) {
        std::ofstream trace(o.traceFile);
        for (const std::string& line : result.trace) trace << line << "\n";
        if (!trace) std::cerr << "capture: cannot write " << o.traceFile << "\n", ok = false;
    }
    if (!ok && result.exitStatus == 0) return 2;
    return result.exitStatus;
}
