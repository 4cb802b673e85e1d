// What the three credit pages share: their dark backdrop inside one
// bevelled metal frame round the whole screen, and the page's name in the
// top right corner: one logo face blocked out by hand, one chrome, its
// depth and rim in a cold accent that sits with the page's night.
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

// The page's inside, within the frame every page shares.
constexpr Window kPageInside{5, 5, 314, 194};

Canvas PaintCreditBackdrop();
// The frame round the whole page, painted last over the page's subject.
void PaintPageFrame(Canvas& canvas);
// The page's name in the top right corner, its right end a margin from the
// frame and its letters standing on the same row on every page. accent
// colours the chrome's depth and the cold rim under its letters.
void PaintPageTitle(Canvas& canvas, const std::string& name, Rgb accent);

}  // namespace art
