// The pc interface on the web machine, and the calls to the page that it
// makes. The page's side of each call is in page/page.js (Module.page).
#include "platform/web/web.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/hardware.h"

namespace {

// --- The page's side ------------------------------------------------------------

// Milliseconds since local midnight by the page's clock.
EM_JS(double, PageLocalMilliseconds, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});

// The frame of a retrace's end: 320x200 RGBA at rgba, to be shown at the next
// animation frame, of which only the rectangle left..right, top..bottom
// (exclusive) differs from the frame before; rgba is null when it is the
// picture already shown.
EM_JS(void, PageShowFrame,
      (const uint8_t* rgba, int left, int top, int right, int bottom, double number, double seconds),
      { Module.page.showFrame(rgba, left, top, right, bottom, number, seconds); });

EM_JS(void, PageSetMode, (int mode), { Module.page.setMode(mode); });

// How the program keeps pace: the most it has been behind the page's clock
// (ms), and how many more retraces went unshown because it was too far behind.
EM_JS(void, PagePace, (double lagMs, double skipped), { Module.page.pace(lagMs, skipped); });

EM_JS(void, PageWriteConsole, (const char* utf8, int error),
      { Module.page.writeConsole(UTF8ToString(utf8), error !== 0); });

EM_JS(int, PageKeyboardPort, (), { return Module.page.keyboardPort; });
EM_JS(int, PageBreakPressed, (), { return Module.page.breakPressed ? 1 : 0; });

// Waits for the show to be started (the first click or key), hands the module
// to the player and waits until it plays: 0 when it does, 1 when the player
// cannot read it. seconds: the program's clock, where the music starts.
EM_ASYNC_JS(int, PageStartMusic, (const uint8_t* bytes, int size, double seconds), {
    return await Module.page.startMusic(HEAPU8.slice(bytes, bytes + size).buffer, seconds);
});

EM_JS(void, PageSetVolume, (int volume), { Module.page.setVolume(volume); });
EM_JS(void, PageStopMusic, (), { Module.page.stopMusic(); });

EM_JS(void, PageProgramEnded, (const char* name, int status), { Module.page.programEnded(UTF8ToString(name), status); });

}  // namespace

