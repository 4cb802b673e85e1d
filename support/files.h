// The run time's file reads for the raw data files: every open, seek, read
// and close is tested, and a failure ends the program with the run-time
// error report (2 for a missing file, 100 for one that ends early).
#pragma once

#include <string>

#include "support/support.h"

namespace zp {

constexpr int kErrorFileNotFound = 2;
constexpr int kErrorDiskRead = 100;
constexpr int kErrorFileNotOpen = 103;

// Opens the file, reads count bytes from position into buffer, closes it.
void ReadDataFile(const std::string& name, long position, void* buffer, long count, CodeLocation where);

}  // namespace zp
