// Runs a piece of test code as the program of a headless machine, with the
// support library's state of a fresh run.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/support.h"

namespace test {

inline std::function<void()>& Body() {
    static std::function<void()> body;
    return body;
}

inline pc::headless::Result RunOnMachine(std::function<void()> body, pc::headless::Settings settings = {}) {
    Body() = std::move(body);
    return pc::headless::Run(
        [] {
            zp::SupportRun run;
            Body()();
            return 0;
        },
        settings);
}

// Trace lines whose event (the word after the time) is the given one.
inline int CountEvents(const pc::headless::Result& r, const std::string& event) {
    int n = 0;
    for (const std::string& line : r.trace) {
        const size_t space = line.find(' ');
        if (line.compare(space + 1, event.size(), event) == 0 &&
            (line.size() == space + 1 + event.size() || line[space + 1 + event.size()] == ' '))
            ++n;
    }
    return n;
}

// A scratch directory for data files, removed with the object.
class DataDirectory {
  public:
    explicit DataDirectory(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("zp-test-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~DataDirectory() { std::filesystem::remove_all(path_); }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    void Write(const std::string& file, const uint8_t* bytes, size_t size) const {
        std::ofstream(path_ / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    void Write(const std::string& file, const std::vector<uint8_t>& bytes) const {
        Write(file, bytes.data(), bytes.size());
    }
    std::string Path() const { return path_.string(); }
    pc::headless::Settings Settings() const {
        pc::headless::Settings s;
        s.dataDirectory = Path();
        return s;
    }

  private:
    std::filesystem::path path_;
};

// The event of a trace line: what follows the time.
inline std::string Event(const std::string& line) { return line.substr(line.find(' ') + 1); }

}  // namespace test
