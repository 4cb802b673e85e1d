// Pictures, palettes and fonts of demo and endpart, made by code.
#pragma once

#include <string>

// Writes every picture, palette and font file into the directory; false and
// a message on standard error when a file cannot be written.
bool WritePictureFiles(const std::string& directory);
