/*
 * Reads named groups and named nodes, and gives nodes their battle behaviour. A node copy comes
 * from the shared prototype's pool through clone, which calls initFrom. initFrom clones the child,
 * so every copy owns its own widget, and release returns that widget to its pool together with the
 * node. start, draw and onAdded all pass through to that child.
 */
#include "game/core/scene/NamedNode.h"

#include "engine/core/DataReader.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/ReadChecks.h"
#include "game/core/scene/Widget.h"

StaticRef<game_NamedNode__ref> game_NamedNode::prototype;

void game_NamedGroup::read(const ovix_DataReader__ref& reader) {
  ovix_DataReader& r = *reader;
  groupName = r.readString();
  const jint n = game_scene::readCount(r, strings::fieldGroupMemberCount);
  members = make<ovix_Loadable__array>(n);
  for (jint i = 0; i < n; ++i) members->data[i] = r.readRefOrNew();
}

void game_NamedNode::clinit() { prototype = make<game_NamedNode>(); }

void game_NamedNode::read(const ovix_DataReader__ref& reader) {
  nodeName = translate(reader->readString());
  child = game_scene::readWidget(*reader, strings::fieldNodeChild);
  child->tag = 1;
}

void game_NamedNode::release() {
  if (child) child->release();
  game_Behaviour::release();
}

ovix_Loadable__ref game_NamedNode::clone() {
  return ovix_Loadable::obtain(prototype.ref(), ovix_Loadable__ref(this));
}

ovix_Loadable__ref game_NamedNode::newInstance() { return make<game_NamedNode>(); }

void game_NamedNode::initFrom(const ovix_Loadable__ref& p) {
  const game_NamedNode& t = *static_cast<game_NamedNode*>(p.get());
  nodeName = t.nodeName;
  // A prototype without a child gives a childless copy; the other methods check for a null child.
  child = t.child ? ref_cast<game_Widget__ref>(t.child->clone()) : nullptr;
  copyFrom(t);
}

void game_NamedNode::start() {
  game_Behaviour::start();
  if (child) child->start();
}

void game_NamedNode::draw() {
  if (child && child->visible) game_BattleScreen::addToLayer(child, kDrawLayer);
}

void game_NamedNode::onAdded() {
  if (!child) return;
  const jint px = child->x >> 16;
  const jint py = child->y >> 16;
  // Example: a child at x = 100.0 (100 << 16) and y = 40.0 gives the box 90..110 by 30..50. The
  // shift drops the fraction, so 100.9 counts as 100.
  minX = px - kBoxReach;
  minY = py - kBoxReach;
  maxX = px + kBoxReach;
  maxY = py + kBoxReach;
}

void game_TaggedTextNode::read(const ovix_DataReader__ref& reader) {
  game_NamedNode::read(reader);
  ovix_DataReader& r = *reader;
  // The fields follow in exactly this stream order. The two optional ones keep their defaults
  // (null and 0) when their bit is clear.
  firstValue = r.readShort();
  secondValue = r.readShort();
  byteValue = r.readByte();
  text = translate(r.readString());
  if (r.readBit()) extra = r.readRef();
  if (r.readBit()) option = r.readByte();
}
