/*
 * Compares a run of a program with a written reference and reports the first difference, or an
 * empty string. The parser expands the reference lines into items; the program runs once, and its
 * trace is matched against the items in order and in time. That match also yields a time window
 * for each look, and a second run hands its frames to one judge per look. The windows come from
 * the first run, so the second has to repeat its timing. Colours serves both the parser and the
 * judges, and items must outlive the judges that point into them.
 */
#include "running_order_reference.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include "machine_fixture.h"
#include "platform/pc.h"
#include "support/pcx.h"
#include "support/screen.h"
#include "support/support.h"

namespace test {

namespace {

// One refresh of the screen, about 14.27 ms.
constexpr double kFrame = 1 / 70.086;
// A reading of the time of day, and one of the keyboard port.
constexpr double kClockRead = 50e-6;
constexpr double kPortRead = 1e-6;
// Virtual time 0 is noon by the machine's clock.
constexpr long kStartHundredths = 12L * 3600 * 100;

// A file that cannot be opened gives an empty vector, which the callers notice by its size.
std::vector<uint8_t> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Eight upper-case hex digits with leading zeros; the result is compared with the trace as text,
// so the form matters as much as the value.
std::string Crc(const std::vector<uint8_t>& bytes) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08lX", crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
    return hex;
}

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f s", t);
    return text;
}

// --- The colours a reference names, taken from the data files ------------------

class Colours {
  public:
    explicit Colours(std::string directory) : directory_(std::move(directory)) {}

    // "palette P", "palette P from white", "own NAME", "black", "grey ramp": the
    // DAC registers from 0 as the program writes them. From white, the
    // palette's zeros are left at 1.
    std::vector<uint8_t> Of(const std::string& name) const {
        int p = 0;
        char rest[16] = "";
        // The count is 1 for a bare "palette 3" and 2 when a suffix follows. The suffix keeps its
        // leading blank, and one other than " from white" makes the name unknown.
        if (std::sscanf(name.c_str(), "palette %d%15[ a-z]", &p, rest) >= 1) {
            const std::vector<uint8_t> file = ReadWhole(directory_ + "/C00lpal.dat");
            // Palettes 0 and 1 both start at byte 0, and palette 3 at 1536. 765 bytes are taken,
            // as register 255 is not part of these writes.
            const size_t at = static_cast<size_t>(std::max(p - 1, 0)) * 768;
            if (file.size() < at + 765) return {};
            std::vector<uint8_t> colours(file.begin() + at, file.begin() + at + 765);
            if (std::string(rest) == " from white")
                for (uint8_t& c : colours) c = std::max<uint8_t>(c, 1);
            else if (rest[0] != '\0') return {};
            return colours;
        }
        if (name.rfind("own ", 0) == 0) {
            const std::vector<uint8_t> file = ReadWhole(directory_ + "/" + name.substr(4));
            if (file.size() < 768) return {};
            // The palette is the last 768 bytes of the picture file. All 256 registers are kept
            // here, in contrast to the 765 bytes of the other names, and the levels drop from 8 to
            // 6 bits.
            std::vector<uint8_t> colours(file.end() - 768, file.end());
            for (uint8_t& c : colours) c >>= 2;
            return colours;
        }
        if (name == "black") return std::vector<uint8_t>(765, 0);
        if (name == "grey ramp") {
            std::vector<uint8_t> colours(765, 0);
            // Registers 1 to 254 get rounded levels, so 128 gives 31.6 and thus 32; register 0
            // stays black.
            for (int i = 1; i < 255; ++i)
                colours[3 * i] = colours[3 * i + 1] = colours[3 * i + 2] =
                    static_cast<uint8_t>(std::lround(i * 63.0 / 255.0));
            return colours;
        }
        return {};
    }

    // Every {NAME} in an event replaced by the CRC32 of those colours.
    std::optional<std::string> Substitute(std::string event) const {
        // The search restarts from the front after each replacement. It ends because the hex
        // digits put in hold no brace; a missing closing brace or an unknown name gives no value
        // at all.
        for (size_t open; (open = event.find('{')) != std::string::npos;) {
            const size_t close = event.find('}', open);
            if (close == std::string::npos) return std::nullopt;
            const std::vector<uint8_t> colours = Of(event.substr(open + 1, close - open - 1));
            if (colours.empty()) return std::nullopt;
            event.replace(open, close - open + 1, Crc(colours));
        }
        return event;
    }

