// appform: the application form for bulletin-board systems that want to
// become a distribution site. Form screen, thirteen answers, "QX_BBS.APP".
#include <cstdio>
#include <exception>
#include <string>

#include "appform/editor.h"
#include "appform/terminal.h"

int main() {
  std::string problem = zp::CheckTerminal();
  if (problem.empty()) problem = zp::OpenTerminal();
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  zp::TerminalMachine machine;
  zp::FormRun run{machine};
  int exitCode = 0;
  try {
    exitCode = zp::RunFormProgram(run);
  } catch (const std::exception& failure) {
    zp::CloseTerminal();
    std::fprintf(stderr, "appform: %s\n", failure.what());
    return 1;
  }
  zp::CloseTerminal();
  zp::PrintClosingText(run.screen, exitCode);
  return exitCode;
}
