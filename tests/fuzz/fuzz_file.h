// The fuzzer's bytes as one data file of a program run on the headless
// machine, in a scratch directory of the fuzzing process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "demo/demo.h"
#include "support/screen.h"
#include "tests/machine_fixture.h"

namespace fuzz {

inline const test::DataDirectory& Scratch() {
    static const test::DataDirectory directory("fuzz");
    return directory;
}

// Writes the bytes as the named file of the scratch directory.
inline void WriteDataFile(const std::string& name, const uint8_t* data, size_t size) {
    Scratch().Write(name, data, size);
}

// Runs the body with the support library's state of a fresh run and the
// bytes as its file; its end, normal or by a failure report, is any
// program's end.
inline void RunWithDataFile(const std::string& name, const uint8_t* data, size_t size, std::function<void()> body) {
    WriteDataFile(name, data, size);
    pc::headless::Settings settings = Scratch().Settings();
    settings.keepTrace = false;
    test::RunOnMachine(std::move(body), settings);
}

// The same, with the body given the state of a fresh demo run in mode 13h.
inline void RunDemoWithDataFile(const std::string& name, const uint8_t* data, size_t size,
                                std::function<void(zp::DemoState&)> body) {
    RunWithDataFile(name, data, size, [body = std::move(body)] {
        zp::DemoRun run;
        zp::SetVideoMode(zp::kMode13h);
        body(run.State());
    });
}

}  // namespace fuzz
