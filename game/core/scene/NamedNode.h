// Names given to objects of the game data: a group naming a list of objects, and named
// nodes naming one child widget. As battle objects, nodes start their widget, draw it
// into draw layer 1 and take a small collision box around it. The tagged node differs
// only by class and type id; the tagged text node carries a few values for its owner.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/battle/Behaviour.h"
#include "game/core/scene/Forward.h"

struct game_NamedGroup : game_Behaviour {
  OVIX_CLASS(game_NamedGroup, game_Behaviour)

  // The name as stored (not translated), an s16 count (a negative one is
  // refused), then the members (references or inline objects of any class).
  void read(const ovix_DataReader__ref& reader) override;

  java_lang_String__ref groupName;
  ovix_Loadable__array__ref members;
};

struct game_NamedNode : game_Behaviour {
  OVIX_CLASS(game_NamedNode, game_Behaviour)

  // The draw layer a node's widget goes into, and its box's reach around the widget.
  static constexpr jint kDrawLayer = 1;
  static constexpr jint kBoxReach = 10;

  // Makes the class prototype, the owner of the pool every node class copies into.
  static void clinit();

  // The translated name, then the child (a reference or an inline widget; any
  // other class is refused), whose tag becomes 1.
  void read(const ovix_DataReader__ref& reader) override;
  // The child goes back to its pool first, then the node to its own.
  void release() override;
  // A plain named node from the pool with this name, a copy of the child and
  // this type id; nothing of a subclass is copied.
  ovix_Loadable__ref clone() override;
  ovix_Loadable__ref newInstance() override;  // no name and no child
  void initFrom(const ovix_Loadable__ref& prototype) override;
  // Starts the child.
  void start() override;
  // A visible child goes into draw layer 1.
  void draw() override;
  // The box reaches 10 pixels around the child's position in whole pixels.
  void onAdded() override;

  const java_lang_String__ref& getName() const noexcept { return nodeName; }
  const game_Widget__ref& getChild() const noexcept { return child; }

  java_lang_String__ref nodeName;
  game_Widget__ref child;

  static StaticRef<game_NamedNode__ref> prototype;
};

struct game_TaggedNode : game_NamedNode {
  OVIX_CLASS(game_TaggedNode, game_NamedNode)
};

struct game_TaggedTextNode : game_NamedNode {
  OVIX_CLASS(game_TaggedTextNode, game_NamedNode)

  // The named node's fields, two s16 values, an s8, the translated text, then
  // when a bit of the bit stream is set a reference (extra), and when the next is set
  // an s8 (option).
  void read(const ovix_DataReader__ref& reader) override;

  // For the owner; not read.
  jint slotValue = 0;
  jint firstValue = 0;
  jint secondValue = 0;
  jint byteValue = 0;
  java_lang_String__ref text;
  ovix_Loadable__ref extra;
  jint option = 0;
  // For the owner; not read.
  jint marker = -1;
};