  private:
    std::string directory_;
};

// --- The reference, expanded into what the run must show -----------------------

// What the screen should hold: a base and the texts typed on it since.
struct Screen {
    std::string base = "black";  // black, fill C, band, *, or a picture's name
    int step = 0;                // where the base was set
    std::vector<TypedText> texts;
};

// One expectation. An Event must match a trace line; the waits, loops and frame counts just move
// the time at which the next event may come; a Look takes no time and asks for a check of the
// frames.
struct Item {
    enum Kind { Event, ClockWait, TimedLoop, Frames, Instant, Look } kind = Event;
    int step = 0;
    std::string source;  // the reference line
    std::string event;   // Event: the expected event; a trailing * takes any rest
    std::string about;   // what the event stands for
    double seconds = 0;  // ClockWait, TimedLoop
    int minFrames = 0, maxFrames = 0;
    // Look
    bool throughout = false;
    // A copy of the parser's screen at the moment of the look, since later lines go on changing
    // the parser's own.
    Screen screen;
    std::string dac;
};

// Turns reference lines into items for one of two cases, Esc held or not. It also follows what
// each line leaves on the screen, so that a look knows the picture and texts to expect. It keeps a
// reference to the colours, which must outlive it.
class Parser {
  public:
    Parser(const Colours& colours, bool esc) : colours_(colours), esc_(esc) {}