namespace pc::web {

namespace {

constexpr int64_t kMillisecondNs = 1'000'000;
constexpr int64_t kHundredthNs = 10 * kMillisecondNs;
// Ahead of the page's clock by more than this, the program sleeps: a frame
// is then ready at most this early, and a polling loop wakes the page little
// more often than the retraces do. Behind it by more than kMaxLagNs, the
// program skips ahead. The page's clock is looked at once a millisecond of
// the program's.
constexpr int64_t kMaxLeadNs = 8 * kMillisecondNs;
constexpr int64_t kMaxLagNs = 250 * kMillisecondNs;
constexpr int64_t kPaceCheckNs = kMillisecondNs;

struct Machine {
    core::Hardware hw;
    core::FileTable files{""};
    int64_t now = 0;            // the program's clock, nanoseconds since the start
    double pageStart = 0;       // the page's clock (ms) when the program's read 0
    int64_t startOfDay = 0;     // the time of day at the start, ns since midnight
    int64_t nextFrame = 0;      // the retrace whose end is the next frame
    int64_t nextFrameEnd = 0;   // when it ends
    int64_t paceCheckedAt = -kPaceCheckNs;  // when the page's clock was last looked at
    // The keys as the page last told them; they change only while the
    // program sleeps, when the page handles its events.
    uint8_t keyboardPort = 0;
    bool breakPressed = false;
    bool frameShown = false;    // shownPixels and shownDac hold the last frame
    uint8_t shownPixels[kScreenBytes]{};
    uint8_t shownDac[768]{};
    int64_t maxLag = 0;         // the most the program has been behind the page
    uint32_t colours[256]{};    // the shown DAC as RGBA pixels
    std::vector<uint32_t> rgba = std::vector<uint32_t>(kScreenBytes);
};

Machine* machine = nullptr;

Machine& M() { return *machine; }

int64_t PageNow(const Machine& m) {
    return static_cast<int64_t>((emscripten_get_now() - m.pageStart) * kMillisecondNs);
}

// From here on the program's clock reads now where the page's reads its own
// now: after a wait that is no time for the program (the click that starts
// the show).
void Rebase(Machine& m) { m.pageStart = emscripten_get_now() - static_cast<double>(m.now) / kMillisecondNs; }

// The rectangle where the screen differs from the frame shown, or an empty
// one (right == 0) where it does not.
struct Changed {
    int left = kScreenWidth, top = kScreenHeight, right = 0, bottom = 0;
};

Changed FindChanged(const uint8_t* screen, const uint8_t* shown) {
    Changed c;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* row = screen + y * kScreenWidth;
        const uint8_t* was = shown + y * kScreenWidth;
        if (std::memcmp(row, was, kScreenWidth) == 0) continue;
        int left = 0;
        while (row[left] == was[left]) ++left;
        int right = kScreenWidth;
        while (row[right - 1] == was[right - 1]) --right;
        c.left = std::min(c.left, left);
        c.right = std::max(c.right, right);
        c.top = std::min(c.top, y);
        c.bottom = y + 1;
    }
    return c;
}

// Converts and hands on only what changed: the page then uploads and
// composites that rectangle alone. A new DAC changes every pixel.
void ShowFrame(Machine& m, int64_t number, int64_t end) {
    const double seconds = static_cast<double>(end) / 1e9;
    const uint8_t* screen = m.hw.video.bytes;
    Changed c{0, 0, kScreenWidth, kScreenHeight};
    if (!m.frameShown || std::memcmp(m.shownDac, m.hw.dac, sizeof m.hw.dac) != 0) {
        std::memcpy(m.shownDac, m.hw.dac, sizeof m.hw.dac);
        for (int i = 0; i < 256; ++i) {
            uint8_t rgba[4] = {core::DacTo8Bit(m.hw.dac[i * 3]), core::DacTo8Bit(m.hw.dac[i * 3 + 1]),
                               core::DacTo8Bit(m.hw.dac[i * 3 + 2]), 255};
            std::memcpy(&m.colours[i], rgba, 4);
        }
    } else {
        c = FindChanged(screen, m.shownPixels);
        if (c.right == 0) {
            PageShowFrame(nullptr, 0, 0, 0, 0, static_cast<double>(number), seconds);
            return;
        }
    }
    m.frameShown = true;
    for (int y = c.top; y < c.bottom; ++y) {
        const int from = y * kScreenWidth + c.left;
        const int count = c.right - c.left;
        std::memcpy(m.shownPixels + from, screen + from, static_cast<size_t>(count));
        for (int p = from; p < from + count; ++p) m.rgba[p] = m.colours[screen[p]];
    }
    PageShowFrame(reinterpret_cast<const uint8_t*>(m.rgba.data()), c.left, c.top, c.right, c.bottom,
                  static_cast<double>(number), seconds);
}

void SetNextFrame(Machine& m, int64_t retrace) {
    m.nextFrame = retrace;
    m.nextFrameEnd = core::RetraceEnd(retrace);
}

void EmitFramesUntil(Machine& m, int64_t t) {
    while (m.nextFrameEnd <= t) {
        if (m.hw.mode == kMode13h) ShowFrame(m, m.nextFrame, m.nextFrameEnd);
        SetNextFrame(m, m.nextFrame + 1);
    }
}

void ReadPageKeys(Machine& m) {
    m.keyboardPort = static_cast<uint8_t>(PageKeyboardPort());
    m.breakPressed = PageBreakPressed() != 0;
}

// The page runs while the program sleeps.
void Sleep(Machine& m, int64_t ns) {
    emscripten_sleep(static_cast<unsigned>(ns / kMillisecondNs));
    ReadPageKeys(m);
}

// Holds the program's clock to the page's: sleeps while it is ahead; far
// behind, it jumps to the page's time without showing the retraces between.
void KeepPace(Machine& m) {
    if (m.now - m.paceCheckedAt < kPaceCheckNs) return;
    m.paceCheckedAt = m.now;
    const int64_t page = PageNow(m);
    if (page - m.now > m.maxLag) {
        m.maxLag = page - m.now;
        PagePace(static_cast<double>(m.maxLag) / kMillisecondNs, 0);
    }
    if (page - m.now > kMaxLagNs) {
        const int64_t next = core::RetraceAt(page) + 1;
        const int64_t skipped = m.hw.mode == kMode13h ? next - m.nextFrame : 0;
        m.now = m.paceCheckedAt = page;
        SetNextFrame(m, next);
        PagePace(static_cast<double>(m.maxLag) / kMillisecondNs, static_cast<double>(skipped));
        return;
    }
    const int64_t lead = m.now - page;
    if (lead > kMaxLeadNs) Sleep(m, lead);
}

// Moves the program's clock on, a retrace at a time so that each frame is
// shown when the page's clock comes to it (a long delay has many).
void AdvanceTo(Machine& m, int64_t t) {
    while (m.now < t) {
        const int64_t step = std::min(t, m.nextFrameEnd);
        EmitFramesUntil(m, step);
        m.now = step;
        KeepPace(m);
    }
}

void AdvanceBy(Machine& m, int64_t ns) { AdvanceTo(m, m.now + ns); }

}  // namespace

