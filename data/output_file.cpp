/*
 * Replaces any existing file in binary mode; the directory must already exist.
 */
#include "data/output_file.h"

#include <cstdio>
#include <iostream>

bool WriteOutputFile(const std::string& directory, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = directory + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::cerr << "datagen: cannot create " << path << '\n';
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may fail only at fclose, so its result counts too, and it runs even after a
    // short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) std::cerr << "datagen: cannot write " << path << '\n';
    return written && closed;
}