    // Empty on success, else what is wrong with the reference.
    std::string Parse(const std::string& path) {
        std::ifstream in(path);
        if (!in) return "cannot read " + path;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos || line[first] == '#') continue;
            std::istringstream words(line);
            if (!(words >> step_)) return path + ":" + std::to_string(number) + ": no step number";
            source_ = line.substr(first);
            std::string rest = line.substr(line.find_first_not_of(' ', line.find(' ', first)));
            // Text after "| esc " replaces the item when Esc is held. The tag is six characters
            // long, hence the + 6 below.
            const size_t alt = rest.find("| esc ");
            std::string what = ItemOf(rest.substr(0, alt));
            if (esc_ && alt != std::string::npos) what = ItemOf(rest.substr(alt + 6));
            const std::string error = Expand(what);
            if (!error.empty()) return path + ":" + std::to_string(number) + ": " + error;
        }
        return "";
    }

    // Looks are later referred to by pointers into this vector, so it must not change once
    // matching has begun.
    std::vector<Item> items;

  private:
    // The item of a line without its note: up to the last quote, else up to two blanks.
    static std::string ItemOf(const std::string& text) {
        // A quoted text may contain two blanks in a row, so the quote is looked for first. In
        // return, a note after the item must not contain a quote.
        const size_t quote = text.rfind('"');
        if (quote != std::string::npos) return text.substr(0, quote + 1);
        const size_t gap = text.find("  ");
        std::string item = text.substr(0, gap);
        while (!item.empty() && item.back() == ' ') item.pop_back();
        return item;
    }

    void Add(Item::Kind kind, std::string event = "", std::string about = "") {
        Item item;
        item.kind = kind;
        item.step = step_;
        item.source = source_;
        item.event = std::move(event);
        item.about = std::move(about);
        items.push_back(std::move(item));
    }

    // The event is stored with checksums in place of the colour names, and the original wording
    // goes along so that a report can show the names.
    std::string AddEvent(const std::string& event) {
        const std::optional<std::string> e = colours_.Substitute(event);
        if (!e) return "unknown colours in " + event;
        Add(Item::Event, *e, event);
        return "";
    }

    void AddTime(Item::Kind kind, double seconds, int minFrames = 0, int maxFrames = 0) {
        Add(kind);
        items.back().seconds = seconds;
        items.back().minFrames = minFrames;
        items.back().maxFrames = maxFrames;
    }

    // A clock wait; at once while Esc is held.
    void AddWait(double seconds) {
        if (esc_) AddTime(Item::Instant, 0);
        else AddTime(Item::ClockWait, seconds);
    }

    // Expands to 64 pairs of a DAC write and a 10 ms delay. The first 63 writes may hold any
    // colours; the last must hold the named ones, unless the name is empty, which leaves it open
    // too.
    std::string AddFade(const std::string& last) {
        for (int i = 1; i <= 64; ++i) {
            if (i < 64 || last.empty()) Add(Item::Event, "dac 0 255 *", "a fade step");
            else if (std::string e = AddEvent("dac 0 255 {" + last + "}"); !e.empty()) return e;
            Add(Item::Event, "delay 10");
        }
        return "";
    }

    // Each character costs one pause, blanks included: a traced delay for "typewrite", a clock
    // wait for the others. "HI" as "type" gives two waits of 0.12 s. The text joins the expected
    // screen once its pauses are in place.
    void AddText(const std::string& kind, int x, int y, int colour, const std::string& text) {
        for (char c : text) {
            if (kind == "typewrite") Add(Item::Event, "delay 100", std::string("the letter '") + c + "'");
            else AddWait(kind == "type" ? 0.12 : 0.1);
        }
        screen_.texts.push_back({kind, x, y, colour, text});
    }

    // Tries the known forms one after another and returns an empty string or an error. The order
    // counts where one pattern would also accept another form's text.
    std::string Expand(const std::string& what) {
        int n = 0, p = 0, x = 0, y = 0, colour = 0, a = 0, b = 0;
        double s = 0;
        char word[64] = "";
        int used = 0;
        const auto quoted = [&what]() {
            const size_t open = what.find('"');
            return what.substr(open + 1, what.rfind('"') - open - 1);
        };
        if (what == "-") return "";
        // The count alone is not proof of a match, since a number is read before the "x" is
        // tested; the %n value is set only when the "x" was there too. "3 x wait 0.5" sets it to 4
        // and expands "wait 0.5" three times.
        if (std::sscanf(what.c_str(), "%d x %n", &n, &used) == 1 && used > 0) {
            for (int i = 0; i < n; ++i)
                if (std::string e = Expand(what.substr(static_cast<size_t>(used))); !e.empty()) return e;
            return "";
        }
        if (what == "volume fade in" || what == "volume fade out") {
            // Both ends are included, which makes 65 steps. The last letter tells "in" from "out",
            // so the level is v or 64 - v.
            for (int v = 0; v <= 64; ++v) {
                Add(Item::Event, "delay 60");
                Add(Item::Event, "volume " + std::to_string(what.back() == 'n' ? v : 64 - v));
            }
            return "";
        }
        if (what == "fade to black") return AddFade("black");
        // White may end at level 62 or 63, so the last block is left open.
        if (what == "fade to white") return AddFade("");
        if (std::sscanf(what.c_str(), "fade in from black %d", &p) == 1) {
            Add(Item::Event, "open C00lpal.dat");
            return AddFade("palette " + std::to_string(p));
        }
        if (std::sscanf(what.c_str(), "fade in from white %d", &p) == 1) {
            // Its last block depends on the colours it starts from; a look tells.
            Add(Item::Event, "open C00lpal.dat");
            return AddFade("");
        }
        if (std::sscanf(what.c_str(), "show palette %d", &p) == 1) {
            Add(Item::Event, "open C00lpal.dat");
            return AddEvent("dac 0 255 {palette " + std::to_string(p) + "}");
        }
        if (what == "blank palette") return AddEvent("dac 0 255 {black}");
        if (std::sscanf(what.c_str(), "pcx %63s", word) == 1) {
            Add(Item::Event, std::string("open ") + word);
            if (what.find(" own palette") != std::string::npos) {
                if (std::string e = AddEvent(std::string("dacport 0 256 {own ") + word + "}"); !e.empty()) return e;
            }
            // A new picture replaces the base and drops the texts typed before it.
            screen_ = Screen{word, step_, {}};
            return "";
        }
        if (std::sscanf(what.c_str(), "clear %d", &colour) == 1) {
            screen_ = Screen{colour == 0 ? "black" : "fill " + std::to_string(colour), step_, {}};
            return "";
        }
        // There is no return here on purpose of the event: the screen is reset to black, and the
        // text then falls through to the end, where it becomes an expected event.
        if (what == "mode 13h") screen_ = Screen{"black", step_, {}};
        if (std::sscanf(what.c_str(), "wait %lf", &s) == 1) {
            AddWait(s);
            return "";
        }
        if (std::sscanf(what.c_str(), "timed %lf", &s) == 1) {
            if (esc_) AddTime(Item::Frames, 0, 1, 1);
            else AddTime(Item::TimedLoop, s);
            return "";
        }
        // The range has to be tried before the single number, because "frames 3..5" would also
        // match the shorter pattern and lose its upper bound.
        if (std::sscanf(what.c_str(), "frames %d..%d", &a, &b) == 2) {
            AddTime(Item::Frames, 0, a, b);
            return "";
        }
        if (std::sscanf(what.c_str(), "frames %d", &a) == 1) {
            AddTime(Item::Frames, 0, a, a);
            return "";
        }
        if (std::sscanf(what.c_str(), "type %d %d %d \"", &x, &y, &colour) == 3) {
            AddText("type", x, y, colour, quoted());
            return "";
        }
        if (std::sscanf(what.c_str(), "flash %d %d %d \"", &x, &y, &colour) == 3) {
            AddText("flash", x, y, colour, quoted());
            return "";
        }
        if (std::sscanf(what.c_str(), "typewrite %d %d \"", &x, &y) == 2) {
            AddText("typewrite", x, y, 0, quoted());
            return "";
        }
        if (what.rfind("look ", 0) == 0) {
            const bool throughout = what.rfind("look throughout ", 0) == 0;
            // "look throughout " has 16 characters and "look " has 5; what follows is the screen
            // and the colours, split at the first comma and blank.
            const std::string pair = what.substr(throughout ? 16 : 5);
            const size_t comma = pair.find(", ");
            if (comma == std::string::npos) return "a look needs SCREEN, DAC";
            Add(Item::Look);
            Item& look = items.back();
            look.throughout = throughout;
            look.screen = screen_;
            const std::string base = pair.substr(0, comma);
            // The name must agree with the screen the earlier lines built, which catches slips in
            // the reference itself. "*" and "band" are exempt: the first ignores the pixels, the
            // second has its own test.
            if (base != screen_.base && base != "*" && base != "band") return "the screen holds " + screen_.base;
            look.screen.base = base;
            look.dac = pair.substr(comma + 2);
            if (colours_.Of(look.dac).empty()) return "unknown colours " + look.dac;
            return "";
        }
        // Text that fits no form above is taken as the expected event itself, with colour names in
        // braces replaced.
        return AddEvent(what);
    }

    const Colours& colours_;
    bool esc_;
    int step_ = 0;
    std::string source_;
    Screen screen_;
};

