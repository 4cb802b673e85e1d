// The live machine: the program on its own thread as the PC's processor; the
// main thread shows its frames and reads the keys; a third thread takes the
// terminal's signals.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "platform/live/live.h"
#include "platform/live/machine.h"

namespace pc::live {

namespace {

// Where the window system's connection cannot be slept on, its events are
// read this often even when no frame comes.
constexpr int kEventPollMs = 16;
// Otherwise at least this often: SDL finishes some work of its own, such as
// a change of focus just after one of full screen, only as it reads them.
constexpr int kEventReadMs = 250;
constexpr int64_t kRetracePeriod = static_cast<int64_t>(1e9 / core::kRetraceHz);

constexpr int kSigtermStatus = 128 + SIGTERM;
constexpr int kUsageStatus = 2;

// Taken as the program is loaded, before main.
const Clock::time_point launch = Clock::now();

// The same text in the README's option list and key table.
constexpr char kUsage[] =
    "usage: %s [options]\n"
    "Plays the show in a window, with sound, from the data files in the current folder.\n"
    "\n"
    "Options:\n"
    "  --fullscreen    start in full screen\n"
    "  --size WxH      the window's size; the picture stays 4:3 inside it\n"
    "  --nearest       pure nearest-neighbour scaling from the start (F10)\n"
    "  --mute          no sound\n"
    "  --data DIR      run in DIR, the folder of the data files\n"
    "  --stats         frame pacing and sound figures on standard error at the end\n"
    "  --help          this text\n"
    "\n"
    "Keys in the window:\n"
    "  Esc (held)          cuts the waits and timed scenes short\n"
    "  Pause, P            pauses the show and plays on\n"
    "  Alt+Enter, F11      full screen on and off\n"
    "  F10                 sharp or pure nearest-neighbour scaling\n"
    "  F12                 saves a still in the current folder\n"
    "  Ctrl+C, Ctrl+Break  Ctrl-Break for the program\n";

// Reads the options into `o`; returns false (having said why) on one it
// does not know, and sets *help for --help.
bool ReadOptions(const char* title, int argc, char** argv, Options& o, bool* help) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--help" || option == "-h") {
            *help = true;
        } else if (option == "--fullscreen") {
            o.fullScreen = true;
        } else if (option == "--nearest") {
            o.nearest = true;
        } else if (option == "--mute") {
            o.mute = true;
        } else if (option == "--stats") {
            o.stats = true;
        } else if (option == "--data" && hasValue) {
            o.data = argv[++i];
        } else if (option == "--size" && hasValue) {
            const std::string size = argv[++i];
            char x = 0, rest = 0;
            if (std::sscanf(size.c_str(), "%d%c%d%c", &o.width, &x, &o.height, &rest) != 3 || (x != 'x' && x != 'X') ||
                o.width < 320 || o.height < 240 || o.width > 16384 || o.height > 16384) {
                std::fprintf(stderr, "%s: --size wants WxH, at least 320x240: %s\n", title, size.c_str());
                return false;
            }
        } else {
            const bool wantsValue = option == "--data" || option == "--size";
            std::fprintf(stderr, "%s: %s %s\n", title, option.c_str(), wantsValue ? "needs a value" : "is not an option");
            return false;
        }
    }
    return true;
}

void ReportPacing(const char* title, const Machine& m) {
    const Pacing& p = m.pacing;
    std::fprintf(stderr, "%s: %lld retraces, %lld frames presented, %lld skipped unchanged, %lld late\n", title,
                 static_cast<long long>(p.retraces), static_cast<long long>(p.presented),
                 static_cast<long long>(p.skipped), static_cast<long long>(p.late.load()));
    if (p.firstPresent >= 0)
        std::fprintf(stderr, "%s: first picture %.1f ms after launch\n", title, p.firstPresent / 1e6);
    if (m.sound.device == 0) {
        std::fprintf(stderr, "%s: no sound output\n", title);
    } else {
        std::fprintf(stderr, "%s: %d audio underruns, sound latency %.1f ms\n", title, m.sound.underruns.load(),
                     1000.0 * m.sound.bufferFrames / m.sound.rate);
    }
}

// Nanoseconds since local midnight now.
int64_t LocalTimeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + second) * 1'000'000'000LL + now.tv_nsec;
}

void RunProgram(Machine& m, Program program, std::exception_ptr& failure) {
    int status = 0;
    try {
        status = program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing plays once the program has ended, whichever way it went.
    StopSound(m.sound);
    {
        std::lock_guard<std::mutex> hold(m.lock);
        m.programStatus = status;
        m.programDone = true;
    }
    WakeMain(m);
}

// SIGINT is Ctrl-Break; SIGTERM switches the machine off. The signals are
// blocked in every thread and taken here, so no handler runs in between.
void WatchSignals(Machine& m, sigset_t signals, const std::atomic<bool>& done) {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) continue;
        if (done.load()) return;
        if (signal == SIGINT) m.breakPressed.store(true);
        if (signal == SIGTERM) SwitchOff(m, kSigtermStatus);
    }
}

