// A sound effect of the game data, played by its object-table entry. It keeps itself
// from being restarted within a few frames, so that many objects starting one sound at
// once play it once.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"

struct game_Sound : ovix_Loadable {
  OVIX_CLASS(game_Sound, ovix_Loadable)

  // Frames within which a second start is dropped.
  static constexpr jint kGuardFrames = 4;

  // soundId s16, then the clip of that name-table entry.
  void read(const ovix_DataReader__ref& reader) override;

  // Starts the clip unless it was started fewer than kGuardFrames frames ago (by the
  // display's frame counter); a null clip plays nothing.
  void play();
  // Forgets the last start and stops the clip.
  void stop();
  // Used by the clip's next start.
  void setLooping(bool on);

  jint soundId = 0;
  ovix_AudioClip__ref clip;
  jint lastStartFrame = 0;
};
