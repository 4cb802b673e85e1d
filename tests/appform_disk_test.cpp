// The record file on the disk: what a save killed before its rename left is
// cleared by the next save, and nothing else is touched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "appform/disk.h"

namespace {

namespace fs = std::filesystem;

pid_t DeadProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(AppformDisk, TheNextSaveClearsWhatAKilledSaveLeft) {
  const fs::path directory = fs::temp_directory_path() / ("appform-disk-" + std::to_string(getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  const std::string base = (directory / "QX_BBS.APP").string();
  const std::string dead = std::to_string(DeadProcess());
  const std::string living = std::to_string(getppid());
  auto write = [&](const std::string& name, std::size_t size) { std::ofstream(directory / name) << std::string(size, 'x'); };

  const std::set<std::string> leftovers = {"QX_BBS.APP." + dead, "QX_BBS.APP." + dead + ".1"};
  for (const std::string& name : leftovers) write(name, 700);
  const std::set<std::string> others = {
      "QX_BBS.APP." + living,      // a save still running
      "QX_BBS.APP.0" + dead,       // not a name a save makes
      "QX_BBS.APP." + dead + "x",  "QX_BBS.APP." + dead + ".1.2", "QX_BBS.APP.notes", "QX_BBS.APP.",
      "OTHER.APP." + dead,
      "QX_BBS.APP." + dead + ".2",  // larger than any record
      "QX_BBS.APP." + dead + ".3",  // a directory
      "QX_BBS.APP." + dead + ".4",  // a link
  };
  for (const std::string& name : others) write(name, 10);
  write("QX_BBS.APP." + dead + ".2", 5000);
  fs::remove(directory / ("QX_BBS.APP." + dead + ".3"));
  fs::create_directory(directory / ("QX_BBS.APP." + dead + ".3"));
  fs::remove(directory / ("QX_BBS.APP." + dead + ".4"));
  fs::create_symlink("QX_BBS.APP.notes", directory / ("QX_BBS.APP." + dead + ".4"));

  const std::string record(1553, 'r');
  ASSERT_EQ(zp::ReplaceFile(base, record.data(), record.size()), "");

  std::set<std::string> expected = others;
  expected.insert("QX_BBS.APP");
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(directory)) found.insert(entry.path().filename().string());
  EXPECT_EQ(found, expected);
  EXPECT_EQ(fs::file_size(base), 1553u);
  fs::remove_all(directory);
}

}  // namespace