// The window's own keys, kept from the keyboard port, release and all.
bool HandleWindowKey(Machine& m, Screen* screen, const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool first = key.repeat == 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if ((code == SDL_SCANCODE_PAUSE && !ctrl) || code == SDL_SCANCODE_P) {
        if (first) {
            SetPaused(m, !m.paused);
            ShowPaused(screen, m.paused);
        }
    } else if (code == SDL_SCANCODE_F11 || (code == SDL_SCANCODE_RETURN && alt)) {
        if (first) ToggleFullScreen(screen);
    } else if (code == SDL_SCANCODE_F10) {
        if (first) ToggleNearest(screen);
    } else if (code == SDL_SCANCODE_F12) {
        if (first) SaveStill(m.buffers[m.front]);
    } else {
        return false;
    }
    return true;
}

// Returns true when the window must be drawn again.
bool HandleKey(Machine& m, Screen* screen, const SDL_KeyboardEvent& key, bool* swallowed) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code < 0 || code >= SDL_NUM_SCANCODES) return false;
    if (key.type == SDL_KEYUP) {
        if (swallowed[code]) {
            swallowed[code] = false;
            return false;
        }
        if (const uint8_t scan = Set1ScanCode(code)) m.keyboardPort.store(scan | 0x80);
        return false;
    }
    if (HandleWindowKey(m, screen, key)) {
        swallowed[code] = true;
        return true;
    }
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (ctrl && code == SDL_SCANCODE_PAUSE) {
        // Ctrl+Break sends E0 46 E0 C6: the port is left holding C6.
        m.breakPressed.store(true);
        m.keyboardPort.store(0xC6);
        return false;
    }
    if (ctrl && code == SDL_SCANCODE_C) m.breakPressed.store(true);
    if (const uint8_t scan = Set1ScanCode(code)) m.keyboardPort.store(scan);
    return false;
}

bool HandleEvent(Machine& m, Screen* screen, const SDL_Event& e, bool* swallowed) {
    switch (e.type) {
        case SDL_QUIT:
            SwitchOff(m, 0);
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != ScreenWindowId(screen)) return false;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) SwitchOff(m, 0);
            return e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(m, screen, e.key, swallowed);
        default:
            return false;
    }
}

// Sleeps until the machine wakes the main thread, the window system's
// connection (if any) has something to read, or timeout ms (-1: none) pass.
// Returns false when only the machine woke it: no events to read then.
bool SleepOnWakes(Machine& m, int connection, int timeout) {
    pollfd waits[2] = {{m.mainWake, POLLIN, 0}, {connection, POLLIN, 0}};
    const int ready = poll(waits, connection >= 0 ? 2 : 1, timeout);
    if (!(waits[0].revents & POLLIN)) return true;
    // Read back to zero: what the wakes so far were for, the caller sees next.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(m.mainWake, &count, sizeof count);
    return ready > 1 || connection < 0;
}

// The main thread: opens and closes the window as the program switches modes,
// shows the newest frame when one comes, reads the window's events.
void RunWindow(Machine& m, const char* title) {
    const Options& options = m.options;
    Screen* screen = nullptr;
    bool windowOn = false;  // the last window request acted on
    bool silenced = false;
    bool swallowed[SDL_NUM_SCANCODES] = {};
    bool eventsDue = true;  // the window system may have sent events
    for (;;) {
        bool fresh = false, wanted = false, done = false;
        {
            std::lock_guard<std::mutex> hold(m.lock);
            if (m.frameFresh) {
                std::swap(m.front, m.ready);
                m.frameFresh = false;
                fresh = true;
            }
            wanted = m.windowWanted;
            done = m.programDone;
        }
        if (m.off.load() && !silenced) {
            SilenceSound(m.sound);
            silenced = true;
        }
        if (done) break;
        if (wanted != windowOn) {
            windowOn = wanted;
            if (screen) CloseScreen(screen);
            screen = wanted ? OpenScreen(title, options) : nullptr;
            m.pacing.showingSince.store(screen ? MachineTime(m) : INT64_MAX);
            if (screen && m.pacing.firstPresent < 0)
                m.pacing.firstPresent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - launch).count();
            if (screen) ShowPaused(screen, m.paused);
            // What happened to the old window concerns nobody now.
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            std::fill_n(swallowed, SDL_NUM_SCANCODES, false);
            eventsDue = true;
        }
        if (!screen) {
            SleepOnWakes(m, -1, -1);
            continue;
        }
        bool redraw = fresh;
        SDL_Event e;
        while (eventsDue && SDL_PollEvent(&e)) redraw = HandleEvent(m, screen, e, swallowed) || redraw;
        if (redraw) {
            const FrameBuffer* frame = fresh ? &m.buffers[m.front] : nullptr;
            const bool sent = ShowFrame(screen, frame);
            if (frame && sent) {
                ++m.pacing.presented;
                // Shown after the next retrace had ended: late.
                if (frame->retraceEnd >= m.pacing.showingSince.load() &&
                    MachineTime(m) > frame->retraceEnd + kRetracePeriod)
                    m.pacing.late.fetch_add(1);
            } else if (frame) {
                ++m.pacing.skipped;  // new to the machine, the same on the screen
            }
        }
        const int noteMs = UpdateTitle(screen);
        // Events that came in while drawing are handled before sleeping.
        const int connection = ScreenConnection(screen);
        eventsDue = true;
        if (connection < 0) SleepOnWakes(m, -1, kEventPollMs);
        else if (!ScreenEventsWaiting(screen))
            eventsDue = SleepOnWakes(m, connection, noteMs < 0 ? kEventReadMs : std::min(noteMs, kEventReadMs));
    }
    CloseScreen(screen);
}