// --- The trace against the items ------------------------------------------------

// Where the clock's wait of s seconds started at t ends: at the first reading
// of the time of day, in hundredths, strictly more than s past the start's.
double ClockWaitEnd(double t, double s) {
    // Whole seconds and hundredths are joined as doubles, so rounding can decide whether a
    // difference of exactly 12 hundredths counts as more than 0.12.
    const auto secondsOf = [](long hundredths) {
        return static_cast<double>(hundredths / 100) + (hundredths % 100) / 100.0;
    };
    // The start is the clock tick in force when the first reading is done. The tiny addition keeps
    // a time meant to lie on a tick from rounding down to the one before.
    const long start = kStartHundredths + static_cast<long>(std::floor((t + kClockRead) * 100 + 1e-9));
    // For t = 0 and s = 0.5 the start is noon; 50 ticks later the difference equals 0.5 and is not
    // enough, so the wait ends at tick 51, or 0.51 s.
    long h = start + 1;
    while (!(secondsOf(h) - secondsOf(start) > s)) ++h;
    return std::max(static_cast<double>(h - kStartHundredths) / 100, t + 2 * kClockRead);
}

// The pointer leads into the parser's items, and the times are those of the events just before and
// after the look in the first run.
struct LookWindow {
    const Item* look;
    double from, to;  // the frames strictly between the two events
};

struct Match {
    std::string difference;
    std::vector<LookWindow> looks;
};

// These events come from input fed to the machine and not from the steps of the reference, so
// matching skips them.
bool IsScriptedInput(const std::string& event) { return event == "esc down" || event == "esc up" || event == "break"; }

