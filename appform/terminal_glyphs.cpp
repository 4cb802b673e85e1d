/*
 * Translates between code page 437 bytes and Unicode, for drawing cells and for reading typed
 * characters. Both directions use one table, built with iconv at the first call and kept; the way
 * back is a search through it.
 */
#include "appform/terminal_glyphs.h"

#include <iconv.h>

#include <cstddef>

#include "appform/text_screen.h"

namespace zp {

namespace {

struct GlyphTable {
  char32_t of[256];
};

// Filled once: the table depends on nothing but the converter.
GlyphTable BuildGlyphTable() {
  GlyphTable table;
  const iconv_t none = reinterpret_cast<iconv_t>(-1);
  iconv_t convert = iconv_open("UTF-32BE", "CP437");
  for (int code = 0; code < 256; ++code) {
    // Stays for a byte that cannot be converted, or for all that need iconv when it has no such
    // converter.
    table.of[code] = U'?';
    if (code < 32) {
      table.of[code] = kControlGlyphs[code];
    } else if (code == 0x7F) {
      table.of[code] = kHouseGlyph;
    } else if (convert != none) {
      char in = static_cast<char>(code);
      unsigned char out[4] = {};
      char* inPointer = &in;
      char* outPointer = reinterpret_cast<char*>(out);
      std::size_t inLeft = 1, outLeft = sizeof out;
      if (iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0) {
        // UTF-32BE fixes the byte order, so the value is put together the same way on any host.
        table.of[code] = static_cast<char32_t>(out[0]) << 24 | static_cast<char32_t>(out[1]) << 16 |
                         static_cast<char32_t>(out[2]) << 8 | out[3];
      }
    }
  }
  if (convert != none) iconv_close(convert);
  return table;
}

const GlyphTable& Glyphs() {
  static const GlyphTable table = BuildGlyphTable();
  return table;
}

}  // namespace

char32_t GlyphOf(std::uint8_t code) { return Glyphs().of[code]; }

int Cp437ByteOf(char32_t typed) {
  const GlyphTable& glyphs = Glyphs();
  for (int code = 0x80; code < 256; ++code) {
    if (glyphs.of[code] == typed) return code;
  }
  // Printable ASCII gives -1 here; KeyOfTyped handles characters below 128 before it calls this.
  for (int code = 1; code < 0x80; ++code) {
    if (glyphs.of[code] == typed && (code < 32 || code == 0x7F)) return code;
  }
  return -1;
}

}  // namespace zp
