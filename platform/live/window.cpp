// The window: 320x200 shown at 4:3, sharp. The processor scales the picture
// straight into the window's own surface (nearest-neighbour by whole
// multiples, then linear the rest of the way), and only the parts of it that
// changed since the frame on the screen: a frame like the last one costs
// nothing, a typed letter a few rectangles, and only those rectangles go to
// the window system. No renderer and no GL driver are loaded for it.
// Main thread only.
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/live/machine.h"
#include "platform/live/scale.h"

namespace pc::live {

namespace {

// Changes are found in tiles of 8 x 4 pixels: 40 to a band, 50 bands.
constexpr int kTileWidth = 8, kTileHeight = 4;
constexpr int kBands = kScreenHeight / kTileHeight;
static_assert(kScreenWidth / kTileWidth <= 64);
// A band's changed tiles, one bit a tile, and the rows of it where they
// changed: [top, bottom) from the band's first row.
struct Band {
    uint64_t tiles = 0;
    int top = kTileHeight, bottom = 0;
};
// Changed tiles this few apart in a band are sent as one rectangle.
constexpr int kGapTiles = 3;
// More changed rectangles than this are sent as one.
constexpr size_t kMostRects = 256;

}  // namespace

struct Screen {
    SDL_Window* window = nullptr;
    Display* display = nullptr;     // on X11: its connection
    std::string title;
    bool nearest = false;           // F10: nearest-neighbour all the way
    bool paused = false;
    Clock::time_point noteUntil{};  // a note in the title until then
    bool noted = false;

    // Full screen: the window system's, or without a window manager a
    // borderless window of the desktop's size.
    bool managed = true;
    bool full = false;
    SDL_Rect windowed{};

    // The frame on the screen, as it came and in the surface's pixel format,
    // and the scaling for the surface as it was last drawn.
    FrameBuffer shown{};
    std::vector<uint32_t> colours = std::vector<uint32_t>(kScreenBytes);
    uint32_t palette[256] = {};     // the shown DAC in the surface's format
    Axis xs, ys;
    int surfaceWidth = 0, surfaceHeight = 0;
    bool whole = true;              // the next drawing redraws everything
    std::vector<SDL_Rect> rects;
};

namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 960;
constexpr int kDecorationAllowance = 64;  // title bar and panels
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr auto kNoteTime = std::chrono::seconds(2);

// The largest 4:3 rectangle in the middle of the output.
SDL_Rect FourByThree(int width, int height) {
    SDL_Rect r{0, 0, width, height};
    if (width * 3 > height * 4) r.w = height * 4 / 3;
    else r.h = width * 3 / 4;
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
}

// 1280x960, or the largest 4:3 size below it that the desktop has room for.
void DefaultSize(int* width, int* height) {
    *width = kDefaultWidth;
    *height = kDefaultHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const int roomHeight = usable.h - kDecorationAllowance;
    if (usable.w >= kDefaultWidth && roomHeight >= kDefaultHeight) return;
    const SDL_Rect fit = FourByThree(std::max(usable.w, 320), std::max(roomHeight, 240));
    *width = fit.w;
    *height = fit.h;
}

// The X display the window is on, or null on another window system.
Display* XDisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// False only on an X display without a window manager, where nobody would
// act on the request for full screen.
bool HasWindowManager(Display* display) {
    if (!display) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                       &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return got == Success && count > 0;
}

void SetTitle(Screen* s, const char* note) {
    std::string title = s->title;
    if (s->paused) title += " \xE2\x80\x94 paused (Pause or P plays on)";
    else if (note) title += std::string(" \xE2\x80\x94 ") + note;
    SDL_SetWindowTitle(s->window, title.c_str());
}

void Note(Screen* s, const char* note) {
    SetTitle(s, note);
    s->noted = true;
    s->noteUntil = Clock::now() + kNoteTime;
}

// The frame's pixels in the surface's format into colours; marks the tiles
// where they differ from the ones shown, and the rows. Under the same DAC
// only the pixels that changed need their colour.
void MapColours(Screen* s, const FrameBuffer& frame, const SDL_PixelFormat* format, Band* bands) {
    const bool sameDac = !s->whole && std::memcmp(frame.dac, s->shown.dac, sizeof frame.dac) == 0;
    uint32_t* palette = s->palette;
    if (!sameDac)
        for (int i = 0; i < 256; ++i)
            palette[i] = SDL_MapRGB(format, core::DacTo8Bit(frame.dac[i * 3]), core::DacTo8Bit(frame.dac[i * 3 + 1]),
                                    core::DacTo8Bit(frame.dac[i * 3 + 2]));
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* row = frame.pixels + y * kScreenWidth;
        uint8_t* shownRow = s->shown.pixels + y * kScreenWidth;
        if (sameDac && std::memcmp(row, shownRow, kScreenWidth) == 0) continue;
        uint32_t* shown = s->colours.data() + y * kScreenWidth;
        uint64_t changed = 0;
        for (int x = 0; x < kScreenWidth; x += kTileWidth) {
            if (sameDac && std::memcmp(row + x, shownRow + x, kTileWidth) == 0) continue;
            uint32_t differ = 0;
            for (int i = x; i < x + kTileWidth; ++i) {
                const uint32_t c = palette[row[i]];
                differ |= c ^ shown[i];
                shown[i] = c;
            }
            if (differ) changed |= uint64_t{1} << (x / kTileWidth);
        }
        std::memcpy(shownRow, row, kScreenWidth);
        if (!changed) continue;
        Band& band = bands[y / kTileHeight];
        band.tiles |= changed;
        band.top = std::min(band.top, y % kTileHeight);
        band.bottom = std::max(band.bottom, y % kTileHeight + 1);
    }
    std::memcpy(s->shown.dac, frame.dac, sizeof frame.dac);
}

