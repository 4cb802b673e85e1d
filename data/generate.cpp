// Writes every data file that demo and endpart read.
//
//   datagen OUTPUT_DIR SOURCE_DIR
//
// SOURCE_DIR is data/ of the source tree, where the recipes that are text
// (the music scores) live. The output is the same bytes on every run.
#include <iostream>
#include <string>

#include "data/art/art.h"
#include "data/music/music.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: datagen OUTPUT_DIR SOURCE_DIR\n";
        return 2;
    }
    const std::string out = argv[1], source = argv[2];
    bool ok = WritePictureFiles(out);
    ok = WriteMusicFiles(out, source) && ok;
    return ok ? 0 : 1;
}
