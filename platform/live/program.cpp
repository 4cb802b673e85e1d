// The pc interface on the live machine, called on the program thread. Time is
// the host's steady clock from the machine's start; every wait sleeps, and
// while it sleeps each retrace end that passes hands a frame to the window.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/live/machine.h"

namespace pc::live {

namespace {

constexpr int64_t kHundredthNs = 10'000'000;

Machine* machine = nullptr;

Machine& M() { return *machine; }

int64_t Now(Machine& m) { return MachineTime(m); }

// A switched-off machine ends the program at its next call. Never while the
// stack already unwinds: the destructors' own calls must finish.
void CheckSwitchedOn(const Machine& m) {
    if (m.off.load() && std::uncaught_exceptions() == 0) throw ProgramExit{m.offStatus.load()};
}

// The frame of retrace k, handed to the window unless it is the one shown.
// Returns false when it was the same.
bool HandOverFrame(Machine& m, int64_t k, int64_t now) {
    // The frame handed over last is only read now, here and by the main
    // thread: the program writes the back buffer alone.
    const FrameBuffer& last = m.buffers[m.handed];
    const bool same = m.lastFrameValid && std::memcmp(last.pixels, m.hw.video.bytes, kScreenBytes) == 0 &&
                      std::memcmp(last.dac, m.hw.dac, sizeof m.hw.dac) == 0;
    if (same) return false;  // nothing new to show: the window sleeps on
    FrameBuffer& frame = m.buffers[m.back];
    std::memcpy(frame.pixels, m.hw.video.bytes, kScreenBytes);
    std::memcpy(frame.dac, m.hw.dac, sizeof m.hw.dac);
    frame.retraceEnd = core::RetraceEnd(k);
    m.lastFrameValid = true;
    const bool counted = core::RetraceEnd(k) >= m.pacing.showingSince.load();
    // Seen only after the next retrace has ended: too late to be shown.
    if (counted && now > core::RetraceEnd(k + 1)) m.pacing.late.fetch_add(1);
    bool dropped = false;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        std::swap(m.back, m.ready);
        m.handed = m.ready;
        dropped = m.frameFresh;
        m.frameFresh = true;
    }
    if (counted && dropped) m.pacing.late.fetch_add(1);  // replaced before the window took it
    WakeMain(m);
    return true;
}

// The newest retrace that has ended by t gives the displayed frame: by now,
// or by a later t when nothing can change the screen before then.
void PassRetraces(Machine& m, int64_t t, int64_t now) {
    if (m.hw.mode != kMode13h || t < core::kRetraceLengthNs) return;
    const int64_t k = core::RetraceAt(t - core::kRetraceLengthNs);
    if (k <= m.lastRetrace) return;
    const int64_t passed = m.lastRetrace < 0 ? k + 1 : k - m.lastRetrace;
    m.lastRetrace = k;
    m.pacing.retraces += passed;
    m.pacing.skipped += passed - (HandOverFrame(m, k, now) ? 1 : 0);
}

// A paused machine holds the program at its next call until it plays on.
// Returns the machine's time then, read under the same lock.
int64_t WaitWhilePaused(Machine& m) {
    std::unique_lock<std::mutex> hold(m.sleepLock);
    m.sleepWake.wait(hold, [&m] { return !m.paused || m.off.load(); });
    return MachineTimeHeld(m);
}

int64_t NextRetraceEnd(int64_t now) {
    const int64_t k = core::RetraceAt(now);
    const int64_t end = core::RetraceEnd(k);
    return end > now ? end : core::RetraceEnd(k + 1);
}

// Sleeps until the deadline, and at once when the machine is switched off.
// Asleep, the program changes nothing on the screen: the first retrace end
// on the way shows its frame, and the ones after it show the same, so they
// are only counted when it wakes.
void SleepUntil(Machine& m, int64_t deadline) {
    int64_t asleepSince = -2;  // the last retrace passed as the program went to sleep
    for (;;) {
        CheckSwitchedOn(m);
        const int64_t now = Now(m);
        PassRetraces(m, now, now);
        if (asleepSince == -2) asleepSince = m.lastRetrace;
        if (now >= deadline) return;
        int64_t until = deadline;
        if (m.hw.mode == kMode13h && m.lastRetrace == asleepSince) {
            const int64_t end = NextRetraceEnd(now);
            // Within the retrace, its end shows the screen as it stands now.
            if (end <= deadline && end - now <= core::kRetraceLengthNs) PassRetraces(m, end, now);
            else until = std::min(deadline, end);
        }
        std::unique_lock<std::mutex> hold(m.sleepLock);
        if (m.paused) {
            m.sleepWake.wait(hold, [&m] { return !m.paused || m.off.load(); });
            continue;
        }
        const auto wake = m.start + std::chrono::nanoseconds(m.pausedFor + until);
        m.sleepWake.wait_until(hold, wake, [&m] { return m.off.load() || m.paused; });
    }
}

// Everything a program call does first: end a switched-off program, show a
// frame whose retrace has ended since the last call.
int64_t Enter(Machine& m) {
    CheckSwitchedOn(m);
    const int64_t now = WaitWhilePaused(m);
    CheckSwitchedOn(m);
    PassRetraces(m, now, now);
    return now;
}

bool SameTime(const TimeOfDay& a, const TimeOfDay& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.hundredths == b.hundredths;
}

// The time of day at machine time `now`: the host's at the start, running on
// with the machine's clock; the nanoseconds left to its next hundredth.
TimeOfDay TimeOfDayAt(const Machine& m, int64_t now, int64_t* toNextHundredth) {
    const int64_t t = m.dayStart + now;
    *toNextHundredth = kHundredthNs - t % kHundredthNs;
    return core::TimeOfDayAt(t);
}

}  // namespace