int Run(const char* name, Program program) {
    auto owned = std::make_unique<Machine>();
    machine = owned.get();
    Machine& m = *owned;
    // The time of day on a whole hundredth, as the DOS clock counts it.
    m.startOfDay = static_cast<int64_t>(PageLocalMilliseconds() / 10) * kHundredthNs;
    Rebase(m);
    SetNextFrame(m, 0);
    ReadPageKeys(m);
    int status = 0;
    try {
        status = program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    PageStopMusic();
    machine = nullptr;
    PageProgramEnded(name, status);
    return status;
}

}  // namespace pc::web

// --- The pc interface on this machine -------------------------------------------

namespace pc {

using web::M;

VideoMemory& Video() { return core::UseVideo(M().hw); }

void SetMode(uint8_t mode) {
    core::SetModeOn(M().hw, mode);
    M().frameShown = false;
    PageSetMode(mode);
}

void WriteDacBlock(int first, int count, const uint8_t* rgb) { core::WriteDacBlockOn(M().hw, first, count, rgb); }
void ReadDacBlock(int first, int count, uint8_t* rgb) { core::ReadDacBlockOn(M().hw, first, count, rgb); }
void OutPort(uint16_t port, uint8_t value) { core::WriteDacPort(M().hw, port, value); }

void WaitVerticalRetrace() {
    web::Machine& m = M();
    web::AdvanceTo(m, core::RetraceWaitEnd(m.hw, m.now));
}

const uint8_t* RomFont8x16() { return core::kRomFont8x16; }
const uint8_t* RomFont8x8() { return core::kRomFont8x8; }

uint8_t ReadKeyboardPort() {
    web::Machine& m = M();
    m.hw.busySinceWait = true;
    web::AdvanceBy(m, core::kPortReadCostNs);
    return m.keyboardPort;
}

TimeOfDay ReadTimeOfDay() {
    web::Machine& m = M();
    m.hw.busySinceWait = true;
    web::AdvanceBy(m, core::kTimeReadCostNs);
    return core::TimeOfDayAt(m.startOfDay + m.now);
}

void Delay(int milliseconds) {
    if (milliseconds > 0) web::AdvanceBy(M(), milliseconds * web::kMillisecondNs);
}

void WriteConsole(const std::string& cp437) { PageWriteConsole(core::Cp437ToUtf8(cp437).c_str(), 0); }
void WriteConsoleError(const std::string& cp437) { PageWriteConsole(core::Cp437ToUtf8(cp437).c_str(), 1); }

void SetBreakCheck(bool on) { M().hw.breakCheck = on; }
bool BreakPressed() { return M().breakPressed; }

MusicResult StartModule(const std::string& name) {
    web::Machine& m = M();
    const FileHandle file = m.files.Open(name, false);
    if (file == kNoFile) return MusicResult::FileMissing;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(0L, m.files.Size(file))));
    const long got = m.files.Read(file, bytes.data(), static_cast<long>(bytes.size()));
    m.files.Close(file);
    if (got != static_cast<long>(bytes.size())) return MusicResult::InvalidModule;
    // The screen as it stands is the first frame, under "click to start".
    if (m.hw.mode == kMode13h) web::ShowFrame(m, m.nextFrame, m.now);
    const int result = PageStartMusic(bytes.data(), static_cast<int>(bytes.size()), static_cast<double>(m.now) / 1e9);
    web::Rebase(m);
    web::ReadPageKeys(m);
    return result == 0 ? MusicResult::Ok : MusicResult::InvalidModule;
}

void StopModule() { PageStopMusic(); }

void SetMasterVolume(int volume) { PageSetVolume(volume < 0 ? 0 : volume > 64 ? 64 : volume); }

FileHandle OpenFile(const std::string& name) { return M().files.Open(name, false); }
FileHandle CreateFile(const std::string& name) { return M().files.Open(name, true); }
// Reading, writing, seeking and closing are core's (core/file_calls.cpp).
core::FileTable& core::RunningFiles() { return M().files; }

}  // namespace pc