// Walks the items and the trace side by side. Time items widen or shift the range lo to hi in
// which the next event may come; an event is checked first for its text, then for its time, and
// becomes the new starting point. The first mismatch ends the walk.
Match MatchTrace(const std::vector<Item>& items, const std::vector<std::string>& trace) {
    Match m;
    size_t line = 0;
    double lo = 0, hi = 0, last = 0;
    const Item* timing = nullptr;  // the last item that took time since the event before
    std::vector<const Item*> pendingLooks;
    for (const Item& item : items) {
        switch (item.kind) {
            case Item::ClockWait:
                // Both ends go through the clock separately, because the end of a wait depends on
                // where in a tick it starts.
                lo = ClockWaitEnd(lo, item.seconds);
                hi = ClockWaitEnd(hi, item.seconds) + kClockRead + kPortRead;
                break;
            case Item::TimedLoop:
                lo = ClockWaitEnd(lo, item.seconds);
                hi = ClockWaitEnd(hi, item.seconds) + kFrame;
                break;
            case Item::Frames:
                // The first of n frames may come at once, so they take between n - 1 and n
                // periods: 64 frames need 0.899 to 0.913 s.
                lo += std::max(item.minFrames - 1, 0) * kFrame;
                hi += item.maxFrames * kFrame;
                break;
            case Item::Instant:
                hi += 2 * kClockRead + kPortRead;
                break;
            case Item::Look:
                pendingLooks.push_back(&item);
                // Looks wait here for the next event, whose time closes their window, and leave
                // the time range as it is.
                continue;
            case Item::Event:
                break;
        }
        if (item.kind != Item::Event) {
            // Remembered so that a late or early event is blamed on the step that took the time,
            // not on the step that happened to be traced next.
            timing = &item;
            continue;
        }
        while (line < trace.size() && IsScriptedInput(Event(trace[line]))) ++line;
        const std::string expected = item.event + (item.about.empty() || item.about == item.event ? "" : " (" + item.about + ")");
        if (line >= trace.size()) {
            m.difference = "step " + std::to_string(item.step) + ": expected `" + expected + "`, seen the end of the trace";
            return m;
        }
        const std::string seen = Event(trace[line]);
        // A trace line begins with its time in seconds, as in "0.000000 esc down", and the
        // conversion stops at the blank.
        const double t = std::stod(trace[line]);
        // With a trailing star just the part before it is compared, so "dac 0 255 *" accepts any
        // block of 255 registers from 0.
        const bool any = !item.event.empty() && item.event.back() == '*';
        const bool same = any ? seen.compare(0, item.event.size() - 1, item.event, 0, item.event.size() - 1) == 0
                              : seen == item.event;
        if (!same) {
            m.difference = "step " + std::to_string(item.step) + ": expected `" + expected + "`, seen `" + seen +
                           "` at " + Seconds(t) + "  [" + item.source + "]";
            return m;
        }
        // Any step may wait for one retrace before its event.
        if (t < lo - 1e-6 || t > hi + kFrame + 1e-4) {
            const Item& cause = timing ? *timing : item;
            m.difference = "step " + std::to_string(cause.step) + ": `" + seen + "` of step " +
                           std::to_string(item.step) + " at " + Seconds(t) + ", expected from " + Seconds(lo) +
                           " to " + Seconds(hi + kFrame) + "  [" + cause.source + "]";
            return m;
        }
        // Looks between the same two events share one window, from the time of the event before to
        // the time of this one.
        for (const Item* look : pendingLooks) m.looks.push_back({look, last, t});
        pendingLooks.clear();
        // Starting again from the time seen, not the time expected, keeps small deviations from
        // adding up over a long run.
        last = lo = hi = t;
        timing = nullptr;
        int ms = 0;
        // A delay is traced when it begins, so after "delay 10" at 1.000 s the next event is due
        // from 1.010 s.
        if (std::sscanf(seen.c_str(), "delay %d", &ms) == 1) lo = hi = t + ms / 1000.0;
        ++line;
    }
    while (line < trace.size() && IsScriptedInput(Event(trace[line]))) ++line;
    // The program must not do more than the reference lists, so a leftover event is a difference
    // as well.
    if (line < trace.size())
        m.difference = "after the last step: `" + Event(trace[line]) + "` at " + Seconds(std::stod(trace[line]));
    return m;
}

