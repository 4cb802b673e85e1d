// The end part: its entry.
#pragma once

namespace zp {

// The program entry: runs the end part and gives the exit status.
int EndpartMain();

}  // namespace zp
