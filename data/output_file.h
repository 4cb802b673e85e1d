// Where the generator's files go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes directory/name whole; false and a line on standard error on failure.
bool WriteOutputFile(const std::string& directory, const std::string& name, const std::vector<uint8_t>& bytes);
