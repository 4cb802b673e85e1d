// The demo: its entry and the state that one run owns.
#pragma once

#include <cstdint>

namespace zp {

// 71 columns of 75 palette indices, stored column by column.
constexpr int kSmallPictureColumns = 71;
constexpr int kSmallPictureRows = 75;
constexpr int kSmallPictureBytes = kSmallPictureColumns * kSmallPictureRows;

struct DemoState {
    uint8_t smallPicture[kSmallPictureBytes]{};
};

// The running demo's state.
DemoState& Demo();

// The program entry: runs the whole show and gives the exit status.
int DemoMain();

}  // namespace zp
