// Files as the form program writes them.
#pragma once

#include <cstddef>
#include <string>

namespace zp {

// Writes the bytes to a new file beside name, flushes it to the disk and
// renames it over name, so that an earlier file is never left half-written.
// Returns the reason on failure (nothing is left behind), or "" on success.
// A save killed before its rename leaves its file; the next save beside the
// same name removes it.
std::string ReplaceFile(const std::string& name, const void* bytes, std::size_t size);

}  // namespace zp
