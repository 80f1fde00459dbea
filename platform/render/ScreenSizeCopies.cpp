#include "platform/render/ScreenSizeCopies.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/DriverScope.h"

namespace brasvel {

ScreenSizeCopies::~ScreenSizeCopies() {
    for (Entry& e : entries_) Release(e);
}

void ScreenSizeCopies::Release(Entry& e) {
    DriverScope driver;
    if (e.copy) SDL_DestroyTexture(e.copy);
    e.copy = nullptr;
}

size_t ScreenSizeCopies::CopyCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.copy; }));
}

SDL_Texture* ScreenSizeCopies::Get(SDL_Texture* source, int width, int height) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.source == source; });
    if (it == entries_.end()) {
        entries_.push_back({source, nullptr, width, height, frame_, frame_});
        return nullptr;
    }
    Entry& e = *it;
    if (e.width != width || e.height != height) {
        Release(e);
        e = {source, nullptr, width, height, frame_, frame_};
        return nullptr;
    }
    e.usedFrame = frame_;
    if (!e.copy && e.askedFrame < frame_) e.copy = MakeCopy(source, width, height);
    return e.copy;
}

SDL_Texture* ScreenSizeCopies::MakeCopy(SDL_Texture* source, int width, int height) {
    DriverScope driver;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);

    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode sourceScale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(source, &sourceBlend);
    SDL_GetTextureScaleMode(source, &sourceScale);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0 &&
              SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(source, sourceBlend);
    SDL_SetTextureScaleMode(source, sourceScale);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

void ScreenSizeCopies::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [&](Entry& e) {
        if (frame_ - e.usedFrame <= kKeepFrames) return false;
        Release(e);
        return true;
    });
}

void ScreenSizeCopies::Forget(SDL_Texture* source) {
    std::erase_if(entries_, [&](Entry& e) {
        if (e.source != source) return false;
        Release(e);
        return true;
    });
}

}  // namespace brasvel
