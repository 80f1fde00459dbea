// Copies of large opaque textures made at the exact pixel size they cover on screen.
//
// A software GL (Mesa's llvmpipe, what a machine without a GPU has) spends about twice as long
// on a pixel sampled with bilinear filtering as on a pixel read 1:1, and a background covers
// the whole screen every frame. Scaled once with bilinear filtering into a copy of the drawn
// size, the background is then drawn 1:1 with nearest sampling: the same picture for about
// half the cost (on one llvmpipe thread, about 7 ms of a 1280x720 frame become about 4 ms).
//
// A copy is made only once a texture has been asked for at the same size in two frames
// running, so a background that zooms every frame keeps being drawn directly instead of being
// copied anew each frame.
#pragma once

#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace brasvel {

class ScreenSizeCopies {
  public:
    explicit ScreenSizeCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScreenSizeCopies();
    ScreenSizeCopies(const ScreenSizeCopies&) = delete;
    ScreenSizeCopies& operator=(const ScreenSizeCopies&) = delete;

    // The copy of `source` at width x height pixels, made now if this size was also asked for
    // in an earlier frame; null while the size is new (draw the source itself then) or when no
    // copy can be made. Leaves the render target as it found it.
    SDL_Texture* Get(SDL_Texture* source, int width, int height);
    // Ends a frame: copies not asked for in the last kKeepFrames frames are freed.
    void EndFrame();
    // Drops the copy of a texture about to be destroyed.
    void Forget(SDL_Texture* source);

    size_t CopyCount() const;

    static constexpr int kKeepFrames = 120;

  private:
    struct Entry {
        SDL_Texture* source = nullptr;
        SDL_Texture* copy = nullptr;
        int width = 0, height = 0;
        long askedFrame = 0;  // the frame this size was first asked for
        long usedFrame = 0;   // the last frame it was asked for
    };
    SDL_Texture* MakeCopy(SDL_Texture* source, int width, int height);
    static void Release(Entry& e);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;  // one per source texture
    long frame_ = 0;
};

}  // namespace brasvel
