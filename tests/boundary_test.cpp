// The platform boundary: the programs' own logic reaches the PC only through
// platform/pc.h (appform's form only through its terminal and disk layer). No
// header of the OS, SDL, libxmp or ncurses, no other platform header, and no
// call of the C library's process, environment or signal services.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The folders checked, and the files in them that are their program's own
// layer to the OS: the entries that start a machine, appform's terminal and disk.
const char* const kCheckedFolders[] = {"support", "demo", "endpart", "appform"};
// These names are matched against paths relative to the source root, so each starts with its
// folder and uses forward slashes. A file matched here is skipped whole, which means that adding a
// pattern lifts every rule for the files it covers.
const char* const kOwnLayer[] = {"demo/main.cpp", "endpart/main.cpp", "appform/main.cpp", "appform/terminal*",
                                 "appform/disk*"};

// Headers by the start of their name inside <> or "".
const char* const kForbiddenHeaders[] = {
    "SDL", "xmp.h", "curses.h", "ncurses", "unistd.h", "fcntl.h", "sys/", "signal.h", "csignal", "pthread.h",
    "thread", "chrono", "ctime", "time.h", "cstdio", "stdio.h", "iostream", "fstream", "filesystem", "iconv.h",
    "langinfo.h", "termios.h", "dirent.h", "dlfcn.h", "poll.h", "spawn.h", "setjmp.h", "csetjmp", "zlib.h", "png.h",
    "platform/core/", "platform/live/", "platform/headless/", "platform/web/"};

// The C library's process, environment, signal, clock and stream calls.
const char* const kForbiddenCalls[] = {
    "getenv", "secure_getenv", "setenv", "unsetenv", "putenv", "system", "exit", "_Exit", "quick_exit", "abort",
    "atexit", "at_quick_exit", "signal", "raise", "sigaction", "kill", "fork", "popen", "execl", "execlp", "execv",
    "execvp", "sleep", "usleep", "time", "clock", "gettimeofday", "fopen", "printf", "fprintf", "puts", "fputs",
    "perror"};

// The cast matters because isalnum is undefined for negative values, and the bytes of a non-ASCII
// letter are negative where char is signed.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with comments and the contents of string and character literals blanked.
std::string Code(const std::string& text) {
    // Characters are overwritten with spaces and none are removed, so the result is as long as the
    // input. Breaches depends on this: it finds a column in the stripped line and uses it in the
    // raw one.
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
            // Newlines inside the comment stay, because Breaches reads the raw and the stripped
            // text line by line in step.
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if ((out[i] == '"' || out[i] == '\'') && !(i > 0 && IsIdentifierChar(out[i - 1]) && out[i] == '\'')) {
            // An apostrophe right after an identifier character does not get here: in 1'000 it
            // separates digits, and taking it for an opening quote would blank the code after it.
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote && out[i] != '\n'; ++i) {
                // A backslash is blanked together with the character after it, so an escaped quote
                // does not end the literal: in "a\"b" the loop passes the middle quote and stops
                // at the last one. The size test covers a text that ends in a backslash.
                if (out[i] == '\\') out[i++] = ' ';
                if (i < out.size()) out[i] = ' ';
            }
        }
    }
    return out;
}

