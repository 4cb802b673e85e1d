// Reads the text score line by line. Tracks are kept by name; a pattern's
// channel lines are expanded from them at once, so every error names the
// line that caused it.
#include "data/music/score.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "data/music/notes.h"

namespace music {

namespace {

// Cuts each score line into tokens and lets the open block and the first token decide how the line
// is read, with one Parser carrying the state between lines. Track rows merge into the newest
// track; a channel line picks events out of earlier tracks, shapes them as its refs ask and merges
// them into the newest pattern. Since those events are copied at once, tracks and instruments must
// be defined before a line uses them, while order names wait until the last line is read. Helpers
// store a message in the Parser and return false, and the first false ends the reading.
struct Token {
    std::string text;
    // An unquoted token holds at least one character, but a quoted one may be empty, so ReadLine
    // tests this flag before it looks at the first character.
    bool quoted = false;
};

// The rows are created at full length when the track is defined, so their count is the track's
// length and bounds the row numbers that ReadRows accepts for it.
struct Track {
    std::string name;
    std::vector<S3mEvent> rows;
};

// Keeps the line with the name because the name is looked up only in Finish, when p.line has moved
// on.
struct OrderName {
    std::string name;
    int line;
};

// A track as one channel line plays it.
struct TrackRef {
    // Index into Parser::tracks; ReadTrackRef stores -1 here and fails when the name is unknown.
    int track = 0;
    // Repeated +N, -N and >N add up, while a later %N replaces an earlier one: +12-5 transposes by
    // 7, but %50%80 scales to 80 percent.
    int transpose = 0, delay = 0, percent = 100;
    int instrument = 0;  // plays the track's notes on this instrument; 0 keeps them
};

// Which definition the following lines may add to. ReadDefinition sets it back to None for every
// definition word, and instrument, track and pattern then open their own.
enum class Block { None, Instrument, Track, Pattern };

struct Parser {
    std::string file;
    int line = 0;
    std::string error;
    // Points at the caller's Score, which has to outlive the Parser.
    Score* score = nullptr;
    Block block = Block::None;
    std::vector<Track> tracks;
    // Runs parallel to score->patterns: the index of a name here is the pattern number that Finish
    // writes into the orders.
    std::vector<std::string> patternNames;
    std::vector<int> defaultVolumes;  // per instrument, for %N
    std::vector<OrderName> orders;
};

// Keeps the first message only and returns false, so that callers can write return Fail(...). The
// prefix uses p.line, which must name the offending line when this is called.
bool Fail(Parser& p, const std::string& message) {
    if (p.error.empty()) p.error = p.file + ":" + std::to_string(p.line) + ": " + message;
    return false;
}

// Lowercase only. ReadEvent relies on this to tell an instrument name from an effect, which starts
// with a capital letter.
bool IsName(const std::string& s) {
    if (s.empty() || s[0] < 'a' || s[0] > 'z') return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Takes plain digits without a sign. The limit of six digits keeps std::stoi from throwing on
// overflow. The value is stored before the range check, so it may be out of range when the result
// is false.
bool ReadInteger(const std::string& s, int low, int high, int& value) {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(s);
    return value >= low && value <= high;
}

// Returns -1 for anything but 0-9 and capital A-F; lowercase hex digits are refused.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Spaces, tabs, carriage returns and quotes end a plain token. There is no escape inside quotes:
// the text runs to the next quote character.
bool SplitLine(Parser& p, const std::string& text, std::vector<Token>& tokens) {
    tokens.clear();
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Reached only between tokens, so the # in F#2 or inside quotes stays part of its token.
        if (c == '#') break;
        // ReadScoreFile opens files in binary mode, so lines that end in CR LF still carry the CR
        // here.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return Fail(p, "text without its closing quote");
            tokens.push_back({text.substr(i + 1, close - i - 1), true});
            i = close + 1;
        } else {
            const size_t end = text.find_first_of(" \t\r\"", i);
            tokens.push_back({text.substr(i, end == std::string::npos ? std::string::npos : end - i), false});
            i = end == std::string::npos ? text.size() : end;
        }
    }
    return true;
}

// Returns a zero-based index or -1, unlike FindInstrument, whose numbers start at 1.
int FindTrack(const Parser& p, const std::string& name) {
    for (size_t i = 0; i < p.tracks.size(); ++i)
        if (p.tracks[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the number as events store it: 1 for the first instrument, 0 for an unknown name, which
// is also the value for no instrument in an event.
int FindInstrument(const Parser& p, const std::string& name) {
    for (size_t i = 0; i < p.score->instruments.size(); ++i)
        if (p.score->instruments[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

// Fills the fields of `into` that `from` sets; false and the field when both set it.
bool MergeEvent(S3mEvent& into, const S3mEvent& from, std::string& field) {
    if (from.note != kNoNote) {
        // The comma expression stores the field's name for the message and returns false. Fields
        // merged before the clash stay merged, which does not matter here because each caller then
        // ends the parse.
        if (into.note != kNoNote) return field = "note", false;
        into.note = from.note;
    }
    if (from.instrument) {
        if (into.instrument) return field = "instrument", false;
        into.instrument = from.instrument;
    }
    if (from.volume != kNoVolume) {
        if (into.volume != kNoVolume) return field = "volume", false;
        into.volume = from.volume;
    }
    if (from.command) {
        if (into.command) return field = "effect", false;
        // Command and parameter travel together. A parameter of 0 is a legal value, so only the
        // command tells whether an effect is set.
        into.command = from.command, into.parameter = from.parameter;
    }
    return true;
}

// For --- the event is left as it was, with kNoNote in a fresh one.
bool ReadNote(Parser& p, const std::string& text, S3mEvent& e) {
    if (text == "---") return true;
    if (text == "^^^") return e.note = kNoteCut, true;
    int semitones = 0;
    if (!ParseNoteName(text, semitones)) return Fail(p, "'" + text + "' is not a note (C-4, F#2, --- or ^^^)");
    // Twelve semitones to the octave: C-4 is 48, so octave 4 and semitone 0 give 40h, and F#2 is
    // 30, which gives 26h.
    e.note = static_cast<uint8_t>((semitones / 12) << 4 | semitones % 12);
    return true;
}

// Reads everything after the row number, tokens[0]. The note must come second; instrument, volume
// and effect may follow in whatever order.
bool ReadEvent(Parser& p, const std::vector<Token>& tokens, S3mEvent& e) {
    if (tokens.size() < 2) return Fail(p, "a row needs a note, --- or ^^^");
    if (!ReadNote(p, tokens[1].text, e)) return false;
    for (size_t i = 2; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        // Each token fills a fresh event with one field, so that MergeEvent notices when the row
        // names the same field twice.
        S3mEvent field;
        int value = 0;
        // Tested before names because v40 would also pass IsName. The wide limit of 1000 lets v65
        // reach the message about volumes instead of being looked up as an instrument.
        if (t.size() > 1 && t[0] == 'v' && ReadInteger(t.substr(1), 0, 1000, value)) {
            if (value > 64) return Fail(p, "volume " + t + " above v64");
            field.volume = static_cast<uint8_t>(value);
        } else if (IsName(t)) {
            field.instrument = static_cast<uint8_t>(FindInstrument(p, t));
            if (!field.instrument) return Fail(p, "unknown instrument '" + t + "'");
        } else if (t.size() == 3 && t[0] >= 'A' && t[0] <= 'Z' && HexDigit(t[1]) >= 0 && HexDigit(t[2]) >= 0) {
            field.command = static_cast<uint8_t>(t[0] - 'A' + 1);
            // The two digits form one byte: J37 becomes command 10 with parameter 37h, which is
            // 55.
            field.parameter = static_cast<uint8_t>(HexDigit(t[1]) << 4 | HexDigit(t[2]));
        } else {
            return Fail(p, "cannot read '" + t + "': expected an instrument, a volume such as v40 or an effect such as J37");
        }
        std::string clash;
        if (!MergeEvent(e, field, clash)) return Fail(p, "the row sets its " + clash + " twice");
    }
    return true;
}

// "12", "0-15" or "2-62/4".
bool ReadRows(Parser& p, const std::string& text, int length, int& first, int& last, int& step) {
    const size_t dash = text.find('-'), slash = text.find('/');
    bool ok = true;
    // A single row leaves the step at 1 and sets last equal to first, so the loop in ReadTrackRow
    // runs once.
    step = 1;
    if (dash == std::string::npos) {
        ok = ReadInteger(text, 0, length - 1, first);
        last = first;
    } else {
        // For 2-62/4 this reads 2, then the text between dash and slash, then the step. A range
        // may not run backwards, and a step of 0, which would keep the row loop from advancing, is
        // refused.
        ok = ReadInteger(text.substr(0, dash), 0, length - 1, first) &&
             ReadInteger(text.substr(dash + 1, slash == std::string::npos ? std::string::npos : slash - dash - 1), 0,
                         length - 1, last) &&
             (slash == std::string::npos || ReadInteger(text.substr(slash + 1), 1, 64, step)) && first <= last;
    }
    if (!ok) return Fail(p, "'" + text + "' is not a row or range of rows 0.." + std::to_string(length - 1));
    return true;
}

// Adds one line to the track defined last. Merging lets lines build on each other: one may put a
// note on rows 0-15/4 and a later one a volume on row 4.
bool ReadTrackRow(Parser& p, const std::vector<Token>& tokens) {
    Track& track = p.tracks.back();
    int first = 0, last = 0, step = 1;
    if (!ReadRows(p, tokens[0].text, static_cast<int>(track.rows.size()), first, last, step)) return false;
    S3mEvent e;
    if (!ReadEvent(p, tokens, e)) return false;
    for (int row = first; row <= last; row += step) {
        std::string clash;
        if (!MergeEvent(track.rows[row], e, clash))
            return Fail(p, "row " + std::to_string(row) + " of track " + track.name + " gets a second " + clash);
    }
    return true;
}

// Reads a ref such as bass+12>4%50: track bass, an octave up, four rows later, at half volume.
bool ReadTrackRef(Parser& p, const std::string& text, TrackRef& ref) {
    size_t i = 0;
    while (i < text.size() && (IsName(text.substr(0, i + 1)))) ++i;
    ref.track = FindTrack(p, text.substr(0, i));
    if (ref.track < 0) return Fail(p, "unknown track '" + text.substr(0, i) + "'");
    while (i < text.size()) {
        const char op = text[i];
        // An argument runs up to the next operator character, so operators can follow each other
        // without spaces and in any order.
        const size_t end = text.find_first_of("+->%@", i + 1);
        const std::string digits = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        int value = 0;
        if (op == '@') {
            ref.instrument = FindInstrument(p, digits);
            if (!ref.instrument) return Fail(p, "unknown instrument '" + digits + "' after @");
        } else if (op == '+' && ReadInteger(digits, 0, 95, value)) ref.transpose += value;
        else if (op == '-' && ReadInteger(digits, 0, 95, value)) ref.transpose -= value;
        else if (op == '>' && ReadInteger(digits, 0, 63, value)) ref.delay += value;
        else if (op == '%' && ReadInteger(digits, 0, 400, value)) ref.percent = value;
        else return Fail(p, "cannot read '" + text.substr(i) + "' after the track name (use +N, -N, >N, %N or @INSTRUMENT)");
        i = end == std::string::npos ? text.size() : end;
    }
    return true;
}

// Transposes and scales one event of a ref; `instrument` follows the line's
// last instrument so that %N knows the volume a bare note plays at.
bool ShapeEvent(Parser& p, const TrackRef& ref, S3mEvent& e, int& instrument) {
    // Only events that name an instrument are switched to the ref's; a bare note keeps its
    // instrument field empty.
    if (e.instrument && ref.instrument) e.instrument = static_cast<uint8_t>(ref.instrument);
    if (e.instrument) instrument = e.instrument;
    // Values below kNoteCut are real notes, so cuts and empty cells are never transposed.
    if (e.note < kNoteCut && ref.transpose) {
        const int semitones = (e.note >> 4) * 12 + (e.note & 15) + ref.transpose;
        if (semitones < 0 || semitones > 95) return Fail(p, "transposing track " + p.tracks[ref.track].name + " leaves octaves 0..7");
        // C-4 (40h) with +7 goes from 48 to 55 semitones and comes out as octave 4, semitone 7, or
        // 47h.
        e.note = static_cast<uint8_t>((semitones / 12) << 4 | semitones % 12);
    }
    // A volume is written where a note sounds or one was already set; other cells stay empty so
    // that another line can still fill them.
    if (ref.percent != 100 && (e.note < kNoteCut || e.volume != kNoVolume)) {
        // Without a volume of its own the note counts at its instrument's default, or at 64 while
        // the line has named no instrument. A default of 48 at %50 becomes 24, and 64 at %150 is
        // held at 64.
        const int volume = e.volume != kNoVolume ? e.volume : instrument ? p.defaultVolumes[instrument - 1] : 64;
        e.volume = static_cast<uint8_t>(std::min(64L, std::lround(volume * ref.percent / 100.0)));
    }
    return true;
}

// Expands one line over the whole pattern. All refs are read first, because the total length
// decides where each row falls.
bool ReadChannelLine(Parser& p, const std::vector<Token>& tokens) {
    int channel = 0;
    if (!ReadInteger(tokens[0].text, 1, p.score->channels, channel))
        return Fail(p, "'" + tokens[0].text + "' is not a channel 1.." + std::to_string(p.score->channels));
    if (tokens.size() < 2) return Fail(p, "a channel line names at least one track");
    std::vector<TrackRef> refs(tokens.size() - 1);
    int total = 0;
    for (size_t i = 0; i < refs.size(); ++i) {
        if (!ReadTrackRef(p, tokens[i + 1].text, refs[i])) return false;
        total += static_cast<int>(p.tracks[refs[i].track].rows.size());
    }
    // Each track has at least one row and the line at least one ref, so total is 1 to 64 from here
    // on and the modulo below is well defined.
    if (total > kRowsPerPattern) return Fail(p, "the tracks of the line last " + std::to_string(total) + " rows, more than 64");

    std::vector<S3mEvent>& events = p.score->patterns.back().events;
    int instrument = 0;
    for (int row = 0; row < kRowsPerPattern; ++row) {
        // Walks the refs to find the track under this row. With tracks of 16 and 8 rows, row 44 is
        // position 20 of 24, which is row 4 of the second track.
        int position = row % total;
        size_t r = 0;
        while (position >= static_cast<int>(p.tracks[refs[r].track].rows.size()))
            position -= static_cast<int>(p.tracks[refs[r++].track].rows.size());
        // Works on a copy, so the track stays as written for other refs and lines.
        S3mEvent e = p.tracks[refs[r].track].rows[position];
        // Must run row by row from the top, even for events that the delay then pushes out,
        // because it carries the current instrument forward.
        if (!ShapeEvent(p, refs[r], e, instrument)) return false;
        const int target = row + refs[r].delay;
        // Events delayed past the last row are dropped, not wrapped to the top.
        if (target >= kRowsPerPattern) continue;
        std::string clash;
        // Events lie row by row: with 12 channels, channel 3 on row 2 is index 2 * 12 + 3 - 1 =
        // 26.
        if (!MergeEvent(events[target * p.score->channels + channel - 1], e, clash))
            return Fail(p, "channel " + std::to_string(channel) + " gets a second " + clash + " on row " +
                               std::to_string(target) + " of pattern " + p.patternNames.back());
    }
    return true;
}

// Serves both the instrument line, from its fourth token, and the continuation lines, from their
// first. Keys are not checked against the recipe here; SynthesizeInstrument does that once the
// recipe has read its own.
bool ReadParameters(Parser& p, const std::vector<Token>& tokens, size_t from) {
    InstrumentRecipe& instrument = p.score->instruments.back();
    for (size_t i = from; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        const size_t equals = t.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == t.size())
            return Fail(p, "'" + t + "' is not a parameter such as cutoff=1200");
        const std::string key = t.substr(0, equals);
        for (const RecipeParameter& known : instrument.parameters)
            if (known.key == key) return Fail(p, "parameter " + key + " given twice");
        instrument.parameters.push_back({key, t.substr(equals + 1)});
        // The volume is also needed during parsing, since ShapeEvent scales bare notes from it.
        // The pair still stays in the parameters for the synthesizer.
        if (key == "volume") {
            int volume = 64;
            if (!ReadInteger(t.substr(equals + 1), 0, 64, volume)) return Fail(p, "volume must be 0..64");
            p.defaultVolumes.back() = volume;
        }
    }
    return true;
}

// Handles the lines that begin with a word. Each one closes the open block first, so a numbered
// line after, say, a tempo line no longer belongs to the track above it.
bool ReadDefinition(Parser& p, const std::vector<Token>& t) {
    const std::string& word = t[0].text;
    int value = 0;
    auto count = [&](size_t n) { return t.size() == n || Fail(p, word + " takes " + std::to_string(n - 1) + " value(s)"); };
    // Tracks, instruments and patterns share one set of names, so a name can be used only once
    // among the three.
    auto newName = [&](const std::string& name) {
        if (!IsName(name)) return Fail(p, "'" + name + "' is not a name (a-z, 0-9, _)");
        if (FindTrack(p, name) >= 0 || FindInstrument(p, name))
            return Fail(p, "'" + name + "' is already a track or instrument");
        for (const std::string& pattern : p.patternNames)
            if (pattern == name) return Fail(p, "pattern '" + name + "' is already defined");
        return true;
    };
    p.block = Block::None;
    if (word == "title") {
        if (!count(2)) return false;
        if (!t[1].quoted || t[1].text.size() > 27) return Fail(p, "title takes a quoted text of up to 27 characters");
        p.score->title = t[1].text;
    } else if (word == "speed" || word == "tempo") {
        const bool speed = word == "speed";
        if (!count(2)) return false;
        if (!ReadInteger(t[1].text, speed ? 1 : 33, speed ? 254 : 255, value))
            return Fail(p, word + (speed ? " must be 1..254" : " must be 33..255"));
        (speed ? p.score->speed : p.score->tempo) = value;
    } else if (word == "channels") {
        if (!count(2)) return false;
        // Patterns are sized by the channel count when they are defined, so a later change would
        // break the indexing in ReadChannelLine.
        if (p.score->channels) return Fail(p, "channels is set once");
        if (!ReadInteger(t[1].text, 1, kMaxChannels, value)) return Fail(p, "channels must be 1..16");
        p.score->channels = value;
        p.score->pans.assign(value, 7);
    } else if (word == "pan") {
        if (!p.score->channels) return Fail(p, "pan comes after channels");
        if (!count(p.score->channels + 1)) return false;
        for (int c = 0; c < p.score->channels; ++c) {
            if (!ReadInteger(t[c + 1].text, 0, 15, value)) return Fail(p, "a pan is 0..15");
            p.score->pans[c] = static_cast<uint8_t>(value);
        }
    } else if (word == "instrument") {
        if (t.size() < 3) return Fail(p, "instrument takes a name, a recipe and parameters");
        if (!newName(t[1].text)) return false;
        // ReadEvent tries volumes first, so an instrument called v40 could not be reached from a
        // row.
        if (t[1].text[0] == 'v' && t[1].text.find_first_not_of("0123456789", 1) == std::string::npos)
            return Fail(p, "instrument name '" + t[1].text + "' reads as a volume");
        if (p.score->instruments.size() == 99) return Fail(p, "more than 99 instruments");
        p.score->instruments.push_back({t[1].text, t[2].text, {}});
        p.score->instrumentLines.push_back(p.line);
        // Grows together with instruments and instrumentLines; ShapeEvent indexes it by instrument
        // number minus 1. The 64 matches the fallback in SynthesizeInstrument.
        p.defaultVolumes.push_back(64);
        p.block = Block::Instrument;
        return ReadParameters(p, t, 3);
    } else if (word == "track") {
        if (!count(3) || !newName(t[1].text)) return false;
        if (!ReadInteger(t[2].text, 1, kRowsPerPattern, value)) return Fail(p, "a track lasts 1..64 rows");
        p.tracks.push_back({t[1].text, std::vector<S3mEvent>(value)});
        p.block = Block::Track;
    } else if (word == "pattern") {
        if (!count(2) || !newName(t[1].text)) return false;
        if (!p.score->channels) return Fail(p, "channels comes before the first pattern");
        if (p.patternNames.size() == 255) return Fail(p, "more than 255 patterns");
        p.patternNames.push_back(t[1].text);
        p.score->patterns.push_back({std::vector<S3mEvent>(kRowsPerPattern * p.score->channels)});
        p.block = Block::Pattern;
    } else if (word == "order") {
        // The names are only collected, so an order line may stand before its patterns, and
        // several order lines join into one list.
        for (size_t i = 1; i < t.size(); ++i) p.orders.push_back({t[i].text, p.line});
    } else {
        return Fail(p, "unknown word '" + word + "'");
    }
    return true;
}

// Chooses the reader for a line. Blank and comment lines come as no tokens and leave the open
// block as it is.
bool ReadLine(Parser& p, const std::vector<Token>& tokens) {
    if (tokens.empty()) return true;
    const std::string& first = tokens[0].text;
    const bool numbered = !tokens[0].quoted && first[0] >= '0' && first[0] <= '9';
    // Only a first token with an equals sign continues an instrument; other lines fall through to
    // the tests below.
    if (p.block == Block::Instrument && first.find('=') != std::string::npos) return ReadParameters(p, tokens, 0);
    if (numbered && p.block == Block::Track) return ReadTrackRow(p, tokens);
    if (numbered && p.block == Block::Pattern) return ReadChannelLine(p, tokens);
    if (numbered) return Fail(p, "a numbered line belongs in a track or a pattern");
    return ReadDefinition(p, tokens);
}

// Turns the collected order names into pattern numbers once every pattern is known.
bool Finish(Parser& p) {
    for (const OrderName& order : p.orders) {
        // Sets the line back so that Fail reports the order line rather than the end of the file.
        p.line = order.line;
        size_t i = 0;
        while (i < p.patternNames.size() && p.patternNames[i] != order.name) ++i;
        if (i == p.patternNames.size()) return Fail(p, "the order names '" + order.name + "', which is no pattern");
        p.score->orders.push_back(static_cast<uint8_t>(i));
    }
    if (p.score->orders.size() > 254) return Fail(p, "more than 254 orders");
    if (p.score->orders.empty()) return Fail(p, "the score has no order line");
    return true;
}

}  // namespace

// Clears the score first, so nothing from an earlier parse remains. After a failure it holds
// whatever was read up to the error; after success the error text is empty.
bool ParseScore(const std::string& text, const std::string& fileName, Score& score, std::string& error) {
    score = Score{};
    Parser p;
    p.file = fileName;
    p.score = &score;
    std::istringstream lines(text);
    std::string line;
    std::vector<Token> tokens;
    bool ok = true;
    while (ok && std::getline(lines, line)) {
        ++p.line;
        ok = SplitLine(p, line, tokens) && ReadLine(p, tokens);
    }
    ok = ok && Finish(p);
    error = p.error;
    return ok;
}

// The path doubles as the file name in messages. A file that cannot be opened leaves the score
// untouched and gives a message without a line number.
bool ReadScoreFile(const std::string& path, Score& score, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScore(text.str(), path, score, error);
}

}  // namespace music
