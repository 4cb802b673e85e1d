// appform on the web machine: its PC is a terminal in the page (xterm.js,
// form.js). The screen is drawn there as a terminal would draw it, the keys
// come back as the bytes a terminal sends and are decoded as on any other
// terminal, and the saved record is offered as a download.
#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "appform/editor.h"
#include "appform/form_screen.h"
#include "appform/machine.h"
#include "appform/terminal_glyphs.h"
#include "appform/terminal_keys.h"

namespace {

// --- The page's side ------------------------------------------------------------

EM_JS(void, PageWriteTerminal, (const char* utf8), { Module.page.write(UTF8ToString(utf8)); });

// The next bytes typed into the terminal, as it sends them for one key or one
// paste; waits for them.
EM_ASYNC_JS(char*, PageReadTerminal, (), {
    const text = await Module.page.read();
    const bytes = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(bytes);
    stringToUTF8(text, buffer, bytes);
    return buffer;
});

EM_JS(void, PageDownload, (const char* name, const void* bytes, int size),
      { Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });

EM_JS(void, PageProgramEnded, (int status), { Module.page.programEnded(status); });

}  // namespace

namespace zp {

namespace {

// The PC's text colours in the order of the terminal's eight.
constexpr int kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The terminal's colour sequence of a PC attribute.
std::string ColourOf(std::uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    return "\x1b[0;" + std::to_string((foreground >= 8 ? 90 : 30) + kTerminalColour[foreground & 7]) + ";" +
           std::to_string(40 + kTerminalColour[background]) + "m";
}

class PageTerminal : public FormMachine {
  public:
    void ShowScreen(const TextScreen& screen) override {
        std::string out = "\x1b[H";
        int shownAttribute = -1;
        for (int row = 1; row <= kScreenRows; ++row) {
            out += "\x1b[" + std::to_string(row) + ";1H";
            for (int column = 1; column <= kScreenColumns; ++column) {
                const std::uint8_t attribute = AttributeAt(screen, column, row);
                if (attribute != shownAttribute) out += ColourOf(attribute);
                shownAttribute = attribute;
                AppendUtf8(out, GlyphOf(CharAt(screen, column, row)));
            }
        }
        out += "\x1b[0m\x1b[" + std::to_string(screen.cursorRow) + ";" + std::to_string(screen.cursorColumn) + "H";
        PageWriteTerminal(out.c_str());
    }

    BiosKey ReadKey() override {
        for (;;) {
            while (typed_.empty()) {
                char* text = PageReadTerminal();
                typed_ = text;
                std::free(text);
            }
            if (std::optional<BiosKey> key = NextKey()) return *key;
        }
    }

    std::string SaveFile(const std::string& name, const void* bytes, std::size_t size) override {
        PageDownload(name.c_str(), bytes, static_cast<int>(size));
        return "";
    }

  private:
    // Takes the next key's bytes from what was typed; nothing for bytes of
    // no PC key. The terminal sends a key's sequence in one piece, so an Esc
    // that ends a piece is the Esc key.
    std::optional<BiosKey> NextKey() {
        const auto first = static_cast<std::uint8_t>(typed_[0]);
        if (first == 3) {  // Ctrl+C is Ctrl-Break
            typed_.erase(0, 1);
            return kCtrlBreakKey;
        }
        if (first == kEscByte) {
            std::size_t length = 1;
            while (length < typed_.size() && !IsWholeSequence(typed_.substr(0, length))) ++length;
            const std::string sequence = typed_.substr(0, length);
            typed_.erase(0, length);
            if (sequence.size() == 1) return BiosKey{kEscByte, 0x01};
            return KeyOfSequence(sequence);
        }
        if (first < 0x80) {
            typed_.erase(0, 1);
            return KeyOfCharacter(first == 127 ? 8 : first);  // Backspace, as most terminals send it
        }
        // One character in UTF-8.
        std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (length > typed_.size()) length = typed_.size();
        char32_t c = first & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
        for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<std::uint8_t>(typed_[i]) & 0x3F);
        typed_.erase(0, length);
        const int code = length == 1 ? -1 : Cp437ByteOf(c);
        if (code < 0) return std::nullopt;
        return BiosKey{static_cast<std::uint8_t>(code), 0};
    }

    std::string typed_;  // typed, not yet taken as keys
};

}  // namespace

}  // namespace zp

int main() {
    zp::PageTerminal machine;
    zp::FormRun run{machine};
    const int exitCode = zp::RunFormProgram(run);
    // The closing text stays on the terminal, where the form wrote it.
    machine.ShowScreen(run.screen);
    PageProgramEnded(exitCode);
    return exitCode;
}
