// A 16-bit stereo PCM WAV file written as the sound arrives.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int sampleRate);
    void Append(const int16_t* samples, int frames);
    // Writes the lengths into the header; false when any write failed.
    bool Close();

  private:
    std::FILE* file_ = nullptr;
    uint32_t dataBytes_ = 0;
    int sampleRate_ = 0;
    bool ok_ = true;
};
