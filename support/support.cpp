#include "support/support.h"

#include "platform/pc.h"
#include "support/music.h"

namespace zp {

namespace {

SupportState* current = nullptr;

std::string Hex4(uint16_t value) {
    std::string digits(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4) digits[i] = "0123456789ABCDEF"[value & 15];
    return digits;
}

}  // namespace

SupportState& Support() { return *current; }

SupportRun::SupportRun() : running_(current, &state_) {}

// The music stops while this run's state is still the running one.
SupportRun::~SupportRun() { StopMusic(); }

void RunError(int number, CodeLocation where) {
    StopMusic();
    pc::WriteConsoleError("Runtime error " + std::to_string(number) + " at " + Hex4(where.segment) + ":" +
                          Hex4(where.offset) + ".\n");
    pc::ExitProgram(number);
}

}  // namespace zp
