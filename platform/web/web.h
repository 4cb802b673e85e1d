// The web machine: the PC in a browser tab. The program runs on the page's
// own thread; every wait yields to the browser (ASYNCIFY), so the page stays
// live and nothing spins.
//
// Time is the program's own clock, as on the headless machine (a delay
// advances it exactly, a retrace wait to the next retrace, a read of the time
// of day or of the keyboard port by a small fixed cost), held to the page's
// clock: the program sleeps whenever it is ahead of it. So the frames are the
// headless machine's frames, one at every retrace, shown at the page's next
// animation frame. A program that falls far behind (a hidden tab) catches up
// at once, the retraces on the way not shown, so that the picture stays with
// the music.
//
// The page (page.js) owns the canvas, the keys, the console below the canvas
// and the sound (music.worklet.js); the calls between the two are in
// machine.cpp. The program's clock is paused while the page waits for the
// show to be started and for the first sound to be heard, so that picture and
// music start together.
#pragma once

namespace pc::web {

using Program = int (*)();

// Runs the program to its end on a fresh machine, tells the page its exit
// status under the program's name, and gives it.
int Run(const char* name, Program program);

}  // namespace pc::web
