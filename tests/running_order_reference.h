// A running order as its step list gives it (tests/running_orders/*.txt),
// checked against a whole run on the headless machine: the trace event by
// event with the time each step takes, and what chosen frames show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace test {

// Draws the texts that a look expects over its base screen, as the program
// under test types them; given the kind ("type", "flash", "typewrite").
struct TypedText {
    std::string kind;
    int x, y, colour;
    std::string text;
};
using TextDrawer = std::function<void(const TypedText&)>;

struct RunningOrderCheck {
    std::string referenceFile;  // the step list
    std::string dataDirectory;  // the data files the run reads, and the relations are taken from
    pc::headless::Program program;
    bool escHeld = false;
    TextDrawer drawText;        // runs on a headless machine of its own, in mode 13h
};

// The first difference, as "step N: ..." with the expected and the seen; empty
// when the run follows the reference.
std::string FirstDifference(const RunningOrderCheck& check);

}  // namespace test
