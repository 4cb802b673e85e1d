// The headless machine: the PC in virtual time, observable and repeatable.
#include "platform/headless/headless.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/hardware.h"
#include "platform/core/module_player.h"

namespace pc::headless {

namespace {

constexpr int64_t kSecondNs = 1'000'000'000;

struct Machine {
    explicit Machine(const Settings& s) : settings(s), files(s.dataDirectory) {}

    const Settings& settings;
    core::Hardware hw;
    core::FileTable files;
    core::ModulePlayer music;
    Result result;
    int64_t now = 0;            // virtual nanoseconds since the start
    int64_t nextFrame = 0;      // the retrace whose end is the next frame
    int64_t soundFrames = 0;    // stereo frames of sound rendered so far
    bool breakPressed = false;

    // A run of DAC register writes through the ports with no time passing
    // between them, traced as one event.
    int portRunFirst = -1;
    int portRunCount = 0;
    uLong portRunCrc = 0;

    // The scripted input (Esc going down and up, Ctrl-Break) in time order,
    // traced as virtual time reaches each moment.
    struct Input {
        int64_t at;
        const char* event;
    };
    std::vector<Input> input;
    size_t nextInput = 0;
};

Machine* machine = nullptr;

Machine& M() { return *machine; }

double Seconds(int64_t ns) { return static_cast<double>(ns) / kSecondNs; }

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out + "\"";
}

void TraceAt(int64_t t, const std::string& event) {
    const Settings& settings = M().settings;
    if (!settings.keepTrace && !settings.onTrace) return;
    char when[32];
    std::snprintf(when, sizeof when, "%.6f ", Seconds(t));
    std::string line = when + event;
    if (settings.onTrace) settings.onTrace(line);
    if (settings.keepTrace) M().result.trace.push_back(std::move(line));
}

// A pending run of port writes goes to the trace before any later event, and
// before time moves on: its time is that of its first write.
void FlushPortRun() {
    Machine& m = M();
    const int first = m.portRunFirst, count = m.portRunCount;
    m.portRunFirst = -1;
    if (count == 0) return;
    char event[64];
    std::snprintf(event, sizeof event, "dacport %d %d %08lX", first, count, m.portRunCrc);
    TraceAt(m.now, event);
}

void Trace(const std::string& event) {
    if (M().portRunFirst >= 0) FlushPortRun();
    TraceAt(M().now, event);
}

void StartPortRun(int first) {
    Machine& m = M();
    m.portRunFirst = first;
    m.portRunCount = 0;
    m.portRunCrc = crc32(0L, Z_NULL, 0);
}

// Esc is held from a span's start up to, not including, its end.
bool EscHeldAt(const std::vector<EscSpan>& spans, double s, bool* released) {
    *released = false;
    for (const EscSpan& span : spans) {
        if (s >= span.from && s < span.to) return true;
        if (s >= span.to) *released = true;
    }
    return false;
}

std::vector<Machine::Input> ScriptedInput(const Settings& settings) {
    std::vector<double> moments;
    for (const EscSpan& span : settings.esc) moments.insert(moments.end(), {std::max(span.from, 0.0), span.to});
    if (settings.breakAt >= 0) moments.push_back(settings.breakAt);
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    std::vector<Machine::Input> input;
    bool held = false, released = false;
    for (double s : moments) {
        if (!std::isfinite(s)) break;
        const int64_t at = static_cast<int64_t>(std::llround(s * kSecondNs));
        const bool now = EscHeldAt(settings.esc, s, &released);
        if (now != held) input.push_back({at, now ? "esc down" : "esc up"});
        held = now;
        if (s == settings.breakAt) input.push_back({at, "break"});
    }
    return input;
}

// Traces the scripted input up to time t.
void TraceInputUntil(int64_t t) {
    Machine& m = M();
    for (; m.nextInput < m.input.size() && m.input[m.nextInput].at <= t; ++m.nextInput)
        TraceAt(m.input[m.nextInput].at, m.input[m.nextInput].event);
}

void RenderSoundUntil(int64_t t) {
    Machine& m = M();
    const int64_t target = t * kSampleRate / kSecondNs;
    int16_t block[2 * 1024];
    while (m.soundFrames < target) {
        const int n = static_cast<int>(std::min<int64_t>(1024, target - m.soundFrames));
        m.music.Render(block, n);
        if (m.settings.onSound) m.settings.onSound(block, n);
        m.soundFrames += n;
    }
}

void EmitFramesUntil(int64_t t) {
    Machine& m = M();
    while (core::RetraceEnd(m.nextFrame) <= t) {
        const int64_t end = core::RetraceEnd(m.nextFrame);
        if (m.hw.mode == kMode13h) {
            // Sound up to the frame first, so that a sink that muxes both sees
            // them in order.
            RenderSoundUntil(end);
            if (m.settings.onFrame) {
                const Frame frame{m.nextFrame, Seconds(end), m.hw.video.bytes, m.hw.dac};
                m.settings.onFrame(frame);
            }
            ++m.result.frames;
        }
        ++m.nextFrame;
    }
}

// Moves virtual time on; every retrace that ends on the way shows a frame.
void AdvanceTo(int64_t t) {
    Machine& m = M();
    if (t <= m.now) return;
    if (m.portRunFirst >= 0) FlushPortRun();
    if (Seconds(t) > m.settings.maxSeconds) {
        EmitFramesUntil(static_cast<int64_t>(m.settings.maxSeconds * kSecondNs));
        m.now = static_cast<int64_t>(m.settings.maxSeconds * kSecondNs);
        ExitProgram(124);
    }
    EmitFramesUntil(t);
    RenderSoundUntil(t);
    TraceInputUntil(t);
    m.now = t;
}

void AdvanceBy(int64_t ns) { AdvanceTo(M().now + ns); }

// Console text: traced, kept in the result, and echoed when asked.
void WriteText(const char* event, const std::string& cp437, std::string& kept, std::FILE* echo) {
    const std::string text = core::Cp437ToUtf8(cp437);
    Trace(std::string(event) + " " + Quote(text));
    kept += text;
    if (M().settings.echoConsole) {
        std::fputs(text.c_str(), echo);
        std::fflush(echo);
    }
}

}  // namespace