void BindProgramThread(Machine* m) { machine = m; }

}  // namespace pc::live

// --- The pc interface on this machine -------------------------------------------

namespace pc {

using live::M;

VideoMemory& Video() { return core::UseVideo(M().hw); }

void SetMode(uint8_t mode) {
    live::Machine& m = M();
    const int64_t now = live::Enter(m);
    core::SetModeOn(m.hw, mode);
    // The new mode's first frame is shown whatever the last one was, at the
    // next retrace end; retraces are counted from here.
    m.lastFrameValid = false;
    m.lastRetrace = now < core::kRetraceLengthNs ? -1 : core::RetraceAt(now - core::kRetraceLengthNs);
    {
        std::lock_guard<std::mutex> hold(m.lock);
        m.windowWanted = mode == kMode13h;
    }
    WakeMain(m);
}

void WriteDacBlock(int first, int count, const uint8_t* rgb) {
    live::Machine& m = M();
    live::Enter(m);
    core::WriteDacBlockOn(m.hw, first, count, rgb);
}

void ReadDacBlock(int first, int count, uint8_t* rgb) {
    live::Machine& m = M();
    live::Enter(m);
    core::ReadDacBlockOn(m.hw, first, count, rgb);
}

void OutPort(uint16_t port, uint8_t value) {
    live::Machine& m = M();
    live::CheckSwitchedOn(m);
    core::WriteDacPort(m.hw, port, value);
}

void WaitVerticalRetrace() {
    live::Machine& m = M();
    const int64_t now = live::Enter(m);
    const int64_t end = core::RetraceWaitEnd(m.hw, now);
    if (end > now) live::SleepUntil(m, end);
}

const uint8_t* RomFont8x16() { return core::kRomFont8x16; }
const uint8_t* RomFont8x8() { return core::kRomFont8x8; }

uint8_t ReadKeyboardPort() {
    live::Machine& m = M();
    live::Enter(m);
    m.hw.busySinceWait = true;
    return m.keyboardPort.load();
}

TimeOfDay ReadTimeOfDay() {
    live::Machine& m = M();
    live::Enter(m);
    m.hw.busySinceWait = true;
    for (;;) {
        int64_t toNext = 0;
        const TimeOfDay t = live::TimeOfDayAt(m, live::Now(m), &toNext);
        if (!m.haveTime || !live::SameTime(t, m.lastTime)) {
            m.haveTime = true;
            m.lastTime = t;
            return t;
        }
        // The same reading again: nothing a polling loop can see changes
        // before the next hundredth.
        live::SleepUntil(m, live::Now(m) + toNext);
    }
}

void Delay(int milliseconds) {
    live::Machine& m = M();
    const int64_t now = live::Enter(m);
    if (milliseconds > 0) live::SleepUntil(m, now + milliseconds * 1'000'000LL);
}

void WriteConsole(const std::string& cp437) {
    live::CheckSwitchedOn(M());
    std::fputs(core::Cp437ToUtf8(cp437).c_str(), stdout);
    std::fflush(stdout);
}

void WriteConsoleError(const std::string& cp437) {
    live::CheckSwitchedOn(M());
    std::fputs(core::Cp437ToUtf8(cp437).c_str(), stderr);
    std::fflush(stderr);
}

void SetBreakCheck(bool on) {
    live::Machine& m = M();
    live::CheckSwitchedOn(m);
    m.hw.breakCheck = on;
}

bool BreakPressed() {
    live::Machine& m = M();
    live::CheckSwitchedOn(m);
    return m.breakPressed.load();
}

MusicResult StartModule(const std::string& name) {
    live::Machine& m = M();
    live::CheckSwitchedOn(m);
    return live::PlayModule(m.sound, name);
}

// Called by destructors on the way out, so it never ends the program.
void StopModule() { live::StopSound(M().sound); }

void SetMasterVolume(int volume) {
    live::Machine& m = M();
    live::CheckSwitchedOn(m);
    m.sound.volume.store(volume < 0 ? 0 : volume > 64 ? 64 : volume);
}

FileHandle OpenFile(const std::string& name) {
    live::CheckSwitchedOn(M());
    return M().files.Open(name, false);
}

FileHandle CreateFile(const std::string& name) {
    live::CheckSwitchedOn(M());
    return M().files.Open(name, true);
}

long ReadFile(FileHandle file, void* buffer, long count) {
    live::CheckSwitchedOn(M());
    return M().files.Read(file, buffer, count);
}

long WriteFile(FileHandle file, const void* buffer, long count) {
    live::CheckSwitchedOn(M());
    return M().files.Write(file, buffer, count);
}

bool SeekFile(FileHandle file, long position) {
    live::CheckSwitchedOn(M());
    return M().files.Seek(file, position);
}

long FileSize(FileHandle file) {
    live::CheckSwitchedOn(M());
    return M().files.Size(file);
}

bool CloseFile(FileHandle file) { return M().files.Close(file); }

}  // namespace pc