// --- What the frames show -------------------------------------------------------------

// One look's expected screen, drawn on a machine of its own.
std::vector<uint8_t> ExpectedScreen(const Screen& screen, const RunningOrderCheck& check) {
    // The program given to the machine below captures nothing and reaches its input through these
    // two statics. They are set before each run, so calls must not overlap.
    static const Screen* current;
    static const RunningOrderCheck* checking;
    current = &screen;
    checking = &check;
    pc::headless::Settings s;
    s.dataDirectory = check.dataDirectory;
    // With Esc held the pauses between typed letters end at once; just the finished screen matters
    // here.
    s.esc.push_back({});
    s.keepTrace = false;
    const pc::headless::Result r = pc::headless::Run(
        [] {
            zp::SupportRun run;
            zp::InitRomFont();
            zp::SetVideoMode(zp::kMode13h);
            int colour = 0;
            // A black base needs no drawing after the mode is set. Names other than "black" and
            // "fill" are loaded as pictures, so "band" and "*" must be kept away by the caller.
            if (std::sscanf(current->base.c_str(), "fill %d", &colour) == 1) zp::ClearScreen(static_cast<uint16_t>(colour));
            else if (current->base != "black") zp::LoadPcx(current->base, false, false);
            for (const TypedText& t : current->texts) checking->drawText(t);
            return 0;
        },
        s);
    return std::vector<uint8_t>(r.video.begin(), r.video.begin() + pc::kScreenBytes);
}

