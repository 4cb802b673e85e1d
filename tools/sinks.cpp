/*
 * Turns the pictures, sound and trace of a run into stills, numbered frame files, a WAV, a text
 * file and a progress line. The classes stay private to this file and are reached through the Make
 * functions at its end, which hand back a Sink. During the run a sink gets its pictures or sound;
 * Finish then writes what is left and returns whether the output succeeded. Frame files end the
 * run at the first picture that cannot be written, while stills note a failure and go on.
 */
#include "tools/sinks.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/core/png.h"
#include "tools/wav_writer.h"

namespace {

bool WriteStill(const std::string& path, const uint8_t* rgb) {
    if (pc::core::WritePng(path, rgb, pc::kScreenWidth, pc::kScreenHeight)) return true;
    std::cerr << "capture: cannot write " << path << ": " << std::strerror(errno) << "\n";
    return false;
}

// Writes each shot one picture late: a screen stays up until the next picture, so only that one's
// time shows which shots the saved screen covers. With pictures at 1.0 and 1.5 s, shots at 1.0 and
// 1.2 are both written when 1.5 arrives, from the screen of 1.0.
class Stills : public Sink {
  public:
    explicit Stills(std::vector<Shot> shots) : shots_(std::move(shots)) {
        // next_ only moves forward, so the shots must be in order of time; shots at the same time
        // keep the order given.
        std::stable_sort(shots_.begin(), shots_.end(),
                         [](const Shot& a, const Shot& b) { return a.seconds < b.seconds; });
    }

    void TakePicture(const Picture& p) override {
        if (any_ && next_ == shots_.size()) return;  // every shot is written
        // A shot before this frame shows the screen before it, or this one
        // when it is the first.
        WriteUntil(p.seconds, any_ ? screen_.data() : p.rgb);
        // Saved after the shots before it are written, or they would show the new screen. The
        // first picture is copied even when marked as a repeat, as nothing is saved yet.
        if (!p.repeat || !any_) screen_.assign(p.rgb, p.rgb + 3 * pc::kScreenBytes);
        any_ = true;
    }

    bool Finish(const pc::headless::Result& result) override {
        if (!any_ && next_ < shots_.size()) {
            std::cerr << "capture: the program showed no frame; no stills\n";
            return false;
        }
        // No later picture will come, so a shot at exactly the end of the run counts too.
        WriteUntil(result.seconds, screen_.data(), true);
        for (; next_ < shots_.size(); ++next_) {
            std::fprintf(stderr, "capture: --shot %g: the show ended at %.1f s; %s not written\n",
                         shots_[next_].seconds, result.seconds, shots_[next_].file.c_str());
            ok_ = false;
        }
        return ok_;
    }

  private:
    // Expects shots_ sorted. WriteStill stands before ok_ in the &&, so one failed still does not
    // keep the later ones from being written.
    void WriteUntil(double seconds, const uint8_t* rgb, bool inclusive = false) {
        for (; next_ < shots_.size() && (shots_[next_].seconds < seconds || (inclusive && shots_[next_].seconds == seconds));
             ++next_)
            ok_ = WriteStill(shots_[next_].file, rgb) && ok_;
    }

    std::vector<Shot> shots_;
    size_t next_ = 0;
    std::vector<uint8_t> screen_;
    bool any_ = false;
    bool ok_ = true;
};

class FrameFiles : public Sink {
  public:
    explicit FrameFiles(std::string dir) : dir_(std::move(dir)) {}

    void TakePicture(const Picture& p) override {
        char name[32];
        // Six digits at least: 42 gives /000042.png, and a longer number just widens the name.
        std::snprintf(name, sizeof name, "/%06lld.png", static_cast<long long>(p.number));
        if (WriteStill(dir_ + name, p.rgb)) return;
        // Set before StopCapture, which does not return.
        ok_ = false;
        StopCapture();
    }

    bool Finish(const pc::headless::Result&) override { return ok_; }

  private:
    std::string dir_;
    bool ok_ = true;
};

class Wav : public Sink {
  public:
    bool Open(const std::string& path, int sampleRate) {
        path_ = path;
        if (wav_.Open(path, sampleRate)) return true;
        std::cerr << "capture: cannot write " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }

    void TakeSound(const int16_t* samples, int frames) override { wav_.Append(samples, frames); }

    bool Finish(const pc::headless::Result&) override {
        if (wav_.Close()) return true;
        std::cerr << "capture: cannot write " << path_ << "\n";
        return false;
    }

  private:
    std::string path_;
    WavWriter wav_;
};

class Trace : public Sink {
  public:
    explicit Trace(std::string path) : path_(std::move(path)) {}

    bool Finish(const pc::headless::Result& result) override {
        std::ofstream trace(path_);
        for (const std::string& line : result.trace) trace << line << "\n";
        // A failed open leaves the stream in a failed state through the writes, so it needs no
        // test of its own.
        if (trace) return true;
        std::cerr << "capture: cannot write " << path_ << "\n";
        return false;
    }

  private:
    std::string path_;
};

class Progress : public Sink {
  public:
    explicit Progress(double length) : length_(length) {}

    void TakePicture(const Picture& p) override {
        ++frames_;
        seconds_ = p.seconds;
        const Clock::time_point now = Clock::now();
        // Every picture is counted, but the line is redrawn at most four times a second.
        if (now - shown_ < std::chrono::milliseconds(250)) return;
        shown_ = now;
        Show(now);
    }

    bool Finish(const pc::headless::Result& result) override {
        seconds_ = result.seconds;
        Show(Clock::now());
        std::fputc('\n', stderr);
        return true;
    }

  private:
    using Clock = std::chrono::steady_clock;

    // Time left is the remaining virtual time over the speed so far: 30 of 90 s done in 10 s is
    // 3x, so 20 s are left. The carriage return and the erase code at the end let a shorter line
    // replace a longer one.
    void Show(Clock::time_point now) const {
        const double wall = std::chrono::duration<double>(now - start_).count();
        const double speed = wall > 0 ? seconds_ / wall : 0;
        std::fprintf(stderr, "\rcapture: %.1f of %.1f s, %lld frames, %.0f frames/s, %.1fx real time, %.0f s left\033[K",
                     seconds_, length_, static_cast<long long>(frames_), wall > 0 ? frames_ / wall : 0, speed,
                     speed > 0 ? std::max(0.0, length_ - seconds_) / speed : 0);
    }

    double length_;
    double seconds_ = 0;
    int64_t frames_ = 0;
    Clock::time_point start_ = Clock::now();
    // Initialized from start_, so it must be declared after it.
    Clock::time_point shown_ = start_;
};

}  // namespace

std::unique_ptr<Sink> MakeStills(std::vector<Shot> shots) { return std::make_unique<Stills>(std::move(shots)); }

std::unique_ptr<Sink> MakeFrameFiles(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // No error but no folder either means that something else has the name, hence the second
    // message below.
    if (!error && std::filesystem::is_directory(dir, error)) return std::make_unique<FrameFiles>(dir);
    std::cerr << "capture: cannot make the folder " << dir << ": "
              << (error ? error.message() : std::string("a file of that name is in the way")) << "\n";
    return nullptr;
}

std::unique_ptr<Sink> MakeWav(const std::string& path, int sampleRate) {
    auto wav = std::make_unique<Wav>();
    if (!wav->Open(path, sampleRate)) return nullptr;
    return wav;
}

std::unique_ptr<Sink> MakeTrace(const std::string& path) { return std::make_unique<Trace>(path); }

std::unique_ptr<Sink> MakeProgress(double length) { return std::make_unique<Progress>(length); }
