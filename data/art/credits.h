// What the three credit pages share: their dark backdrop, the framed window
// on the right where each page's subject lives, and the page's title.
#pragma once

#include <string>

#include "data/art/canvas.h"

namespace art {

// The window of the subject, right of the typed credits (columns 23-160 on
// rows 30-120, and columns 23-270 on rows 165-180, stay dark).
constexpr int kWindowLeft = 178, kWindowTop = 58, kWindowRight = 312, kWindowBottom = 156;
constexpr int kWindowWidth = kWindowRight - kWindowLeft + 1, kWindowHeight = kWindowBottom - kWindowTop + 1;

Canvas PaintCreditBackdrop();
// Raises a bevelled metal frame around the window.
void PaintWindowFrame(Canvas& canvas);
// The page's name in chrome above the window, right-aligned to it.
void PaintPageTitle(Canvas& canvas, const std::string& title);

}  // namespace art
