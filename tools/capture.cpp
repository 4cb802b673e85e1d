// capture: runs demo or endpart on the headless machine and writes what it
// showed and played: stills, every frame, the sound track, a video, a trace.
// One run feeds every output the same frames and sound.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "endpart/endpart.h"
#include "platform/core/hardware.h"
#include "platform/headless/headless.h"
#include "tools/sinks.h"
#include "tools/video_encoder.h"

namespace {

using Sinks = std::vector<std::unique_ptr<Sink>>;

// The parsed command line. An empty file or folder name means that this output was not asked for,
// and program is set by the time ParseOptions returns.
struct Options {
    pc::headless::Program program = nullptr;
    pc::headless::Settings settings;
    std::vector<Shot> shots;
    std::vector<std::string> videoFiles;
    std::string framesDir, wavFile, traceFile;
    bool nativeSize = false;
};

const char kUsage[] =
    "usage: capture demo|endpart [OPTION]...\n"
    "Runs the program on the headless machine, prints its text and writes what it showed and played.\n"
    "  --data DIR               the program's files are in DIR (default: the current directory)\n"
    "  --shot SECONDS:FILE.png  the screen as shown at that virtual second, 320x200 (repeatable)\n"
    "  --frames DIR             every displayed frame as DIR/NNNNNN.png, 320x200\n"
    "  --video FILE             .mp4 (H.264 and AAC) or .mkv (FFV1 and FLAC, lossless) (repeatable)\n"
    "  --size 1600x1200|native  the video's frames: each pixel 5 x 6 (default), or 320x200 shown at 4:3\n"
    "  --wav FILE               the sound track, 16-bit stereo at 44.1 kHz\n"
    "  --esc FROM:TO            Esc held from FROM to TO virtual seconds; --esc 0: holds it throughout (repeatable)\n"
    "  --break SECONDS          Ctrl-Break pressed at that virtual second\n"
    "  --trace FILE             one line per platform event: SECONDS EVENT ARGS\n"
    "  -h, --help               this text\n";

// Does not return, so the code after a call may rely on the condition just checked.
[[noreturn]] void Usage(const std::string& why) {
    std::cerr << "capture: " << why << "\n" << kUsage;
    std::exit(2);
}

double ParseSeconds(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The empty text needs its own check, because strtod then stops at the terminator as if all
    // had been read. Text such as "1.5x" stops early and is refused, and !(value >= 0) turns away
    // NaN along with negative numbers.
    if (text.empty() || *end != '\0' || !(value >= 0)) Usage(option + ": not a number of seconds: " + text);
    return value;
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

Options ParseOptions(int argc, char** argv) {
    static const char* const kOptions[] = {"--data", "--shot",  "--esc",  "--frames", "--break",
                                           "--wav",  "--video", "--size", "--trace"};
    // Help is looked for first and anywhere, so it works without a program name and wins over
    // mistakes elsewhere on the line.
    for (int i = 1; i < argc; ++i) {
        if (IsHelp(argv[i])) {
            std::cout << kUsage;
            std::exit(0);
        }
    }
    Options o;
    if (argc < 2) Usage("which program?");
    const std::string name = argv[1];
    if (name == "demo") o.program = zp::DemoMain;
    else if (name == "endpart") o.program = zp::EndpartMain;
    else Usage("unknown program: " + name);
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        // Checked before the value is fetched, so a mistyped last option is reported as unknown
        // and not as lacking a value.
        if (std::find(std::begin(kOptions), std::end(kOptions), option) == std::end(kOptions))
            Usage("unknown option: " + option);
        if (i + 1 >= argc) Usage(option + " needs a value");
        const std::string value = argv[++i];
        // The first colon divides the value: "12.5:out.png" is second 12.5 and file out.png, and
        // later colons belong to the file name.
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
            // With nothing after the colon, as in "0:", the span keeps its default end. An empty
            // FROM is refused by ParseSeconds.
            if (colon + 1 < value.size()) span.to = ParseSeconds(value.substr(colon + 1), option);
            o.settings.esc.push_back(span);
        } else if (option == "--frames") {
            o.framesDir = value;
        } else if (option == "--break") {
            o.settings.breakAt = ParseSeconds(value, option);
        } else if (option == "--wav") {
            o.wavFile = value;
        } else if (option == "--video") {
            // Refused while parsing, before any output is opened or the program is run.
            if (!VideoEncoder::Supports(value))
                Usage("--video " + value + ": the file must be " + VideoEncoder::kContainers);
            o.videoFiles.push_back(value);
        } else if (option == "--size") {
            if (value != "native" && value != "1600x1200") Usage("--size native or --size 1600x1200");
            o.nativeSize = value == "native";
        } else {
            // Only --trace is left here, since kOptions let the name through. A new option needs a
            // branch of its own above, or its value would be taken for the trace file.
            o.traceFile = value;
        }
    }
    return o;
}

// Adds an output; one that cannot start has said why, and nothing is run.
void Add(Sinks& sinks, std::unique_ptr<Sink> sink) {
    if (!sink) std::exit(2);
    sinks.push_back(std::move(sink));
}

std::unique_ptr<Sink> MakeVideo(const std::string& path, bool native) {
    auto video = std::make_unique<VideoEncoder>();
    // A null result makes Add end the program before the run.
    if (!video->Open(path, native, pc::headless::kSampleRate)) return nullptr;
    return video;
}

