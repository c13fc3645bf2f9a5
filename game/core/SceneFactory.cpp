/*
 * Turns a type id read from the game data into a new, empty scene object for the loader to fill.
 * The switch in createSceneObject picks the class. The three named-node ids go through makeNode,
 * which also writes the id into the new node's type-id byte; every other class is made bare. Any
 * id not listed gives null, so the caller can try its own ids.
 */
#include "game/core/SceneFactory.h"

#include "engine/graphics/AnimCurve.h"
#include "game/core/scene/AnimSprite.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/NamedNode.h"
#include "game/core/scene/RadialEffect.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/ResourceWidget.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/Timeline.h"

namespace {

// These values must match the ids in the game data: renumbering one makes stored objects of that
// type load as another class or as null.
enum SceneTypeId : jint {
  kAnimCurve = 12,
  kNamedGroup = 64,
  kTaggedTextNode = 65,
  kTaggedNode = 66,
  kNamedNode = 67,
  kImageWidget = 72,
  kAnimSprite = 73,
  kDrawableWidget = 74,
  kResourceWidget = 75,
  kScrollingBackground = 76,
  kRadialEffect = 77,
  kRadialShape = 78,
  kTimeline = 79,
};

// A node class made under its id, which it keeps.
template <class T>
ovix_Loadable__ref makeNode(jint typeId) {
  typename T::ref node = make<T>();
  // The cast keeps only the low 8 bits; every id passed here (65 to 67) fits in them.
  node->typeId = static_cast<uint8_t>(typeId);
  return node;
}

}  // namespace

ovix_Loadable__ref createSceneObject(jint typeId) {
  switch (typeId) {
    case kAnimCurve:
      return make<ovix_AnimCurve>();
    case kNamedGroup:
      return make<game_NamedGroup>();
    case kTaggedTextNode:
      return makeNode<game_TaggedTextNode>(typeId);
    case kTaggedNode:
      return makeNode<game_TaggedNode>(typeId);
    case kNamedNode:
      return makeNode<game_NamedNode>(typeId);
    case kImageWidget:
      return make<game_ImageWidget>();
    case kAnimSprite:
      return make<game_AnimSprite>();
    case kDrawableWidget:
      return make<game_DrawableWidget>();
    case kResourceWidget:
      return make<game_ResourceWidget>();
    case kScrollingBackground:
      return make<game_ScrollingBackground>();
    case kRadialEffect:
      return make<game_RadialEffect>();
    case kRadialShape:
      return make<game_RadialShape>();
    case kTimeline:
      return make<game_Timeline>();
    default:
      return nullptr;
  }
}
