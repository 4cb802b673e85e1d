// One output of capture: stills, frame files, the WAV, the video, the trace,
// the progress line. The run hands every sink the same pictures and sound.
#pragma once

#include <cstdint>

#include "platform/headless/headless.h"

// A displayed frame, converted from the DAC once for every sink.
struct Picture {
    int64_t number;      // retraces since the machine started
    double seconds;      // when the retrace ended
    const uint8_t* rgb;  // 320x200, 3 bytes a pixel
    bool repeat;         // the same screen as the picture before
};

class Sink {
  public:
    virtual ~Sink() = default;
    virtual void TakePicture(const Picture&) {}
    // Interleaved stereo 16-bit at the machine's sample rate.
    virtual void TakeSound(const int16_t*, int) {}
    // After the run; false when the sink failed, having said why.
    virtual bool Finish(const pc::headless::Result&) { return true; }
};

// A sink that cannot go on ends the run: the program unwinds as on any exit.
[[noreturn]] inline void StopCapture() { pc::ExitProgram(2); }