// The run's virtual length, from a quiet run of its own: the machine is
// deterministic and renders far faster than any output is written.
double RunLength(const Options& o) {
    // Works on a copy and keeps the scripted Esc and break, which can change the length. It must
    // be called before RunInto sets its callbacks, or this run would feed the outputs as well.
    pc::headless::Settings quiet = o.settings;
    quiet.keepTrace = false;
    return pc::headless::Run(o.program, quiet).seconds;
}

// The screen as the program left it at the last frame, to see repeats.
struct Screen {
    // False until a frame is stored, so the first frame is never taken for a repeat, even one that
    // is all zeros.
    bool any = false;
    uint8_t pixels[pc::kScreenBytes];
    uint8_t dac[768];
    uint8_t rgb[3 * pc::kScreenBytes];
};

// lastOpened: the file the program opened last, all that a failed run's
// report needs of the trace.
pc::headless::Result RunInto(const Sinks& sinks, Options& o, std::string& lastOpened) {
    // The callbacks set below refer to this local screen, so o.settings must not start another run
    // after this function returns.
    auto screen = std::make_unique<Screen>();
    // Set here and not for the quiet run, so the program's text is not printed twice.
    o.settings.echoConsole = true;
    o.settings.keepTrace = !o.traceFile.empty();  // the trace file is written from it
    o.settings.onTrace = [&lastOpened](const std::string& line) {
        // A line reads SECONDS EVENT ARGS. In "0.050000 open Fontit.DAT" the event starts at 9 and
        // the name at 14. Each later open replaces the name.
        const size_t event = line.find(' ') + 1;
        if (line.compare(event, 5, "open ") == 0) lastOpened = line.substr(event + 5);
    };
    o.settings.onFrame = [&](const pc::Frame& frame) {
        Screen& s = *screen;
        // The DAC levels are compared too, because a palette change alters the picture while the
        // pixels stay the same.
        const bool repeat = s.any && std::memcmp(s.pixels, frame.pixels, sizeof s.pixels) == 0 &&
                            std::memcmp(s.dac, frame.dac, sizeof s.dac) == 0;
        if (!repeat) {
            std::memcpy(s.pixels, frame.pixels, sizeof s.pixels);
            std::memcpy(s.dac, frame.dac, sizeof s.dac);
            pc::core::RenderRgb(s.pixels, s.dac, s.rgb);
            s.any = true;
        }
        // A repeat is passed on as well, with the picture already in s.rgb and the flag set, so
        // the sinks get every displayed frame.
        const Picture picture{frame.number, frame.seconds, s.rgb, repeat};
        for (const auto& sink : sinks) sink->TakePicture(picture);
    };
    o.settings.onSound = [&](const int16_t* samples, int frames) {
        for (const auto& sink : sinks) sink->TakeSound(samples, frames);
    };
    return pc::headless::Run(o.program, o.settings);
}

// After the program's own report of a failed run: which file it was at.
void ExplainFailure(const pc::headless::Result& result, const Options& o, const std::string& file) {
    // rfind from position 0 tests only the beginning. A run that failed without a run-time error
    // gets no explanation.
    if (result.exitStatus == 0 || result.errors.rfind("Runtime error", 0) != 0) return;
    namespace fs = std::filesystem;
    const std::string& dir = o.settings.dataDirectory;
    // Passing an error code keeps these checks from throwing; a path that cannot be examined
    // counts as not there.
    std::error_code error;
    // The folder is checked first, since without it every file would seem missing and the file
    // name would mislead.
    if (!dir.empty() && !fs::is_directory(dir, error)) {
        std::cerr << "capture: the folder " << dir << " does not exist\n";
        return;
    }
    if (file.empty()) return;
    const std::string where = dir.empty() ? "the current directory" : dir;
    if (!fs::exists(fs::path(dir.empty() ? "." : dir) / file, error))
        std::cerr << "capture: the program stopped opening " << file << ": there is no such file in " << where << "\n";
    else
        std::cerr << "capture: the program stopped after opening " << file << " in " << where << "\n";
}

}  // namespace

// All outputs are opened before the run, so one that cannot start ends the program with status 2
// and nothing is played for the others.
int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    Sinks sinks;
    if (!o.shots.empty()) Add(sinks, MakeStills(o.shots));
    if (!o.framesDir.empty()) Add(sinks, MakeFrameFiles(o.framesDir));
    if (!o.wavFile.empty()) Add(sinks, MakeWav(o.wavFile, pc::headless::kSampleRate));
    for (const std::string& video : o.videoFiles) Add(sinks, MakeVideo(video, o.nativeSize));
    if (!o.traceFile.empty()) Add(sinks, MakeTrace(o.traceFile));
    // Progress is shown only when standard error is a terminal, so a redirected run is spared the
    // additional quiet run for the length.
    if (isatty(STDERR_FILENO)) Add(sinks, MakeProgress(RunLength(o)));

    std::string lastOpened;
    const pc::headless::Result result = RunInto(sinks, o, lastOpened);
    bool ok = true;
    // Finish stands before "&& ok", so the remaining sinks are still finished after one has
    // failed.
    for (const auto& sink : sinks) ok = sink->Finish(result) && ok;
    ExplainFailure(result, o, lastOpened);
    // The program's own failure status goes first; a failed output gives 2 only when the program
    // itself ended with 0.
    if (!ok && result.exitStatus == 0) return 2;
    return result.exitStatus;
}
