// The end part: its entry and the state that one run owns.
#pragma once

#include <memory>

#include "support/support.h"

namespace zp {

struct EndpartState {
    // The closing effects' own palette, all zero until the grey ramp.
    Palette greyTable{};
};

// The running end part's state.
EndpartState& Endpart();

// One run of the end part's state (and the support library's).
class EndpartRun {
  public:
    EndpartRun();
    ~EndpartRun();
    EndpartRun(const EndpartRun&) = delete;
    EndpartRun& operator=(const EndpartRun&) = delete;

  private:
    SupportRun support_;
    std::unique_ptr<EndpartState> state_;
    EndpartState* outer_;
};

// The program entry: runs the end part and gives the exit status.
int EndpartMain();

}  // namespace zp
