// The fuzzer's bytes as one data file of a program run on the headless
// machine, in a scratch directory of the fuzzing process.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/headless/headless.h"

namespace fuzz {

inline const std::string& ScratchDirectory() {
    static const std::string directory = [] {
        char name[] = "/tmp/zp-fuzz-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    return directory;
}

// Writes the bytes as the named file; false when it cannot be written.
inline bool WriteDataFile(const std::string& name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen((ScratchDirectory() + "/" + name).c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Runs the program with the bytes as its file; its end, normal or by a
// failure report, is any program's end.
inline void RunWithDataFile(const std::string& name, const uint8_t* data, size_t size,
                            pc::headless::Program program) {
    if (!WriteDataFile(name, data, size)) return;
    pc::headless::Settings settings;
    settings.dataDirectory = ScratchDirectory();
    settings.keepTrace = false;
    pc::headless::Run(program, settings);
}

}  // namespace fuzz
