#include "desktop/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "desktop/SoundSynth.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SoundSource.h"

namespace fh {

namespace {
constexpr int kChannels = 32;

void Walk(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  for (GameObject* child : o.Children()) Walk(*child, visit);
}
}  // namespace

Audio::Audio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kSynthRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("audio: no audio device (") + SDL_GetError() + "); the game goes on silent");
    return;
  }
  Mix_AllocateChannels(kChannels);
  owner_.assign(kChannels, nullptr);
  open_ = true;
}

Audio::~Audio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
  Mix_CloseAudio();
}

Mix_Chunk* Audio::ClipFor(const std::string& name) {
  auto& slot = clips_[name];
  if (!slot) {
    slot = std::make_unique<Clip>();
    slot->samples = SynthesizeClip(name);
    // The chunk borrows the samples, which live as long as the clip.
    slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->samples.data()),
                                    static_cast<Uint32>(slot->samples.size() * sizeof(std::int16_t)));
  }
  return slot->chunk;
}

void Audio::Track(SoundSource& source, bool audible) {
  Playing& p = sources_[&source];
  if (p.objectId != source.Object().Id()) p = Playing{source.Object().Id(), 0, -1, false};
  p.seen = true;
  const bool newPlay = source.PlayCount() != p.playCount;
  p.playCount = source.PlayCount();
  const bool wanted = audible && source.IsPlaying();

  if (p.channel >= 0 && (!wanted || newPlay)) {
    if (open_ && owner_[static_cast<std::size_t>(p.channel)] == &source) Mix_HaltChannel(p.channel);
    p.channel = -1;
  }
  if (wanted && newPlay) {
    if (open_) {
      if (Mix_Chunk* chunk = ClipFor(source.clip)) {
        p.channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
        if (p.channel >= 0) owner_[static_cast<std::size_t>(p.channel)] = &source;
        if (p.channel >= 0) Mix_Volume(p.channel, static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
      }
    }
    if (p.channel < 0 && !source.loop) source.Finished();  // silent: the clip is over at once
    return;
  }
  // A channel that ended, or that another source has taken since, is this clip's end.
  if (p.channel >= 0 && open_ && (!Mix_Playing(p.channel) || owner_[static_cast<std::size_t>(p.channel)] != &source)) {
    p.channel = -1;
    if (!source.loop) source.Finished();
  }
}

void Audio::SetMasterVolume(float volume) { wantedVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Audio::Update(Engine& engine) {
  const int volume = static_cast<int>(std::lround(wantedVolume_ * MIX_MAX_VOLUME));
  if (open_ && volume != masterVolume_) {
    Mix_MasterVolume(volume);
    masterVolume_ = volume;
  }
  for (auto& [ptr, p] : sources_) p.seen = false;
  for (GameObject* root : engine.Roots())
    Walk(*root, [&](GameObject& o) {
      for (SoundSource* s : o.GetComponents<SoundSource>()) Track(*s, s->Enabled() && o.ActiveInHierarchy());
    });
  // Sources gone with their objects: silence their channels without touching them.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (!it->second.seen) {
      const int ch = it->second.channel;
      if (ch >= 0 && open_ && owner_[static_cast<std::size_t>(ch)] == it->first) {
        Mix_HaltChannel(ch);
        owner_[static_cast<std::size_t>(ch)] = nullptr;
      }
      it = sources_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fh
