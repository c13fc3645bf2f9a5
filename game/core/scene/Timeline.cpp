/*
 * Loads a keyframed scene and replays it frame by frame. read builds the child widgets and the
 * tracks, each bound to one child and one curve. start starts the children, rescales them and
 * shows frame 0; each update advances the frame, folds it into the scene loop and lets every track
 * evaluate its curve into the shared values array and set its child's property. rescaleChildren
 * remembers the size it scaled to, so the next call scales from there.
 */
#include "game/core/scene/Timeline.h"

#include <climits>

#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/FP.h"
#include "game/core/Strings.h"
#include "game/core/scene/ReadChecks.h"
#include "game/core/scene/Widget.h"
#include "runtime/Arith.h"

StaticRef<int__array__ref> game_TimelineTrack::values;

void game_Timeline::read(const ovix_DataReader__ref& reader) {
  ovix_DataReader& r = *reader;
  const jint repeats = r.readShort();
  loopLength = r.readInt();
  // Repeats 3 with loop length 100 stop at frame 299, the last frame of the third loop; 0 or less
  // never stops.
  lastFrame = repeats > 0 ? repeats * loopLength - 1 : INT_MAX;
  const jint n = game_scene::readCount(r, strings::fieldTimelineChildCount);
  children = make<game_Widget__array>(n);
  for (jint i = 0; i < n; ++i) {
    children->data[i] = game_scene::readWidget(r, strings::fieldTimelineChild);
  }
  const jint m = game_scene::readCount(r, strings::fieldTrackCount);
  tracks = make<game_TimelineTrack__array>(m);
  for (jint i = 0; i < m; ++i) {
    auto track = make<game_TimelineTrack>();
    const jint child = r.readUnsignedByte();
    // The index is an unsigned byte, so only the upper bound needs checking before it is used.
    if (child >= n) game_scene::refuseField(strings::fieldTrackChild);
    track->target = children->data[child];
    ovix_Loadable__ref curve = r.readRef();
    if (!isInstanceOf<ovix_AnimCurve>(curve)) game_scene::refuseField(strings::fieldTrackCurve);
    track->curve = ref_cast<ovix_AnimCurve__ref>(curve);
    track->loops = r.readByte();
    // Read as 16.16, kept as 8.8: 0x18000 (1.5) becomes 384.
    track->speed = r.readInt() >> 8;
    track->kind = r.readByte();
    tracks->data[i] = track;
  }
}

void game_Timeline::start() {
  if (children) {
    for (jint i = 0; i < children->length; ++i) children->data[i]->start();
  }
  rescaleChildren();
  // So the update just below advances to frame 0.
  frame = -1;
  update();
  game_Behaviour::start();
}

void game_Timeline::update() {
  frame += 1;
  // Clamped before the modulo, so after the last frame the scene holds the final frame of its loop
  // instead of restarting.
  jint t = frame < lastFrame ? frame : lastFrame;
  t = arith::rem(t, loopLength);
  if (!tracks) return;
  for (jint i = 0; i < tracks->length; ++i) tracks->data[i]->apply(t);
}

game_Widget__ref game_Timeline::getChild(jint i) const {
  if (!children || i < 0 || i >= children->length) return nullptr;
  return children->data[i];
}

void game_Timeline::rescaleChildren() {
  if (children) {
    for (jint i = 0; i < children->length; ++i) {
      // Each child is scaled from the remembered size before the current one replaces it.
      children->data[i]->rescale(layoutWidth, layoutHeight);
    }
  }
  layoutWidth = ovix_Display::virtualWidth;
  layoutHeight = ovix_Display::virtualHeight;
}

void game_Timeline::paintChildren() {
  if (!children) return;
  for (jint i = 0; i < children->length; ++i) children->data[i]->paint();
}

void game_TimelineTrack::clinit() { values = newIntArray(4); }

void game_TimelineTrack::apply(jint time) {
  const jint d = curve->getDuration();
  // Loops 2 over a 50-unit curve stop at 99; 0 or less never stops.
  const jint limit = loops > 0 ? loops * d - 1 : INT_MAX;
  // Speed 384 at time 10 gives 3840 >> 8 = 15 curve units.
  jint s = (speed * time) >> 8;
  if (s > limit) s = limit;
  s = arith::rem(s, d);
  // The shared array is read at once, before any other track evaluates into it.
  const int__array__ref& v = values;
  curve->evaluateInto(s, v);
  const jint p = v->data[0];
  const jint q = v->data[1];
  switch (kind) {
    case kScale:
      target->setScale2(p, q);
      break;
    case kRotation:
      target->setRotation(ovix_FP::toRadians(p));
      break;
    case kPosition:
      // Design units to screen, multiplied in 64 bits: p 512 on a 2048-wide screen gives 1024.
      target->setPosition(
          static_cast<jint>(int64_t{p} * ovix_Display::virtualWidth / game_Timeline::kLayoutWidth),
          static_cast<jint>(int64_t{q} * ovix_Display::virtualHeight / game_Timeline::kLayoutHeight));
      break;
    case kAlpha:
      target->setAlpha(p);
      break;
    case kVisibility:
      // Any nonzero first value shows the child.
      target->setVisible(p != 0);
      break;
    default:
      break;
  }
}