// Every breach in one source file's text, as "line N: what".
std::vector<std::string> Breaches(const std::string& text) {
    std::vector<std::string> found;
    // Both texts are needed. The stripped one tells code from comments and literals, but it has
    // lost the header names written in quotes, so those are taken from the raw one.
    std::istringstream lines(text), code(Code(text));
    std::string raw, stripped;
    for (int n = 1; std::getline(lines, raw) && std::getline(code, stripped); ++n) {
        const std::string where = "line " + std::to_string(n) + ": ";
        const size_t hash = stripped.find_first_not_of(" \t");
        if (hash != std::string::npos && stripped[hash] == '#') {
            // For a directive without the word include, this is npos, the next search then starts
            // past the end and also gives npos, and the line is left alone.
            const size_t include = raw.find("include", hash);
            const size_t open = raw.find_first_of("<\"", include);
            if (include == std::string::npos || open == std::string::npos) continue;
            // The name lies between the opening and closing marks: <sys/stat.h> gives sys/stat.h,
            // which breaks the rule for the prefix "sys/". Matching is on the start of the name
            // only, so platform/pc.h passes while platform/core/hardware.h does not.
            const std::string header = raw.substr(open + 1, raw.find_first_of(">\"", open + 1) - open - 1);
            for (const char* h : kForbiddenHeaders)
                if (header.rfind(h, 0) == 0) found.push_back(where + "includes <" + header + ">");
            // A path such as ../platform/live/live.h starts with none of the forbidden prefixes,
            // so it is caught by its dots instead.
            if (header.find("..") != std::string::npos) found.push_back(where + "includes " + header + " by a relative path");
            continue;
        }
        for (const char* call : kForbiddenCalls) {
            const std::string name = call;
            // The search goes on one character after each hit, so several calls of the same
            // function on one line are each reported.
            for (size_t at = stripped.find(name); at != std::string::npos; at = stripped.find(name, at + 1)) {
                // Blanks between the name and the parenthesis are skipped, so "abort ()" counts as
                // a call too.
                const size_t after = stripped.find_first_not_of(" \t", at + name.size());
                // The name must stand alone on both sides. In secure_getenv( the shorter getenv is
                // preceded by an underscore and rejected, so that call is reported once, under its
                // full name.
                const bool whole = (at == 0 || !IsIdentifierChar(stripped[at - 1])) &&
                                   (at + name.size() == stripped.size() || !IsIdentifierChar(stripped[at + name.size()]));
                // A member function may share a name with a library call, as in run.exit() or
                // p->abort(). A colon before the name is not exempt, so std::exit and ::system
                // still count.
                const bool member = at >= 1 && (stripped[at - 1] == '.' || (at >= 2 && stripped.compare(at - 2, 2, "->") == 0));
                if (whole && !member && after != std::string::npos && stripped[after] == '(')
                    found.push_back(where + "calls " + name);
            }
        }
    }
    return found;
}

bool IsOwnLayer(const std::string& path) {
    // fnmatch returns 0 on a match. With no flags its star also matches a slash, so
    // "appform/terminal*" covers terminal.cpp as well as files in a folder whose name starts that
    // way.
    for (const char* pattern : kOwnLayer)
        if (fnmatch(pattern, path.c_str(), 0) == 0) return true;
    return false;
}

}  // namespace

TEST(PlatformBoundary, TheScanFindsEveryKindOfBreach) {
    // Each snippet is paired with the number of breaches it must give. The entries with 0 matter
    // as much as the others: they hold forbidden names in comments, literals, member calls and
    // longer identifiers, where a report would be a false alarm.
    struct Case {
        const char* code;
        int breaches;
    } cases[] = {
        {"#include \"platform/pc.h\"\n#include <cstdlib>\n#include <cmath>\n", 0},
        {"#include \"platform/core/hardware.h\"\n", 1},
        {"#include \"../platform/live/live.h\"\n", 1},
        {"#  include <SDL2/SDL.h>\n#include <xmp.h>\n#include <ncursesw/curses.h>\n", 3},
        {"#include <unistd.h>\n#include <sys/stat.h>\n#include <csignal>\n#include <cstdio>\n", 4},
        {"const char* t = std::getenv(\"TERM\");\n", 1},
        {"void f() { std::exit(1); abort (); ::system(\"x\"); raise(2); }\n", 4},
        {"// getenv(\"X\"), exit(1) and system() in a comment\n/* signal(1) */ int x;\n", 0},
        {"const char* s = \"exit(1) getenv()\";\nchar c = '(';\n", 0},
        {"catch (const ProgramExit& exit) { code = exit.status; }\nrun.exit(); p->abort();\n", 0},
        {"int ExitProgram(int); void f() { ExitProgram(0); my_exit(1); }\n", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Breaches(c.code).size(), static_cast<size_t>(c.breaches)) << c.code;
}

TEST(PlatformBoundary, TheProgramsReachThePcOnlyThroughItsInterface) {
    // The root is the parent of the test folder. TEST_SOURCE_DIR must not end in a slash, since
    // parent_path would then remove only the slash.
    const std::filesystem::path root = std::filesystem::path(TEST_SOURCE_DIR).parent_path();
    int files = 0;
    for (const char* folder : kCheckedFolders) {
        ASSERT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // The path is made relative so that it can match kOwnLayer and reads short in a
            // failure message.
            const std::string path = std::filesystem::relative(entry.path(), root).string();
            if (IsOwnLayer(path)) continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // ADD_FAILURE does not stop the test, so one run lists the breaches of all the files.
            for (const std::string& breach : Breaches(text)) ADD_FAILURE() << path << ": " << breach;
            ++files;
        }
    }
    // A walk that found no files would report no breach and pass, so a minimum number of files is
    // required.
    EXPECT_GT(files, 30);
}
