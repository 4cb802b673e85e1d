// The window: 320x200 shown at 4:3, sharp. The picture is first enlarged by
// whole multiples with nearest-neighbour sampling, then scaled linearly the
// rest of the way, so every pixel keeps the same width without blur beyond
// its edges. With a graphics card the renderer does both steps and presents
// at the host's vsync; where drawing would be software anyway (no card, a
// software rasterizer such as under Xvfb) the processor scales straight into
// the window's own surface, which costs a fraction of a software renderer.
// Main thread only.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/live/machine.h"
#include "platform/live/scale.h"

namespace pc::live {

struct Screen {
    SDL_Window* window = nullptr;
    FrameBuffer shown{};             // the frame on the screen, for drawing again
    bool nearest = false;            // F10: nearest-neighbour all the way

    // With a renderer.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;  // 320x200, the frame's colours
    SDL_Texture* scaled = nullptr;   // the picture at a whole multiple
    int scaledWidth = 0, scaledHeight = 0;
    bool scaledStale = true;
    bool targets = false;            // the renderer can draw into a texture
    std::vector<uint8_t> rgb = std::vector<uint8_t>(kScreenBytes * 3);

    // Without one: the window's surface.
    std::vector<uint32_t> colours = std::vector<uint32_t>(kScreenBytes);
    std::vector<Tap> xs, ys;
    bool tapsNearest = false;
};

namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 960;
constexpr int kDecorationAllowance = 64;  // title bar and panels
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's GL_RENDERER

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

// True when the renderer draws with the processor after all.
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's GL context is current on this thread.
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, software)) return true;
    return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // Presenting waits for the host's vsync where there is one; the frames'
    // pace comes from the machine's clock either way.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

void FreeTextures(Screen* s) {
    if (s->scaled) SDL_DestroyTexture(s->scaled);
    if (s->picture) SDL_DestroyTexture(s->picture);
    s->scaled = s->picture = nullptr;
    s->scaledWidth = s->scaledHeight = 0;
}

bool PrepareScaled(Screen* s, const SDL_Rect& dest) {
    const int width = kScreenWidth * std::max(1, dest.w / kScreenWidth);
    const int height = kScreenHeight * std::max(1, dest.h / kScreenHeight);
    if (s->scaled && width == s->scaledWidth && height == s->scaledHeight) return true;
    if (s->scaled) SDL_DestroyTexture(s->scaled);
    s->scaled = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!s->scaled) return false;
    SDL_SetTextureScaleMode(s->scaled, SDL_ScaleModeLinear);
    s->scaledWidth = width;
    s->scaledHeight = height;
    s->scaledStale = true;
    return true;
}

void DrawWithRenderer(Screen* s) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s->renderer, &width, &height);
    const SDL_Rect dest = FourByThree(width, height);
    const bool sharp = !s->nearest && s->targets && PrepareScaled(s, dest);
    if (sharp && s->scaledStale) {
        SDL_SetRenderTarget(s->renderer, s->scaled);
        SDL_RenderCopy(s->renderer, s->picture, nullptr, nullptr);
        SDL_SetRenderTarget(s->renderer, nullptr);
        s->scaledStale = false;
    }
    SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
    SDL_RenderClear(s->renderer);
    SDL_RenderCopy(s->renderer, sharp ? s->scaled : s->picture, nullptr, &dest);
    SDL_RenderPresent(s->renderer);
}