// The libraries behind SDL (Wayland, ALSA) write their own complaints to
// standard error while SDL probes for a display and a sound card; a missing
// one is reported by us in one line or not at all.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

// SDL falls back to a display of its own in memory when there is no real one;
// unless asked for by name, that is no display at all.
bool OpenDisplay() {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!std::strcmp(name, "offscreen") || !std::strcmp(name, "dummy") || !std::strcmp(name, "evdev")) continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(name);
    }
    // SDL_VIDEODRIVER in the environment still takes precedence.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

}  // namespace

void SwitchOff(Machine& m, int status) {
    {
        std::lock_guard<std::mutex> hold(m.sleepLock);
        if (!m.off.load()) {
            m.offStatus.store(status);
            m.off.store(true);
        }
    }
    m.sleepWake.notify_all();
    WakeMain(m);
}

void WakeMain(Machine& m) {
    const uint64_t one = 1;
    // Fails only with the count full, when a wake is due anyway.
    [[maybe_unused]] const ssize_t written = write(m.mainWake, &one, sizeof one);
}

int64_t MachineTime(Machine& m) {
    std::lock_guard<std::mutex> hold(m.sleepLock);
    return MachineTimeHeld(m);
}

int64_t MachineTimeHeld(const Machine& m) {
    const Clock::time_point now = m.paused ? m.pausedAt : Clock::now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now - m.start).count() - m.pausedFor;
}

void SetPaused(Machine& m, bool paused) {
    {
        std::lock_guard<std::mutex> hold(m.sleepLock);
        if (paused == m.paused) return;
        const Clock::time_point now = Clock::now();
        if (paused) m.pausedAt = now;
        else m.pausedFor += std::chrono::duration_cast<std::chrono::nanoseconds>(now - m.pausedAt).count();
        m.paused = paused;
    }
    m.sleepWake.notify_all();
    PauseSound(m.sound, paused);
}

int Run(const char* title, int argc, char** argv, Program program) {
    auto m = std::make_unique<Machine>();
    bool help = false;
    if (!ReadOptions(title, argc, argv, m->options, &help)) {
        std::fprintf(stderr, kUsage, title);
        return kUsageStatus;
    }
    if (help) {
        std::printf(kUsage, title);
        return 0;
    }
    if (!m->options.data.empty() && chdir(m->options.data.c_str()) != 0) {
        std::fprintf(stderr, "%s: --data %s: %s\n", title, m->options.data.c_str(), std::strerror(errno));
        return kUsageStatus;
    }

    // Blocked before SDL starts any thread, so that every thread inherits it.
    sigset_t signals, previous;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, &previous);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool display = false;
    {
        QuietStandardError quiet;
        display = OpenDisplay();
    }
    if (!display) {
        std::fprintf(stderr, "%s: no display (SDL: %s); use capture to render the show to a video file\n", title,
                     SDL_GetError());
        SDL_Quit();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return 1;
    }

    if (!m->options.mute) {
        std::string why;
        {
            QuietStandardError quiet;
            why = OpenSound(m->sound);
        }
        if (m->sound.device == 0) std::fprintf(stderr, "%s: no sound device (%s); the music is silent\n", title, why.c_str());
    }
    m->mainWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m->mainWake < 0) {
        std::fprintf(stderr, "%s: %s\n", title, std::strerror(errno));
        CloseSound(m->sound);
        SDL_Quit();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return 1;
    }
    std::atomic<bool> signalsDone{false};
    std::thread signalThread(WatchSignals, std::ref(*m), signals, std::cref(signalsDone));

    BindProgramThread(m.get());
    m->start = Clock::now();
    m->dayStart = LocalTimeOfDay();
    std::exception_ptr failure;
    std::thread programThread(RunProgram, std::ref(*m), program, std::ref(failure));
    RunWindow(*m, title);
    programThread.join();
    BindProgramThread(nullptr);
    if (m->options.stats) ReportPacing(title, *m);

    CloseSound(m->sound);
    close(m->mainWake);
    signalsDone.store(true);
    pthread_kill(signalThread.native_handle(), SIGTERM);
    signalThread.join();
    SDL_Quit();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (failure) std::rethrow_exception(failure);
    return m->off.load() ? m->offStatus.load() : m->programStatus;
}

}  // namespace pc::live
