// The live machine: the program on its own thread as the PC's processor; the
// main thread shows its frames and reads the keys; a third thread takes the
// terminal's signals.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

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

// With the window open its events are read this often even when no frame
// comes; without it the main thread only waits for the program.
constexpr auto kEventPoll = std::chrono::milliseconds(16);
constexpr auto kIdleWait = std::chrono::seconds(1);

constexpr int kSigtermStatus = 128 + SIGTERM;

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
    m.mainWake.notify_all();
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
    if (code == SDL_SCANCODE_F11 || (code == SDL_SCANCODE_RETURN && alt)) {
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
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            RecreateTextures(screen);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(m, screen, e.key, swallowed);
        default:
            return false;
    }
}

// The main thread: opens and closes the window as the program switches modes,
// shows the newest frame when one comes, reads the window's events.
void RunWindow(Machine& m, const char* title) {
    Screen* screen = nullptr;
    bool windowOn = false;  // the last window request acted on
    bool silenced = false;
    bool swallowed[SDL_NUM_SCANCODES] = {};
    for (;;) {
        bool fresh = false, wanted = false, done = false;
        {
            std::unique_lock<std::mutex> hold(m.lock);
            m.mainWake.wait_for(hold, screen ? kEventPoll : kIdleWait, [&] {
                return m.frameFresh || m.windowWanted != windowOn || m.programDone || (m.off.load() && !silenced);
            });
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
            screen = wanted ? OpenScreen(title) : nullptr;
            // What happened to the old window concerns nobody now.
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            std::fill_n(swallowed, SDL_NUM_SCANCODES, false);
        }
        if (!screen) continue;
        bool redraw = fresh;
        SDL_Event e;
        while (SDL_PollEvent(&e)) redraw = HandleEvent(m, screen, e, swallowed) || redraw;
        if (redraw) ShowFrame(screen, fresh ? &m.buffers[m.front] : nullptr);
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
    // Taking the lock orders this with the main thread's test of `off`.
    { std::lock_guard<std::mutex> hold(m.lock); }
    m.mainWake.notify_all();
}

int Run(const char* title, Program program) {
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

    auto m = std::make_unique<Machine>();
    {
        QuietStandardError quiet;
        OpenSound(m->sound);
    }
    std::atomic<bool> signalsDone{false};
    std::thread signalThread(WatchSignals, std::ref(*m), signals, std::cref(signalsDone));

    BindProgramThread(m.get());
    m->start = Clock::now();
    std::exception_ptr failure;
    std::thread programThread(RunProgram, std::ref(*m), program, std::ref(failure));
    RunWindow(*m, title);
    programThread.join();
    BindProgramThread(nullptr);

    CloseSound(m->sound);
    signalsDone.store(true);
    pthread_kill(signalThread.native_handle(), SIGTERM);
    signalThread.join();
    SDL_Quit();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (failure) std::rethrow_exception(failure);
    return m->off.load() ? m->offStatus.load() : m->programStatus;
}

}  // namespace pc::live
