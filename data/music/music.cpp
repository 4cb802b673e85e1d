// The two music modules: each score is read, its instruments synthesized,
// and the song written as S3M.
#include "data/music/music.h"

#include <iostream>

#include "data/music/s3m_writer.h"
#include "data/output_file.h"
#include "data/music/score.h"
#include "data/music/synth.h"

namespace {

// Samples are appended in score order, so instrument number n in a pattern means
// score.instruments[n - 1]. On failure the song stays partly filled, and the caller drops it.
bool BuildSong(const music::Score& score, const std::string& scorePath, music::S3mSong& song) {
    song = music::S3mSong{};
    song.name = score.title;
    song.speed = static_cast<uint8_t>(score.speed);
    song.tempo = static_cast<uint8_t>(score.tempo);
    song.channels = score.channels;
    song.pans = score.pans;
    song.orders = score.orders;
    song.patterns = score.patterns;
    for (size_t i = 0; i < score.instruments.size(); ++i) {
        music::S3mSample sample;
        std::string error;
        if (!music::SynthesizeInstrument(score.instruments[i], sample, error)) {
            // instrumentLines runs parallel to instruments and lets the message point at the line
            // in the score.
            std::cerr << scorePath << ":" << score.instrumentLines[i] << ": instrument " << score.instruments[i].name
                      << ": " << error << '\n';
            return false;
        }
        song.samples.push_back(std::move(sample));
    }
    return true;
}

// Runs reading, synthesis, packing and output in turn and stops at the first failure, so
// WriteOutputFile is reached only with a complete module. Messages from WriteS3m lack the score's
// path, so it is added here; those from ReadScoreFile are printed as they come.
bool WriteModule(const std::string& directory, const std::string& sourceDirectory, const std::string& scoreName,
                 const std::string& moduleName) {
    const std::string scorePath = sourceDirectory + "/music/" + scoreName;
    music::Score score;
    std::string error;
    if (!music::ReadScoreFile(scorePath, score, error)) {
        std::cerr << error << '\n';
        return false;
    }
    music::S3mSong song;
    if (!BuildSong(score, scorePath, song)) return false;
    std::vector<uint8_t> bytes;
    if (!music::WriteS3m(song, bytes, error)) {
        std::cerr << scorePath << ": " << error << '\n';
        return false;
    }
    return WriteOutputFile(directory, moduleName, bytes);
}

}  // namespace

bool WriteMusicFiles(const std::string& directory, const std::string& sourceDirectory) {
    // Both modules are attempted before the results are combined, so a failure in the first does
    // not hide errors in the second.
    const bool demo = WriteModule(directory, sourceDirectory, "demo.txt", "DEMO.S3M");
    const bool end = WriteModule(directory, sourceDirectory, "the_end.txt", "THE_END.S3M");
    return demo && end;
}