// The tiles with changes, and those in gaps of up to kGapTiles between them.
uint64_t Bridged(uint64_t bits) {
    uint64_t bridged = bits;
    for (int x = 0; x < 64; ++x) {
        if (!(bits >> x & 1)) continue;
        const uint64_t after = x + 1 < 64 ? bits >> (x + 1) : 0;
        if (!after) break;
        const int gap = __builtin_ctzll(after);
        if (gap > 0 && gap <= kGapTiles) bridged |= ((uint64_t{1} << gap) - 1) << (x + 1);
    }
    return bridged;
}

// The changed tiles as rectangles of the picture: runs of tiles over the
// band's changed rows, grown downwards while the band below has the same run.
void ChangedBlocks(const Band* bands, std::vector<SDL_Rect>& blocks) {
    blocks.clear();
    size_t above = 0, here = 0;  // blocks [above, here) end at the band above
    for (int band = 0; band < kBands; ++band) {
        const int top = band * kTileHeight + bands[band].top, bottom = band * kTileHeight + bands[band].bottom;
        SDL_Rect grown[kScreenWidth / kTileWidth];
        int runs = 0;
        uint64_t bits = bands[band].tiles;
        // Runs a few tiles apart are one: a rectangle more costs the window
        // system more than scaling the gap.
        bits = Bridged(bits);
        while (bits) {
            const int begin = __builtin_ctzll(bits);
            const uint64_t rest = ~(bits >> begin);
            const int length = rest ? __builtin_ctzll(rest) : 64 - begin;
            bits &= length + begin >= 64 ? (uint64_t{1} << begin) - 1 : ~(((uint64_t{1} << length) - 1) << begin);
            SDL_Rect run{begin * kTileWidth, top, length * kTileWidth, bottom - top};
            for (size_t i = above; i < here; ++i) {
                const SDL_Rect& b = blocks[i];
                if (b.x == run.x && b.w == run.w) {
                    run.y = b.y;
                    run.h = bottom - b.y;
                    blocks[i].w = 0;  // taken over by this band's
                }
            }
            grown[runs++] = run;
        }
        // Drop the blocks taken over; the rest above are closed.
        blocks.erase(std::remove_if(blocks.begin() + static_cast<long>(above), blocks.end(),
                                    [](const SDL_Rect& b) { return b.w == 0; }),
                     blocks.end());
        above = blocks.size();
        blocks.insert(blocks.end(), grown, grown + runs);
        here = blocks.size();
    }
}

