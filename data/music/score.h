// The text score: a song written as instruments, tracks, patterns and an
// order list, read into the records the S3M writer takes.
//
//   title "Name of the song"         at most 27 characters
//   speed 6                          ticks per row
//   tempo 128                        in beats per minute at speed 6
//   channels 12                      1 to 16
//   pan 7 8 11 ...                   one per channel, 0 left to 15 right
//
//   instrument NAME RECIPE key=value ...
//       key=value ...                (more parameters on following lines)
//
//   track NAME LENGTH                LENGTH rows, 1 to 64
//     ROWS NOTE [INSTRUMENT] [vVOL] [EFFECT]...
//
//   pattern NAME                     64 rows
//     CHANNEL REF [REF]...           channel 1 to `channels`
//
//   order NAME NAME ...              patterns in playing order
//
// ROWS is a row (12), a range (0-15) or a range with a step (2-62/4): the
// event is put on each of those rows. NOTE is C-4, F#2 (C-4 middle C), ---
// for none or ^^^ for a note cut. VOL is 0 to 64. EFFECT is the command
// letter and two hex digits, as a tracker shows it: J37, D04, SD3, B02.
// Events on one row merge; setting one field twice is an error.
//
// A REF is a track name followed by any of +N or -N (transpose by
// semitones), >N (later by N rows), %N (volumes scaled to N percent) and
// @NAME (the notes played on instrument NAME).
// The refs of a line play one after another, repeated to fill 64 rows; more
// than one line for a channel lays them over each other.
//
// A # that starts a word begins a comment to the end of the line. Names are lowercase letters,
// digits and _, starting with a letter; a name is defined before it is used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/music/s3m_writer.h"
#include "data/music/synth.h"

namespace music {

struct Score {
    std::string title;
    int speed = 6, tempo = 125, channels = 0;
    std::vector<uint8_t> pans;
    std::vector<InstrumentRecipe> instruments;  // instrument 1 first
    std::vector<int> instrumentLines;           // where each is defined
    std::vector<S3mPattern> patterns;
    std::vector<uint8_t> orders;
};

// Reads a score; false and "FILE:LINE: message" at the first error.
bool ParseScore(const std::string& text, const std::string& fileName, Score& score, std::string& error);

// The same, from a file.
bool ReadScoreFile(const std::string& path, Score& score, std::string& error);

}  // namespace music
