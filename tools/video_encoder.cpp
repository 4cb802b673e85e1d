#include "tools/video_encoder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace {

// Retrace rate of mode 13h as a rational for ffmpeg.
constexpr const char* kFrameRate = "70086/1000";

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool Succeeded(int status) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

bool VideoEncoder::FfmpegAvailable() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

VideoEncoder::~VideoEncoder() {
    if (pipe_) pclose(pipe_);
    if (!videoTemp_.empty()) unlink(videoTemp_.c_str());
    if (!wavTemp_.empty()) unlink(wavTemp_.c_str());
}

bool VideoEncoder::Open(const std::string& path, bool native, int sampleRate) {
    path_ = path;
    native_ = native;
    videoTemp_ = path + ".video.mkv";
    wavTemp_ = path + ".sound.wav";
    if (!wav_.Open(wavTemp_, sampleRate)) return false;
    // The first pass keeps every frame losslessly; the scaling to 5 x 6 is
    // nearest-neighbour, so each pixel stays a sharp block.
    const std::string command = "ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgb24 -s 320x200 -r " +
                                std::string(kFrameRate) + " -i - -c:v ffv1 " + Quote(videoTemp_);
    pipe_ = popen(command.c_str(), "w");
    return pipe_ != nullptr;
}

void VideoEncoder::AppendFrame(const uint8_t* rgb) {
    if (pipe_ && ok_) ok_ = std::fwrite(rgb, 3, 64000, pipe_) == 64000;
}

void VideoEncoder::AppendSound(const int16_t* samples, int frames) { wav_.Append(samples, frames); }

bool VideoEncoder::Close() {
    if (!pipe_) return false;
    ok_ = Succeeded(pclose(pipe_)) && ok_;
    pipe_ = nullptr;
    ok_ = wav_.Close() && ok_;
    if (!ok_) {
        std::cerr << "capture: ffmpeg could not encode the frames\n";
        return false;
    }
    const bool lossless = EndsWith(path_, ".mkv");
    const std::string scale = native_ ? "" : " -vf scale=1600:1200:flags=neighbor";
    const std::string codecs = lossless ? " -c:v ffv1 -level 3 -c:a flac"
                                        : " -c:v libx264 -preset medium -crf 18 -pix_fmt yuv420p -c:a aac -b:a 192k "
                                          "-movflags +faststart";
    const std::string command = "ffmpeg -hide_banner -loglevel error -y -i " + Quote(videoTemp_) + " -i " +
                                Quote(wavTemp_) + scale + codecs + " -shortest " + Quote(path_);
    if (!Succeeded(std::system(command.c_str()))) {
        std::cerr << "capture: ffmpeg could not write " << path_ << "\n";
        return false;
    }
    return true;
}