void DrawOnSurface(Screen* s) {
    SDL_Surface* surface = SDL_GetWindowSurface(s->window);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const SDL_Rect dest = FourByThree(surface->w, surface->h);
    if (static_cast<int>(s->xs.size()) != dest.w || static_cast<int>(s->ys.size()) != dest.h ||
        s->tapsNearest != s->nearest) {
        s->xs = ScaleTaps(kScreenWidth, dest.w, s->nearest);
        s->ys = ScaleTaps(kScreenHeight, dest.h, s->nearest);
        s->tapsNearest = s->nearest;
    }
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = SDL_MapRGB(surface->format, core::DacTo8Bit(s->shown.dac[i * 3]),
                                core::DacTo8Bit(s->shown.dac[i * 3 + 1]), core::DacTo8Bit(s->shown.dac[i * 3 + 2]));
    for (int p = 0; p < kScreenBytes; ++p) s->colours[p] = palette[s->shown.pixels[p]];

    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect borders[4] = {{0, 0, surface->w, dest.y},
                                 {0, dest.y + dest.h, surface->w, surface->h - dest.y - dest.h},
                                 {0, dest.y, dest.x, dest.h},
                                 {dest.x + dest.w, dest.y, surface->w - dest.x - dest.w, dest.h}};
    SDL_FillRects(surface, borders, 4, black);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int pitch = surface->pitch / 4;
    auto* pixels = static_cast<uint32_t*>(surface->pixels) + static_cast<size_t>(dest.y) * pitch + dest.x;
    ScalePicture(s->colours.data(), kScreenWidth, s->xs, s->ys, pixels, pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(s->window);
}

void Draw(Screen* s) {
    if (s->renderer) DrawWithRenderer(s);
    else DrawOnSurface(s);
}

// The window's own surface, drawn on by the processor; false where it has no
// 32-bit pixels.
bool UseSurface(Screen* s, const char* title, int width, int height) {
    // Straight to the window system, not through a renderer of SDL's own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kWindowFlags);
    if (!s->window) return false;
    const SDL_Surface* surface = SDL_GetWindowSurface(s->window);
    return surface && surface->format->BytesPerPixel == 4;
}

}  // namespace

void RecreateTextures(Screen* s) {
    if (!s->renderer) return;
    FreeTextures(s);
    s->picture = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                   kScreenHeight);
    if (s->picture) {
        SDL_SetTextureScaleMode(s->picture, SDL_ScaleModeNearest);
        SDL_UpdateTexture(s->picture, nullptr, s->rgb.data(), kScreenWidth * 3);
    }
    s->scaledStale = true;
}

Screen* OpenScreen(const char* title) {
    auto* s = new Screen;
    int width = 0, height = 0;
    DefaultSize(&width, &height);
    // Hidden until it is known how it will be drawn.
    s->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 kWindowFlags | SDL_WINDOW_HIDDEN);
    if (s->window) s->renderer = CreateRenderer(s->window);
    if (!s->renderer || DrawsInSoftware(s->renderer)) {
        if (s->renderer) SDL_DestroyRenderer(s->renderer);
        if (s->window) SDL_DestroyWindow(s->window);
        s->renderer = nullptr;
        s->window = nullptr;
        if (!UseSurface(s, title, width, height)) {
            // A window that has had a surface takes no renderer: a new one.
            if (s->window) SDL_DestroyWindow(s->window);
            s->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         kWindowFlags);
            if (s->window) s->renderer = CreateRenderer(s->window);
        }
    } else {
        SDL_ShowWindow(s->window);
    }
    if (s->window) SDL_SetWindowMinimumSize(s->window, 320, 240);
    if (s->renderer) {
        s->targets = SDL_RenderTargetSupported(s->renderer);
        RecreateTextures(s);
    }
    if (!s->window || (s->renderer && !s->picture)) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        CloseScreen(s);
        return nullptr;
    }
    std::memcpy(s->shown.dac, core::DefaultPalette(), sizeof s->shown.dac);
    Draw(s);
    return s;
}

void CloseScreen(Screen* s) {
    if (!s) return;
    FreeTextures(s);
    if (s->renderer) SDL_DestroyRenderer(s->renderer);
    if (s->window) SDL_DestroyWindow(s->window);
    SDL_ShowCursor(SDL_ENABLE);
    delete s;
}

void ShowFrame(Screen* s, const FrameBuffer* frame) {
    if (frame) {
        std::memcpy(&s->shown, frame, sizeof *frame);
        if (s->renderer) {
            core::RenderRgb(frame->pixels, frame->dac, s->rgb.data());
            SDL_UpdateTexture(s->picture, nullptr, s->rgb.data(), kScreenWidth * 3);
            s->scaledStale = true;
        }
    }
    Draw(s);
}

void ToggleFullScreen(Screen* s) {
    const bool full = (SDL_GetWindowFlags(s->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(s->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}

void ToggleNearest(Screen* s) { s->nearest = !s->nearest; }

uint32_t ScreenWindowId(const Screen* s) { return SDL_GetWindowID(s->window); }

}  // namespace pc::live
