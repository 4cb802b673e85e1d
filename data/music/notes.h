// Note names as trackers write them: "C-4", "F#2"; C-4 is middle C.
#pragma once

#include <string>

namespace music {

constexpr int kMiddleC = 48;  // semitones from C-0

// Semitones from C-0 for a name of letter, '-' or '#', octave 0 to 7.
inline bool ParseNoteName(const std::string& name, int& semitones) {
    static const int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    if (name.size() != 3 || name[0] < 'A' || name[0] > 'G' || name[2] < '0' || name[2] > '7') return false;
    int semitone = kLetterSemitones[name[0] - 'A'];
    if (name[1] == '#') {
        if (name[0] == 'E' || name[0] == 'B') return false;
        ++semitone;
    } else if (name[1] != '-') {
        return false;
    }
    semitones = (name[2] - '0') * 12 + semitone;
    return true;
}

}  // namespace music
