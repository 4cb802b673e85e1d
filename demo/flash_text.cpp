// Small letters flash-typed over a picture: each letter flashes in colour 255
// and a tenth of a second later is redrawn over the same pixels in a vertical
// ramp, colour + 1 at the top to colour + 8 at the bottom.
#include "demo/flash_text.h"

#include "support/clock.h"
#include "support/screen.h"

namespace zp {

namespace {

constexpr uint16_t kFlashColour = 255;

}  // namespace

void FlashTypeText(int16_t x, int16_t y, uint16_t colour, const Text& text) {
    const Text letters = text.substr(0, kMaxTextLength);
    for (size_t i = 1; i <= letters.size(); ++i) {
        const Text letter(1, letters[i - 1]);
        const int16_t at = static_cast<int16_t>(x + kFlashLetterPitch * static_cast<int>(i));
        DrawText8(at, y, kFlashColour, letter);
        WaitSeconds(kFlashSeconds);
        DrawText8Shaded(at, y, colour, letter);
    }
}

}  // namespace zp
