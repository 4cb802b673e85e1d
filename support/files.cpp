/*
 * Reads one block per call through a handle of its own, so no file position carries over between
 * calls.
 */
#include "support/files.h"

#include "platform/pc.h"

namespace zp {

void ReadDataFile(const std::string& name, long position, void* buffer, long count, CodeLocation where) {
    const pc::FileHandle file = pc::OpenFile(name);
    if (file == pc::kNoFile) RunError(kErrorFileNotFound, where);
    if (position > 0 && !pc::SeekFile(file, position)) RunError(kErrorDiskRead, where);
    // A short read is a failure too, so on return the buffer holds all count bytes.
    if (pc::ReadFile(file, buffer, count) != count) RunError(kErrorDiskRead, where);
    if (!pc::CloseFile(file)) RunError(kErrorFileNotOpen, where);
}

}  // namespace zp
