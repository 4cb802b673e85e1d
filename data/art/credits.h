// What the three credit pages share: their dark backdrop, the bevelled
// frame of a window where a page shows its subject, and the page's name
// in the top right corner, each page in a lettering of its own.
#pragma once

#include <string>
#include <vector>

#include "data/art/canvas.h"
#include "data/art/lettering.h"

namespace art {

// The typed credits stay dark on every page: columns 23-170 on rows 30-120
// (the names) and, on the coders' page, columns 23-270 on rows 165-180.
struct Window {
    int left, top, right, bottom;  // the inside, frame excluded
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Canvas PaintCreditBackdrop();
// Raises a bevelled metal frame of three pixels around the window.
void PaintWindowFrame(Canvas& canvas, const Window& window);
// The page's name in the top right corner, its right end a margin from
// the screen's edge and its baseline above the subject: chrome that mirrors
// the page's own environment; each page sets its own outline and shadow.
void PaintPageTitle(Canvas& canvas, const Mask& title, const ChromeStyle& style);
// The names' common metal: a one-pixel outline and a soft drop shadow.
ChromeStyle PageTitleStyle(const std::vector<Rgb>& environment, Rgb outline);

}  // namespace art