void Draw(Screen* s, const FrameBuffer* frame) {
    SDL_Surface* surface = SDL_GetWindowSurface(s->window);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const SDL_Rect dest = FourByThree(surface->w, surface->h);
    if (surface->w != s->surfaceWidth || surface->h != s->surfaceHeight || s->xs.taps.size() != size_t(dest.w) ||
        s->ys.taps.size() != size_t(dest.h)) {
        s->surfaceWidth = surface->w;
        s->surfaceHeight = surface->h;
        s->xs = ScaleAxis(kScreenWidth, dest.w, s->nearest);
        s->ys = ScaleAxis(kScreenHeight, dest.h, s->nearest);
        s->whole = true;
    }
    Band bands[kBands];
    if (frame) MapColours(s, *frame, surface->format, bands);
    if (!s->whole) {
        ChangedBlocks(bands, s->rects);
        if (s->rects.empty()) return;
        if (s->rects.size() > kMostRects) s->whole = true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int pitch = surface->pitch / 4;
    auto* picture = static_cast<uint32_t*>(surface->pixels) + static_cast<size_t>(dest.y) * pitch + dest.x;
    if (s->whole) {
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        const SDL_Rect borders[4] = {{0, 0, surface->w, dest.y},
                                     {0, dest.y + dest.h, surface->w, surface->h - dest.y - dest.h},
                                     {0, dest.y, dest.x, dest.h},
                                     {dest.x + dest.w, dest.y, surface->w - dest.x - dest.w, dest.h}};
        SDL_FillRects(surface, borders, 4, black);
        ScalePicture(s->colours.data(), kScreenWidth, s->xs, s->ys, picture, pitch);
        s->rects.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    } else {
        for (SDL_Rect& r : s->rects) {
            int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            if (!OutputSpan(s->xs, r.x, r.x + r.w, &x0, &x1) || !OutputSpan(s->ys, r.y, r.y + r.h, &y0, &y1)) {
                r.w = r.h = 0;
                continue;
            }
            ScaleBlock(s->colours.data(), kScreenWidth, s->xs, s->ys, x0, x1, y0, y1, picture, pitch);
            r = SDL_Rect{dest.x + x0, dest.y + y0, x1 - x0, y1 - y0};
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(s->window, s->rects.data(), static_cast<int>(s->rects.size()));
    s->whole = false;
}

}  // namespace

Screen* OpenScreen(const char* title, const Options& options) {
    auto* s = new Screen;
    s->title = title;
    s->nearest = options.nearest;
    int width = options.width, height = options.height;
    if (width == 0) DefaultSize(&width, &height);
    // Straight to the window system, not through a renderer of SDL's own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kWindowFlags);
    SDL_Surface* surface = s->window ? SDL_GetWindowSurface(s->window) : nullptr;
    if (s->window && (!surface || surface->format->BytesPerPixel != 4)) {
        // No surface of its own with 32-bit pixels: one that SDL keeps
        // through a renderer of its choice.
        SDL_DestroyWindow(s->window);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        s->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kWindowFlags);
        surface = s->window ? SDL_GetWindowSurface(s->window) : nullptr;
    }
    if (!surface || surface->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "%s: no window (SDL: %s)\n", title, SDL_GetError());
        CloseScreen(s);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(s->window, 320, 240);
    s->display = XDisplayOf(s->window);
    s->managed = HasWindowManager(s->display);
    // The default palette's colour 0 over a cleared screen: black.
    FrameBuffer black{};
    std::memcpy(black.dac, core::DefaultPalette(), sizeof black.dac);
    Draw(s, &black);
    if (options.fullScreen) {
        ToggleFullScreen(s);
        SetTitle(s, nullptr);
    }
    return s;
}

void CloseScreen(Screen* s) {
    if (!s) return;
    if (s->window) SDL_DestroyWindow(s->window);
    SDL_ShowCursor(SDL_ENABLE);
    delete s;
}

bool ShowFrame(Screen* s, const FrameBuffer* frame) {
    if (!frame) s->whole = true;
    s->rects.clear();
    Draw(s, frame);
    return !s->rects.empty();
}

void ToggleFullScreen(Screen* s) {
    s->full = !s->full;
    if (s->managed) {
        SDL_SetWindowFullscreen(s->window, s->full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (s->full) {
        SDL_GetWindowPosition(s->window, &s->windowed.x, &s->windowed.y);
        SDL_GetWindowSize(s->window, &s->windowed.w, &s->windowed.h);
        SDL_Rect desktop{};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(s->window)), &desktop);
        SDL_SetWindowBordered(s->window, SDL_FALSE);
        SDL_SetWindowPosition(s->window, desktop.x, desktop.y);
        SDL_SetWindowSize(s->window, desktop.w, desktop.h);
    } else {
        SDL_SetWindowSize(s->window, s->windowed.w, s->windowed.h);
        SDL_SetWindowPosition(s->window, s->windowed.x, s->windowed.y);
        SDL_SetWindowBordered(s->window, SDL_TRUE);
    }
    SDL_ShowCursor(s->full ? SDL_DISABLE : SDL_ENABLE);
    s->whole = true;
    Note(s, s->full ? "full screen (Alt+Enter or F11 for a window)" : "in a window");
}

void ToggleNearest(Screen* s) {
    s->nearest = !s->nearest;
    s->xs = ScaleAxis(kScreenWidth, static_cast<int>(s->xs.taps.size()), s->nearest);
    s->ys = ScaleAxis(kScreenHeight, static_cast<int>(s->ys.taps.size()), s->nearest);
    s->whole = true;
    Note(s, s->nearest ? "nearest-neighbour scaling" : "sharp scaling");
}

void ShowPaused(Screen* s, bool paused) {
    s->paused = paused;
    SetTitle(s, nullptr);
}

int UpdateTitle(Screen* s) {
    if (!s->noted) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(s->noteUntil - Clock::now()).count();
    if (left > 0) return static_cast<int>(left);
    s->noted = false;
    SetTitle(s, nullptr);
    return -1;
}

uint32_t ScreenWindowId(const Screen* s) { return SDL_GetWindowID(s->window); }

int ScreenConnection(const Screen* s) { return s->display ? ConnectionNumber(s->display) : -1; }

bool ScreenEventsWaiting(const Screen* s) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    if (!s->display) return false;
    // What is still unread on the connection wakes the sleep on it.
    XFlush(s->display);
    return XEventsQueued(s->display, QueuedAlready) > 0;
}

}  // namespace pc::live
