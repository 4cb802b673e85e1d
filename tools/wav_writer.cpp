/*
 * Streams 16-bit stereo sound to disk behind a 44-byte blank header, then seeks back to fill in
 * the lengths once they are known. Open comes first, then Append as often as needed, then Close,
 * which the destructor also calls. A failed write stays recorded in ok_ until Close returns it.
 */
#include "tools/wav_writer.h"

#include <algorithm>
#include <cstring>

namespace {

// Low byte first whatever the host's byte order: 0x1234 in 2 bytes becomes 34 12.
void PutLe(uint8_t* p, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate) {
    file_ = std::fopen(path.c_str(), "wb");
    sampleRate_ = sampleRate;
    dataBytes_ = 0;
    ok_ = file_ != nullptr;
    if (ok_) {
        uint8_t header[44] = {};
        ok_ = std::fwrite(header, 1, sizeof header, file_) == sizeof header;
    }
    return ok_;
}

void WavWriter::Append(const int16_t* samples, int frames) {
    if (!file_) return;
    uint8_t block[4096];
    for (int done = 0; done < frames;) {
        // The block holds 4096 / 4 = 1024 frames, so 2500 frames go out as 1024, 1024 and 452.
        const int n = std::min(frames - done, static_cast<int>(sizeof block / 4));
        for (int i = 0; i < 2 * n; ++i) PutLe(block + 2 * i, static_cast<uint16_t>(samples[2 * done + i]), 2);
        ok_ = std::fwrite(block, 4, static_cast<size_t>(n), file_) == static_cast<size_t>(n) && ok_;
        dataBytes_ += static_cast<uint32_t>(4 * n);
        done += n;
    }
}

bool WavWriter::Close() {
    // Makes a repeated Close harmless: it returns the stored result.
    if (!file_) return ok_;
    uint8_t h[44];
    std::memcpy(h, "RIFF\0\0\0\0WAVEfmt ", 16);
    // The RIFF length leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    PutLe(h + 4, 36 + dataBytes_, 4);
    PutLe(h + 16, 16, 4);                          // format chunk size
    PutLe(h + 20, 1, 2);                           // PCM
    PutLe(h + 22, 2, 2);                           // stereo
    PutLe(h + 24, static_cast<uint32_t>(sampleRate_), 4);
    PutLe(h + 28, static_cast<uint32_t>(sampleRate_) * 4, 4);
    PutLe(h + 32, 4, 2);                           // bytes per frame
    PutLe(h + 34, 16, 2);                          // bits per sample
    std::memcpy(h + 36, "data", 4);
    PutLe(h + 40, dataBytes_, 4);
    ok_ = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h && ok_;
    // fclose comes before ok_ so the file is closed even after a failure; it can itself fail while
    // flushing.
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
}
