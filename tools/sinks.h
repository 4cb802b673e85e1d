// capture's outputs other than the video. Each maker says on standard error
// why it cannot start and gives nothing then.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/sink.h"

struct Shot {
    double seconds;
    std::string file;
};

// The screen as shown at each shot's virtual time, as a 320x200 PNG.
std::unique_ptr<Sink> MakeStills(std::vector<Shot> shots);
// Every displayed frame as DIR/NNNNNN.png, the retrace's number; DIR is made.
std::unique_ptr<Sink> MakeFrameFiles(const std::string& dir);
std::unique_ptr<Sink> MakeWav(const std::string& path, int sampleRate);
std::unique_ptr<Sink> MakeTrace(const std::string& path);
// One line on standard error, rewritten as the run goes; length: the run's
// virtual seconds, known from a run before.
std::unique_ptr<Sink> MakeProgress(double length);
