// The video file, encoded in one pass with the FFmpeg libraries while the
// program runs: .mp4 is H.264 and AAC, .mkv FFV1 and FLAC (lossless). Every
// pixel becomes a 5 x 6 block (1600x1200, exactly 4:3) unless native.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/sink.h"

struct VideoFile;

class VideoEncoder : public Sink {
  public:
    VideoEncoder();
    ~VideoEncoder() override;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The containers --video writes, for the usage and for refusing others.
    static const char kContainers[];
    static bool Supports(const std::string& path);

    // False, with a line on standard error, when the file cannot be started.
    bool Open(const std::string& path, bool native, int sampleRate);
    void TakePicture(const Picture& picture) override;
    void TakeSound(const int16_t* samples, int frames) override;
    bool Finish(const pc::headless::Result& result) override;

  private:
    std::unique_ptr<VideoFile> file_;
};
