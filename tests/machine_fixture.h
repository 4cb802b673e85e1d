// Runs a piece of test code as the program of a headless machine, with the
// support library's state of a fresh run.
#pragma once

#include <functional>
#include <string>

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

}  // namespace test
