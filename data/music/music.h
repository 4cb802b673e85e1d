// The two music modules, made from the text scores in data/music/.
#pragma once

#include <string>

// Writes "DEMO.S3M" and "THE_END.S3M" into the directory, reading the scores
// from sourceDirectory/music; false and a message on standard error on failure.
bool WriteMusicFiles(const std::string& directory, const std::string& sourceDirectory);