Result Run(Program program, const Settings& settings) {
    auto owned = std::make_unique<Machine>(settings);
    // The machine is the running one until Run returns or anything unwinds
    // through it, whatever the program throws.
    struct Running {
        Machine* outer;
        explicit Running(Machine* m) : outer(machine) { machine = m; }
        ~Running() { machine = outer; }
    } running(owned.get());
    Machine& m = *owned;
    m.input = ScriptedInput(settings);
    TraceInputUntil(0);
    try {
        m.result.exitStatus = program();
    } catch (const ProgramExit& exit) {
        m.result.exitStatus = exit.status;
    }
    m.music.Stop();
    RenderSoundUntil(m.now);
    char event[32];
    std::snprintf(event, sizeof event, "exit %d", m.result.exitStatus);
    Trace(event);
    m.result.seconds = Seconds(m.now);
    m.result.mode = m.hw.mode;
    m.result.video.assign(m.hw.video.bytes, m.hw.video.bytes + sizeof m.hw.video.bytes);
    m.result.dac.assign(m.hw.dac, m.hw.dac + sizeof m.hw.dac);
    return std::move(m.result);
}

}  // namespace pc::headless

// --- The pc interface on this machine -------------------------------------------

namespace pc {

using headless::M;

VideoMemory& Video() { return core::UseVideo(M().hw); }

void SetMode(uint8_t mode) {
    headless::Trace(mode == kMode13h ? "mode 13h" : mode == kModeText ? "mode 3" : "mode " + std::to_string(mode));
    core::SetModeOn(M().hw, mode);
}

void WriteDacBlock(int first, int count, const uint8_t* rgb) {
    if (!core::WriteDacBlockOn(M().hw, first, count, rgb)) return;
    char event[64];
    std::snprintf(event, sizeof event, "dac %d %d %08lX", first, count,
                  crc32(0L, rgb, static_cast<uInt>(3 * count)));
    headless::Trace(event);
}

void ReadDacBlock(int first, int count, uint8_t* rgb) { core::ReadDacBlockOn(M().hw, first, count, rgb); }

void OutPort(uint16_t port, uint8_t value) {
    headless::Machine& m = M();
    if (port == kDacWriteIndexPort) {
        if (m.portRunFirst >= 0 && value != m.hw.dacWriteIndex) headless::FlushPortRun();
        if (m.portRunFirst < 0) headless::StartPortRun(value);
    }
    if (port == kDacDataPort) {
        if (m.portRunFirst < 0) headless::StartPortRun(m.hw.dacWriteIndex);
        const uint8_t byte = value & 63;
        m.portRunCrc = crc32(m.portRunCrc, &byte, 1);
    }
    if (core::WriteDacPort(m.hw, port, value)) ++m.portRunCount;
}

void WaitVerticalRetrace() {
    headless::Machine& m = M();
    headless::AdvanceTo(core::RetraceWaitEnd(m.hw, m.now));
}

const uint8_t* RomFont8x16() { return core::kRomFont8x16; }
const uint8_t* RomFont8x8() { return core::kRomFont8x8; }

uint8_t ReadKeyboardPort() {
    M().hw.busySinceWait = true;
    headless::AdvanceBy(core::kPortReadCostNs);
    bool released = false;
    if (headless::EscHeldAt(M().settings.esc, headless::Seconds(M().now), &released)) return kScanEscDown;
    return released ? kScanEscUp : 0;
}

TimeOfDay ReadTimeOfDay() {
    headless::Machine& m = M();
    m.hw.busySinceWait = true;
    headless::AdvanceBy(core::kTimeReadCostNs);
    const TimeOfDay& s = m.settings.startTime;
    const int64_t start = ((s.hour * 3600LL + s.minute * 60LL + s.second) * 100 + s.hundredths) *
                          (headless::kSecondNs / 100);
    return core::TimeOfDayAt(start + m.now);
}

void Delay(int milliseconds) {
    headless::Trace("delay " + std::to_string(milliseconds));
    if (milliseconds > 0) headless::AdvanceBy(milliseconds * 1'000'000LL);
}

void WriteConsole(const std::string& cp437) { headless::WriteText("text", cp437, M().result.console, stdout); }

void WriteConsoleError(const std::string& cp437) { headless::WriteText("error", cp437, M().result.errors, stderr); }

void SetBreakCheck(bool on) {
    M().hw.breakCheck = on;
    headless::Trace(on ? "break on" : "break off");
}

bool BreakPressed() {
    const headless::Machine& m = M();
    return m.settings.breakAt >= 0 && headless::Seconds(m.now) >= m.settings.breakAt;
}

MusicResult StartModule(const std::string& name) {
    headless::Machine& m = M();
    headless::Trace("music start " + name);
    return m.music.Start(m.files.PathOf(name));
}

void StopModule() {
    headless::Trace("music stop");
    M().music.Stop();
}

void SetMasterVolume(int volume) {
    headless::Trace("volume " + std::to_string(volume));
    M().music.SetVolume(volume);
}

FileHandle OpenFile(const std::string& name) {
    headless::Trace("open " + name);
    return M().files.Open(name, false);
}

FileHandle CreateFile(const std::string& name) {
    headless::Trace("create " + name);
    return M().files.Open(name, true);
}

// Reading, writing, seeking and closing are core's (core/file_calls.cpp).
core::FileTable& core::RunningFiles() { return M().files; }

}  // namespace pc
