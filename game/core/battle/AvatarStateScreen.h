// The full-screen chooser of an avatar's state, shown over the running battle: every
// state's icon in a grid of cells as large as the avatar's frame; a tap picks the state
// under it and any tap goes back to the battle.
#pragma once

#include "engine/core/Displayable.h"
#include "game/core/battle/Forward.h"

struct game_AvatarStateScreen : ovix_Displayable {
  OVIX_CLASS(game_AvatarStateScreen, ovix_Displayable)

  // The animation whose frame 0 sets the cell size; the dim over the battle; the fewest
  // columns.
  static constexpr jint kFrameAnimation = 60;
  static constexpr jint kDim = static_cast<jint>(0xA0000000u);
  static constexpr jint kMinColumns = 5;

  // Lays the grid out for the avatar's states and activates the screen.
  void setAvatar(const game_AnimStateBehaviour__ref& avatar);

  // The battle runs on underneath.
  void update() override;
  // The battle, the dim, then each state's icon in its cell.
  void paint() override;
  // The battle's size change, then the grid centred again.
  void resize(jint width, jint height) override;
  // The battle becomes current again at once.
  void onBack() override;
  // The state of the cell under the point, if any; then back to the battle. A
  // point left of or above the grid changes nothing and stays.
  void pointerReleased(jint x, jint y) override;

  // The cell index under the point; -1 when the point is on no state's cell.
  jint cellAt(jint x, jint y) const;

  game_AnimState__array__ref states;
  game_AnimStateBehaviour__ref avatar;
  jint cellSize = 0;
  jint left = 0;
  jint top = 0;
  jint rows = 0;
  jint columns = 0;

 private:
  void centreGrid();
};
