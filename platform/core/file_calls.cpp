// The DOS file services on a machine whose reads, writes, seeks and closes
// go straight to its program's files; the machine opens and creates them
// itself and gives its table through RunningFiles().
#include "platform/core/hardware.h"

namespace pc {

long ReadFile(FileHandle file, void* buffer, long count) { return core::RunningFiles().Read(file, buffer, count); }
long WriteFile(FileHandle file, const void* buffer, long count) {
    return core::RunningFiles().Write(file, buffer, count);
}
bool SeekFile(FileHandle file, long position) { return core::RunningFiles().Seek(file, position); }
long FileSize(FileHandle file) { return core::RunningFiles().Size(file); }
bool CloseFile(FileHandle file) { return core::RunningFiles().Close(file); }

}  // namespace pc
