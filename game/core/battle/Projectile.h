// One shot of a unit's weapon, carried from the shooter to its target: a missile that
// flies in a straight line at a constant speed, or a beam drawn stretched from shooter
// to target for a fixed number of frames. It delivers its damage, and the experience of
// a leader hit or a kill, on arrival, then leaves the battle. The game data holds the
// templates (every unit template names one); shots are pooled copies. Main thread only.
#pragma once

#include "game/core/Forward.h"
#include "game/core/battle/Behaviour.h"
#include "game/core/scene/AnimSprite.h"

struct game_Projectile : game_Behaviour {
  OVIX_CLASS(game_Projectile, game_Behaviour)

  static constexpr jint kOne = 1 << 16;
  // A missile's speed is given for a screen this wide.
  static constexpr jint kDesignWidth = 1024;
  // A beam image is this long at scale 1.0.
  static constexpr jint kBeamLength = 256;
  static constexpr jint kLayer = 7;
  static constexpr jint kTextFrames = 20;
  // pi and 2 pi in 16.16.
  static constexpr jint kHalfTurn = 0x32440;
  static constexpr jint kFullTurn = 0x64880;
  // Periodic effects a beam starts on its target by the sign of its damage.
  static constexpr jint kBeamNoDamageEffect = 35;
  static constexpr jint kBeamDamagedEffect = 39;
  // The experience a leader hit gives per point of damage.
  static constexpr jint kLeaderHitXp = 10;

  // Makes the prototype whose pool supplies the shots.
  static void clinit();

  // The sprite exists; every other field 0 or null.
  game_Projectile();

  // ---- The object's slots -----------------------------------------------------------
  // Flight animation, launch and impact effects (s16 each), the blocked effect
  // behind a presence bit (the impact effect without it), the speed (16.16, scaled to
  // the logical width) and the beam scale.
  void read(const ovix_DataReader__ref& reader) override;
  ovix_Loadable__ref clone() override;
  // Back in its pool, the shot forgets its units, sound and effects.
  void release() override;
  ovix_Loadable__ref newInstance() override;
  void initFrom(const ovix_Loadable__ref& prototype) override;
  // The sprite plays its animation's own range.
  void start() override;
  void update() override;
  void draw() override;
  void sizeChanged(jint oldWidth, jint oldHeight, jint newWidth, jint newHeight) override;

  // Prepares a copy for firing; the frames until it arrives (delay + flight).
  jint apply(jint shooterType, jint variant, const game_Unit__ref& shooter,
             const game_Unit__ref& target, jint damage, jint delay);
  jint totalTime() const noexcept { return delay + flightFrames; }
  // A missile rather than a beam.
  bool isMoving() const noexcept { return speed > 0; }

  // The shot sound entry for the shooter's kind and variant: a random one of the kind's
  // list; -1 for a kind without shot sounds.
  static jint shotSoundEntry(jint shooterType, jint variant);

  // ---- Fields read from the data ------------------------------------------------------
  jint flightAnimation = 0;
  jint launchEffect = 0;
  jint impactEffect = 0;
  jint blockedEffect = 0;
  // 16.16; above 0 a missile's pixels per frame, else a beam's duration.
  jint speed = 0;
  // 16.16.
  jint beamScale = 0;

  // ---- Runtime fields -----------------------------------------------------------------
  jint shooterType = 0;
  jint variant = 0;
  game_AnimSprite__ref sprite;
  game_Unit__ref shooter;
  game_Unit__ref target;
  jint shotIndex = 0;
  jint delay = 0;
  jint damage = 0;
  // 16.16.
  jint x = 0;
  jint y = 0;
  jint flightFrames = 0;
  game_Sound__ref shotSound;
  // 16.16; a missile's velocity, or a beam's end point.
  jint vx = 0;
  jint vy = 0;
  game_Effect__ref startEffect;
  game_Effect__ref endEffect;

  static StaticRef<game_Projectile__ref> prototype;

 private:
  // Source (the shooter's attach point) and destination (the target's body centre).
  void measure(jint& sx, jint& sy, jint& dx, jint& dy) const;
  // A beam's stretch and angle from (x, y) to its end point.
  void stretchBeam();
  // The shot has started: missile or beam.
  void launch();
  void arrive();
  // Another shot still in the battle holds the same shot sound.
  bool soundStillPlaying() const;
};
