/*
 * Lays an avatar's states out in a centred grid over the running battle and maps taps back to
 * states. setAvatar computes the columns, rows and cell size once. centreGrid recomputes the
 * grid's origin from them, both in setAvatar and on resize. paint and cellAt use the same origin
 * and cell size, so each icon's position matches its tap area. The battle keeps updating and
 * painting under the dim.
 */
#include "game/core/battle/AvatarStateScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Display.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RectFP.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleScreen.h"
#include "runtime/Arith.h"

namespace {

jint stateCount(const game_AnimState__array__ref& states) { return states ? states->length : 0; }

// The smallest c with c * c >= n.
jint ceilSqrt(jint n) {
  // The square-root estimate is corrected in both directions in case of floating-point rounding.
  // Example: n 12 gives 3.46, truncated to 3, and since 9 < 12 it is raised to 4.
  jint c = static_cast<jint>(std::sqrt(static_cast<double>(std::max(n, 0))));
  while (c * c > n) --c;
  while (c * c < n) ++c;
  return c;
}

}  // namespace

void game_AvatarStateScreen::setAvatar(const game_AnimStateBehaviour__ref& a) {
  avatar = a;
  states = a && a->stateSet ? a->stateSet->getStates() : nullptr;
  const jint n = stateCount(states);
  // Example: 12 states give ceilSqrt 4, raised to 5 columns, and rows = (12 + 4) / 5 = 3. 30
  // states give 6 columns and 5 rows.
  columns = std::max(ceilSqrt(n), kMinColumns);
  rows = arith::div(n + columns - 1, columns);
  cellSize = 0;
  if (kFrameAnimation < ovix_Animation::getCount()) {
    const ovix_RectFP__ref bounds = ovix_Animation::get(kFrameAnimation)->getFrameBounds(0);
    // The larger side of frame 0, converted from 16.16 to pixels. If the bank has no animation 60
    // the size stays 0, and cellAt then finds no cell.
    cellSize = std::max(bounds->getWidth(), bounds->getHeight()) >> 16;
  }
  centreGrid();
  setActive(true);
}

void game_AvatarStateScreen::centreGrid() {
  // A grid wider or taller than the screen gets a negative origin.
  left = arith::div(ovix_Display::virtualWidth - cellSize * columns, 2);
  top = arith::div(ovix_Display::virtualHeight - cellSize * rows, 2);
}

void game_AvatarStateScreen::update() {
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->update();
}

void game_AvatarStateScreen::paint() {
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->paint();
  ovix_Graphics2D::fillRect(kDim, 0.0f, 0.0f, static_cast<float>(ovix_Display::virtualWidth),
                            static_cast<float>(ovix_Display::virtualHeight));
  const jint n = stateCount(states);
  for (jint i = 0; i < n; ++i) {
    // Each icon is centred in its cell. Example: with 5 columns, cellSize 40 and left 20, state 6
    // is in column 1, row 1, so x = 20 + 20 + 40 = 80.
    states->data[i]->drawIcon(left + cellSize / 2 + (i % columns) * cellSize,
                              top + cellSize / 2 + (i / columns) * cellSize);
  }
}

void game_AvatarStateScreen::resize(jint width, jint height) {
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->resize(width, height);
  centreGrid();
}

void game_AvatarStateScreen::onBack() {
  if (ovix_Display__ref display = ovix_Display::instance) {
    display->setCurrentRaw(game_BattleScreen::instance.ref());
  }
}

jint game_AvatarStateScreen::cellAt(jint x, jint y) const {
  // The cellSize check also keeps the divisions below from dividing by zero.
  if (x < left || y < top || cellSize <= 0) return -1;
  const jint n = stateCount(states);
  const jint column = (x - left) / cellSize;
  const jint row = (y - top) / cellSize;
  const jint index = column + columns * row;
  // The column must be checked separately, or a point right of the grid would wrap into the next
  // row's index.
  if (column < columns && row < rows && index < n) return index;
  return -1;
}

void game_AvatarStateScreen::pointerReleased(jint x, jint y) {
  // Points left of or above the grid return before onBack, so the screen stays.
  if (x < left || y < top) return;
  const jint cell = cellAt(x, y);
  if (cell >= 0 && avatar) avatar->setState(states->data[cell]->key);
  onBack();
}
