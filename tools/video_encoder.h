// Encodes the displayed frames and the sound track into a video file through
// the ffmpeg command: frames are piped at 320x200 while the program runs, the
// sound goes to a WAV beside them, and a last pass muxes both.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/wav_writer.h"

class VideoEncoder {
  public:
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // native keeps 320x200; otherwise each pixel becomes 5 x 6 (1600x1200).
    bool Open(const std::string& path, bool native, int sampleRate);
    void AppendFrame(const uint8_t* rgb);  // 320x200, 3 bytes a pixel
    void AppendSound(const int16_t* samples, int frames);
    // Finishes both passes; false with a message on standard error on failure.
    bool Close();

    static bool FfmpegAvailable();

  private:
    std::string path_, videoTemp_, wavTemp_;
    bool native_ = false;
    std::FILE* pipe_ = nullptr;
    WavWriter wav_;
    bool ok_ = true;
};
