#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/AlsaErrorHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/environment/SoundFiles.h"
#include "platform/io/AtomicFile.h"

namespace brasvel {

namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

int ToMixVolume(float v) {
    return static_cast<int>(Clamp01(v) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

MixerAudio::MixerAudio(const AudioConfig& config) : config_(config) {}

std::unique_ptr<MixerAudio> MixerAudio::Open(const AudioConfig& config) {
    // What went wrong stays in the log file (below); the terminal gets one plain line.
    AlsaErrorHandler::Silence();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (config.log) config.log->Write(std::string("Audio unavailable: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (config.log) config.log->Write(std::string("Audio unavailable: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(config));
    audio->channels_ = Mix_AllocateChannels(kInitialChannels);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Log(std::string_view line) const {
    if (config_.log) config_.log->Write(line);
}

Mix_Chunk* MixerAudio::Clip(std::string_view name) {
    std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    if (missing_.count(key)) return nullptr;
    std::filesystem::path file = FindClipFile(config_.assetRoot, name);
    // A clip is decoded whole into memory: its size is checked first.
    const std::string refused = file.empty() ? "" : WhyNotToRead(file);
    Mix_Chunk* chunk = file.empty() || !refused.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!chunk) {
        // Reported once; later plays of the same name stay silent without a word.
        missing_.insert(key);
        Log("Sound not found: " + key + (refused.empty() ? "" : ": " + refused));
        return nullptr;
    }
    clips_[key] = chunk;
    return chunk;
}

bool MixerAudio::LoadClip(std::string_view name) {
    return Clip(name) != nullptr;
}

void MixerAudio::PlayOneShot(std::string_view name, float volume) {
    Mix_Chunk* chunk = Clip(name);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && channels_ < kMaxChannels) {
        channel = channels_;
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
    }
    if (channel < 0 || channel >= channels_) return;  // every channel busy at the limit
    // The per-channel volume is set before starting, so the first samples are right too.
    Mix_Volume(channel, ToMixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudio::PlayMusic(std::string_view name, bool loop) {
    StopMusic();
    std::filesystem::path file = FindClipFile(config_.assetRoot, name);
    const std::string refused = file.empty() ? "" : WhyNotToRead(file);
    music_ = file.empty() || !refused.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    if (!music_) {
        Log("Music not found: " + std::string(name) + (refused.empty() ? "" : ": " + refused));
        return;
    }
    Mix_VolumeMusic(ToMixVolume(listenerVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::StopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool MixerAudio::IsMusicPlaying() const {
    return music_ && Mix_PlayingMusic();
}

void MixerAudio::SetListenerVolume(float volume) {
    listenerVolume_ = Clamp01(volume);
    // The master volume covers every channel; music has its own knob.
    Mix_MasterVolume(ToMixVolume(listenerVolume_));
    Mix_VolumeMusic(ToMixVolume(listenerVolume_));
}

int MixerAudio::PlayingChannels() const {
    return Mix_Playing(-1);
}

}  // namespace brasvel
