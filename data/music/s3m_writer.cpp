// The S3M layout: a 96-byte header, the orders, the instrument and pattern
// pointers and the pan table, then 80-byte instruments, packed patterns and
// sample data, every block on a 16-byte paragraph.
#include "data/music/s3m_writer.h"

#include <algorithm>

namespace music {

namespace {

constexpr size_t kHeaderSize = 0x60;
// Being a multiple of 16, this size keeps every instrument on a paragraph once the first one is.
constexpr size_t kInstrumentSize = 0x50;
// Paragraph pointers have 16 bits: offset 0x100000 would be paragraph 0x10000, the first that no
// longer fits.
constexpr size_t kFirstMiB = 0x100000;

// The Put functions overwrite bytes in place and never grow the vector, so the caller must have
// reserved the range.
void PutByte(std::vector<uint8_t>& b, size_t at, uint8_t v) { b[at] = v; }

// Low byte first: 0x1320 is stored as 20 13.
void PutWord(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}

void PutDword(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    PutWord(b, at, v & 0xFFFF);
    PutWord(b, at + 2, v >> 16);
}

// Text longer than room is cut, and no terminator is written. Shorter text ends properly only
// because the block was zeroed beforehand.
void PutText(std::vector<uint8_t>& b, size_t at, const std::string& text, size_t room) {
    for (size_t i = 0; i < text.size() && i < room; ++i) b[at + i] = static_cast<uint8_t>(text[i]);
}

// Rounds the size up to a multiple of 16: 97 becomes 112, while 112 stays as it is.
void PadToParagraph(std::vector<uint8_t>& b) { b.resize((b.size() + 15) / 16 * 16, 0); }

// Exact only for offsets on a 16-byte boundary below kFirstMiB; 0x60 gives 6.
uint16_t Paragraph(size_t offset) { return static_cast<uint16_t>(offset / 16); }

// The result is whether error is empty, so it must be empty on entry; WriteS3m clears it. A note
// holds the octave in its high four bits and the semitone in the low four: 0x4B passes, 0x4C does
// not.
bool CheckEvent(const S3mEvent& e, size_t samples, std::string& error) {
    const bool noteOk = e.note == kNoNote || e.note == kNoteCut || ((e.note >> 4) <= 7 && (e.note & 15) <= 11);
    if (!noteOk) error = "note byte " + std::to_string(e.note) + " out of range";
    else if (e.instrument > samples) error = "instrument " + std::to_string(e.instrument) + " not defined";
    else if (e.volume != kNoVolume && e.volume > 64) error = "volume " + std::to_string(e.volume) + " above 64";
    else if (e.command > 26) error = "effect command " + std::to_string(e.command) + " out of range";
    return error.empty();
}

bool CheckSong(const S3mSong& song, std::string& error) {
    // This runs before the channel count is checked, so max stops a negative count from becoming a
    // huge unsigned number.
    const size_t cells = static_cast<size_t>(kRowsPerPattern) * std::max(song.channels, 0);
    if (song.channels < 1 || song.channels > kMaxChannels)
        error = "channel count " + std::to_string(song.channels) + " outside 1.." + std::to_string(kMaxChannels);
    else if (song.pans.size() != static_cast<size_t>(song.channels)) error = "one pan per channel needed";
    else if (song.speed < 1 || song.speed > 254) error = "speed outside 1..254";
    else if (song.tempo < 33) error = "tempo below 33";
    else if (song.orders.size() > 254) error = "more than 254 orders";
    else if (song.patterns.empty() || song.patterns.size() > 255) error = "pattern count outside 1..255";
    else if (song.samples.size() > 99) error = "more than 99 instruments";
    if (!error.empty()) return false;
    for (uint8_t pan : song.pans)
        if (pan > 15) return error = "pan outside 0..15", false;
    // Skip and end markers do not count: a song whose orders hold nothing else is refused.
    bool playable = false;
    for (uint8_t order : song.orders) {
        if (order == kOrderSkip || order == kOrderEnd) continue;
        if (order >= song.patterns.size()) return error = "order names pattern " + std::to_string(order), false;
        playable = true;
    }
    if (!playable) return error = "no pattern in the orders", false;
    for (const S3mPattern& pattern : song.patterns) {
        // PackPattern indexes the events by row and channel without checking, so the size must
        // match exactly.
        if (pattern.events.size() != cells) return error = "pattern of the wrong size", false;
        for (const S3mEvent& e : pattern.events)
            if (!CheckEvent(e, song.samples.size(), error)) return false;
    }
    for (const S3mSample& s : song.samples) {
        if (s.volume > 64) return error = "sample " + s.name + ": volume above 64", false;
        if (s.c2spd > 0xFFFF) return error = "sample " + s.name + ": C2Spd above 65535", false;
        // loopEnd is one past the last looped frame and may equal the frame count. A looped sample
        // without frames fails here.
        if (s.looped && (s.loopBegin >= s.loopEnd || s.loopEnd > s.frames.size()))
            return error = "sample " + s.name + ": loop outside the sample", false;
    }
    return true;
}

// Stores only cells that hold something, and ends each row with a zero byte. A cell starts with
// its channel and flags for what follows: note and volume on channel 3 give 0x63, then note,
// instrument and volume.
std::vector<uint8_t> PackPattern(const S3mPattern& pattern, int channels) {
    std::vector<uint8_t> packed(2, 0);
    for (int row = 0; row < kRowsPerPattern; ++row) {
        for (int channel = 0; channel < channels; ++channel) {
            const S3mEvent& e = pattern.events[row * channels + channel];
            // Note and instrument share one flag, so an instrument alone is written together with
            // kNoNote.
            const bool hasNote = e.note != kNoNote || e.instrument != 0;
            const bool hasVolume = e.volume != kNoVolume;
            const bool hasCommand = e.command != 0;
            if (!hasNote && !hasVolume && !hasCommand) continue;
            packed.push_back(static_cast<uint8_t>(channel | (hasNote ? 0x20 : 0) | (hasVolume ? 0x40 : 0) |
                                                  (hasCommand ? 0x80 : 0)));
            if (hasNote) packed.insert(packed.end(), {e.note, e.instrument});
            if (hasVolume) packed.push_back(e.volume);
            if (hasCommand) packed.insert(packed.end(), {e.command, e.parameter});
        }
        packed.push_back(0);
    }
    // The length word can only be filled in now, and it counts its own two bytes.
    PutWord(packed, 0, static_cast<uint16_t>(packed.size()));
    return packed;
}

// Expects a zeroed header block, since bytes not set here must stay 0. orderCount is the padded
// count, not song.orders.size().
void PutHeader(std::vector<uint8_t>& b, const S3mSong& song, size_t orderCount) {
    PutText(b, 0x00, song.name, 27);
    PutByte(b, 0x1C, 0x1A);
    PutByte(b, 0x1D, 16);
    PutWord(b, 0x20, static_cast<uint16_t>(orderCount));
    PutWord(b, 0x22, static_cast<uint16_t>(song.samples.size()));
    PutWord(b, 0x24, static_cast<uint16_t>(song.patterns.size()));
    PutWord(b, 0x26, 0);
    PutWord(b, 0x28, 0x1320);
    PutWord(b, 0x2A, 2);
    PutText(b, 0x2C, "SCRM", 4);
    PutByte(b, 0x30, 64);
    PutByte(b, 0x31, song.speed);
    PutByte(b, 0x32, song.tempo);
    PutByte(b, 0x33, 0xB0);
    PutByte(b, 0x34, 16);
    PutByte(b, 0x35, 0xFC);
    // Channels alternate left and right PCM voices; the pan table places them.
    for (int channel = 0; channel < 32; ++channel) {
        // Channels 0, 1, 2, 3 get 0, 8, 1, 9; unused ones get 255.
        const uint8_t setting = channel < song.channels ? (channel % 2 ? 8 : 0) + channel / 2 : 255;
        PutByte(b, 0x40 + channel, setting);
    }
}

// Fills a slot that WriteS3m has already reserved and zeroed. dataOffset must be on a paragraph;
// its paragraph number is split into a high byte followed by a low word.
void PutInstrument(std::vector<uint8_t>& b, size_t at, const S3mSample& s, size_t dataOffset) {
    const uint32_t para = static_cast<uint32_t>(dataOffset / 16);
    PutByte(b, at + 0x00, s.frames.empty() ? 0 : 1);
    PutText(b, at + 0x01, s.name, 12);
    PutByte(b, at + 0x0D, static_cast<uint8_t>(para >> 16));
    PutWord(b, at + 0x0E, static_cast<uint16_t>(para & 0xFFFF));
    // Length and loop points count frames, not bytes: 1000 frames of 16 bits store 1000 here and
    // occupy 2000 bytes.
    PutDword(b, at + 0x10, static_cast<uint32_t>(s.frames.size()));
    PutDword(b, at + 0x14, s.looped ? s.loopBegin : 0);
    PutDword(b, at + 0x18, s.looped ? s.loopEnd : 0);
    PutByte(b, at + 0x1C, s.volume);
    PutByte(b, at + 0x1F, static_cast<uint8_t>((s.looped ? 1 : 0) | (s.sixteenBit ? 4 : 0)));
    PutDword(b, at + 0x20, s.c2spd);
    PutWord(b, at + 0x28, s.frames.empty() ? 0 : 1);
    PutText(b, at + 0x30, s.name, 27);
    PutText(b, at + 0x4C, "SCRS", 4);
}

// Unsigned sample data, as the header's Ffi 2 says.
void AppendSampleData(std::vector<uint8_t>& b, const S3mSample& s) {
    for (int16_t frame : s.frames) {
        if (s.sixteenBit) {
            // Shifts the signed range up: -32768 becomes 0 and 0 becomes 32768.
            const uint16_t u = static_cast<uint16_t>(frame + 32768);
            b.insert(b.end(), {static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>(u >> 8)});
        } else {
            // Keeps only the upper eight bits: 0x1234 becomes 0x12 + 128 = 146.
            b.push_back(static_cast<uint8_t>((frame >> 8) + 128));
        }
    }
    PadToParagraph(b);
}

}  // namespace

// Checks the whole song first, then appends block after block and fills in the pointers as offsets
// become known. A song that fails the check leaves bytes untouched; running past the first MiB
// leaves them incomplete, so use them only on success.
bool WriteS3m(const S3mSong& song, std::vector<uint8_t>& bytes, std::string& error) {
    error.clear();
    if (!CheckSong(song, error)) return false;
    std::vector<uint8_t> orders = song.orders;
    // Keeps the order count even: 5 orders become 6. The limit of 254 is even, so padding cannot
    // exceed it.
    if (orders.size() % 2) orders.push_back(kOrderEnd);

    std::vector<uint8_t>& b = bytes;
    b.assign(kHeaderSize, 0);
    PutHeader(b, song, orders.size());
    b.insert(b.end(), orders.begin(), orders.end());
    const size_t instrumentPointers = b.size();
    b.resize(b.size() + 2 * song.samples.size(), 0);
    const size_t patternPointers = b.size();
    b.resize(b.size() + 2 * song.patterns.size(), 0);
    // Pans were checked to be at most 15, so they cannot disturb the 0x20 bit.
    for (int channel = 0; channel < 32; ++channel)
        b.push_back(channel < song.channels ? 0x20 | song.pans[channel] : 0x08);
    PadToParagraph(b);

    const size_t instruments = b.size();
    b.resize(b.size() + kInstrumentSize * song.samples.size(), 0);
    for (size_t i = 0; i < song.samples.size(); ++i)
        PutWord(b, instrumentPointers + 2 * i, Paragraph(instruments + kInstrumentSize * i));

    for (size_t i = 0; i < song.patterns.size(); ++i) {
        // Only the start of a block must lie below the limit; its data may run past it.
        if (b.size() >= kFirstMiB) return error = "patterns beyond the first MiB", false;
        PutWord(b, patternPointers + 2 * i, Paragraph(b.size()));
        const std::vector<uint8_t> packed = PackPattern(song.patterns[i], song.channels);
        b.insert(b.end(), packed.begin(), packed.end());
        PadToParagraph(b);
    }

    for (size_t i = 0; i < song.samples.size(); ++i) {
        if (b.size() >= kFirstMiB) return error = "sample " + song.samples[i].name + " starts beyond the first MiB", false;
        // The instrument is written before its data is appended, because b.size() is at this
        // moment the offset where that data will begin.
        PutInstrument(b, instruments + kInstrumentSize * i, song.samples[i], b.size());
        AppendSampleData(b, song.samples[i]);
    }
    return true;
}

}  // namespace music