class FrameJudge {
  public:
    // Prepares the expected colours and pixels once, before frames arrive. For "*" both pixel
    // buffers stay empty, which later means that the colours alone are judged.
    FrameJudge(const LookWindow& window, const RunningOrderCheck& check, const Colours& colours)
        : window_(window),
          dac_(colours.Of(window.look->dac)),
          fromWhite_(window.look->dac.ends_with(" from white")) {
        const std::string& base = window.look->screen.base;
        if (base == "band") {
            const std::vector<uint8_t> file = ReadWhole(check.dataDirectory + "/presents.dat");
            // The shown part of the band is 17,500 bytes: 54 full rows of 320 and 220 bytes of a
            // 55th.
            band_.assign(file.begin(), file.begin() + std::min<size_t>(file.size(), 17'500));
        } else if (base != "*") {
            screen_ = ExpectedScreen(window.look->screen, check);
        }
    }

    // Throughout: every frame between the two events; else the first frame
    // after the second.
    void See(const pc::Frame& f) {
        const bool wanted = window_.look->throughout ? f.seconds > window_.from && f.seconds < window_.to
                                                     : f.seconds > window_.to && !seen_;
        if (!wanted) return;
        // The first difference is kept, so a later good frame cannot hide an earlier bad one.
        if (difference_.empty()) difference_ = Judge(f.pixels, f.dac, f.seconds);
        seen_ = true;
    }

    std::string Verdict() const {
        const Item& look = *window_.look;
        // A window without a frame counts as a failure, as otherwise a look that checked nothing
        // would pass.
        const std::string d = seen_ ? difference_ : "no frame was shown";
        return d.empty() ? "" : "step " + std::to_string(look.step) + ": " + d + "  [" + look.source + "]";
    }

  private:
    std::string Judge(const uint8_t* pixels, const uint8_t* dac, double t) const {
        const std::string at = "the frame at " + Seconds(t);
        // Colours come before pixels. The loop covers as many bytes as the name gives, so register
        // 255 is compared just for a picture's own palette. Byte 22 belongs to register 7, whose
        // three levels start at byte 21.
        for (size_t i = 0; i < dac_.size(); ++i)
            if (dac[i] != dac_[i] && !(fromWhite_ && dac_[i] == 63 && dac[i] == 62))
                return at + " is not in " + window_.look->dac + ": register " + std::to_string(i / 3) + " is " +
                       std::to_string(dac[i - i % 3]) + "," + std::to_string(dac[i - i % 3 + 1]) + "," +
                       std::to_string(dac[i - i % 3 + 2]) + ", expected " + std::to_string(dac_[i - i % 3]) + "," +
                       std::to_string(dac_[i - i % 3 + 1]) + "," + std::to_string(dac_[i - i % 3 + 2]);
        if (!band_.empty()) return JudgeBand(pixels, at);
        if (screen_.empty()) return "";
        int differing = 0, first = -1;
        for (int p = 0; p < pc::kScreenBytes; ++p)
            if (pixels[p] != screen_[p]) differing += 1, first = first < 0 ? p : first;
        if (differing == 0) return "";
        // The offset is turned back into a position: 6410 is column 10 of row 20.
        return at + " differs from " + ScreenName() + " at " + std::to_string(differing) + " pixels, first (" +
               std::to_string(first % 320) + ", " + std::to_string(first / 320) + "): colour " +
               std::to_string(pixels[first]) + ", expected " + std::to_string(screen_[first]);
    }

    // The band at some row, and colour 0 everywhere else.
    std::string JudgeBand(const uint8_t* pixels, const std::string& at) const {
        // The last row tried is 145, as 145 * 320 + 17,500 still fits into the 64,000 screen bytes
        // and row 146 does not.
        for (int row = 0; row * 320 + static_cast<int>(band_.size()) <= pc::kScreenBytes; ++row) {
            const int start = row * 320, end = start + static_cast<int>(band_.size());
            if (!std::equal(band_.begin(), band_.end(), pixels + start)) continue;
            // The first row where the band matches decides; pixels left above or below it are
            // reported as a difference.
            const bool blackAround = std::all_of(pixels, pixels + start, [](uint8_t c) { return c == 0; }) &&
                                     std::all_of(pixels + end, pixels + pc::kScreenBytes, [](uint8_t c) { return c == 0; });
            return blackAround ? "" : at + " shows the presents band at row " + std::to_string(row) + " with more around it";
        }
        return at + " does not show the presents band";
    }

    std::string ScreenName() const {
        const Screen& s = window_.look->screen;
        std::string name = s.base + " (from step " + std::to_string(s.step) + ")";
        for (const TypedText& t : s.texts) name += " + " + t.kind + " \"" + t.text + "\"";
        return name;
    }

    LookWindow window_;
    std::vector<uint8_t> dac_, screen_, band_;
    // A fade in from white leaves full levels as the fade to white before it
    // did: 62 or 63.
    bool fromWhite_;
    std::string difference_;
    bool seen_ = false;
};

}  // namespace

// Works through the stages in order and stops at the first one that fails: the reference, the
// start with Esc, the trace, then the frames. The parser stays alive to the end, as the looks
// point into its items.
std::string FirstDifference(const RunningOrderCheck& check) {
    const Colours colours(check.dataDirectory);
    Parser parser(colours, check.escHeld);
    if (std::string error = parser.Parse(check.referenceFile); !error.empty()) return "the reference: " + error;

    pc::headless::Settings s;
    s.dataDirectory = check.dataDirectory;
    if (check.escHeld) s.esc.push_back({});
    const pc::headless::Result first = pc::headless::Run(check.program, s);
    // The expectations for a held key hold only if it is down from time 0, so this is checked
    // before matching.
    if (check.escHeld && (first.trace.empty() || first.trace[0] != "0.000000 esc down"))
        return "the trace does not start with Esc going down";
    const Match match = MatchTrace(parser.items, first.trace);
    if (!match.difference.empty()) return match.difference;

    // The same run again, its frames shown to the looks.
    std::vector<std::unique_ptr<FrameJudge>> judges;
    // Making a judge may run a machine of its own to draw the expected screen, so all of them are
    // built before the program starts again.
    for (const LookWindow& w : match.looks) judges.push_back(std::make_unique<FrameJudge>(w, check, colours));
    s.keepTrace = false;
    s.onFrame = [&judges](const pc::Frame& f) {
        for (auto& judge : judges) judge->See(f);
    };
    // The result is not needed, since the judges collect what they see through the frame callback.
    pc::headless::Run(check.program, s);
    // The judges stand in the order of the looks, so the earliest failing look of the reference is
    // the one reported.
    for (const auto& judge : judges)
        if (std::string d = judge->Verdict(); !d.empty()) return d;
    return "";
}

}  // namespace test
