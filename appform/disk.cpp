#include "appform/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zp {

namespace {

std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// A new file of our own beside name: name.PID, or name.PID.N if taken.
int CreateTemporary(const std::string& name, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = name + "." + std::to_string(getpid());
    if (attempt > 0) temporary += "." + std::to_string(attempt);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The process number in a name made by CreateTemporary for name, or 0.
pid_t PidOfTemporary(const std::string& entry, const std::string& base) {
  if (entry.size() <= base.size() + 1 || entry.compare(0, base.size(), base) != 0 || entry[base.size()] != '.') {
    return 0;
  }
  long pid = 0;
  bool attemptPart = false;  // after the second dot
  std::size_t digits = 0;
  for (std::size_t i = base.size() + 1; i < entry.size(); ++i) {
    char c = entry[i];
    if (c == '.' && !attemptPart && digits > 0) {
      attemptPart = true;
      digits = 0;
    } else if (c >= '0' && c <= '9' && !(c == '0' && digits == 0) && digits < 9) {
      if (!attemptPart) pid = pid * 10 + (c - '0');
      ++digits;
    } else {
      return 0;
    }
  }
  return digits > 0 ? static_cast<pid_t>(pid) : 0;
}

// What a save killed before its rename left beside name: files of our own
// temporary names whose process is gone, regular, ours, and no larger than
// a record. Anything else is left alone.
void RemoveKilledSaves(const std::string& name, std::size_t size) {
  std::size_t slash = name.rfind('/');
  std::string directory = slash == std::string::npos ? "." : name.substr(0, slash);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return;
  while (dirent* entry = readdir(listing)) {
    pid_t pid = PidOfTemporary(entry->d_name, base);
    if (pid <= 0 || pid == getpid()) continue;
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;  // its process still runs
    std::string path = directory + "/" + entry->d_name;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
        static_cast<std::size_t>(status.st_size) > size) {
      continue;
    }
    unlink(path.c_str());
  }
  closedir(listing);
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The rename itself is made durable too; a directory that cannot be
// synced still holds the new file, so this is not a failure.
void SyncDirectoryOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string ReplaceFile(const std::string& name, const void* bytes, std::size_t size) {
  RemoveKilledSaves(name, size);
  std::string temporary;
  int fd = CreateTemporary(name, temporary);
  if (fd < 0) return Reason("cannot create a file in this directory");
  std::string failure;
  if (!WriteAll(fd, static_cast<const unsigned char*>(bytes), size)) {
    failure = Reason("cannot write the file");
  } else if (fsync(fd) != 0) {
    failure = Reason("cannot flush the file to disk");
  }
  if (close(fd) != 0 && failure.empty()) failure = Reason("cannot close the file");
  if (failure.empty() && std::rename(temporary.c_str(), name.c_str()) != 0) {
    failure = Reason(("cannot replace " + name).c_str());
  }
  if (!failure.empty()) {
    unlink(temporary.c_str());
    return failure;
  }
  SyncDirectoryOf(name);
  return "";
}

}  // namespace zp
