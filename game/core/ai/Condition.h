// The computer player's conditions: small expression trees of the game data that look
// at the battle from the deciding side. Every node evaluates on demand and caches its
// result, which its parent then reads as a number or as a truth value; a parent always
// evaluates a child right before reading it. Main thread only.
//
// This file holds the base, the logic nodes (not, or, and and the comparisons, ids
// 29-36) and the constant (37). The unit nodes and the aggregates have files of their
// own.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/ai/Forward.h"

OVIX_REF_ARRAY(game_Condition);

struct game_Condition : ovix_Loadable {
  OVIX_CLASS(game_Condition, ovix_Loadable)

  // The factory passes the node's type id.
  explicit game_Condition(jint typeId) : code(typeId) {}

  // Computes and caches the result.
  virtual void evaluate() {}
  // The cached result, without evaluating.
  virtual jint intValue() const { return 0; }
  virtual bool boolValue() const { return false; }
  // The unit nodes add the units they selected; the others add none.
  virtual void collect(const ovix_ObjectList__ref& list);

  // evaluate, then boolValue or intValue.
  bool evaluatedBool() {
    evaluate();
    return boolValue();
  }
  jint evaluatedInt() {
    evaluate();
    return intValue();
  }

  jint code = 0;
};

struct game_LogicCondition : game_Condition {
  OVIX_CLASS(game_LogicCondition, game_Condition)

  static constexpr jint kNot = 29;
  static constexpr jint kOr = 30;
  static constexpr jint kAnd = 31;
  static constexpr jint kEqual = 32;
  static constexpr jint kAtLeast = 33;
  static constexpr jint kAbove = 34;
  static constexpr jint kAtMost = 35;
  static constexpr jint kBelow = 36;
  // Nodes evaluated inside one another at most; a deeper one answers 0 unvisited, so
  // that damaged data nesting thousands of nodes cannot exhaust the stack.
  static constexpr jint kMaxDepth = 256;

  explicit game_LogicCondition(jint typeId) : game_Condition(typeId) {}

  // An s16 count (none for not, which has one child), then that many
  // condition references. A negative count, a comparison without a child, or a
  // reference to an object that is not a condition is refused with
  // IllegalArgumentException naming the field.
  void read(const ovix_DataReader__ref& reader) override;

  // Children are visited in order and the visit stops once the answer is known. A node
  // reached again while it is being evaluated (damaged data joining a tree into a
  // circle) answers 0 without visiting its children.
  void evaluate() override;
  jint intValue() const override { return result; }
  bool boolValue() const override { return result != 0; }

  game_Condition__array__ref children;
  jint result = 0;

 private:
  jint compareChildren();
  bool busy = false;
  static jint depth;
};

struct game_ConstCondition : game_Condition {
  OVIX_CLASS(game_ConstCondition, game_Condition)

  explicit game_ConstCondition(jint typeId = 37) : game_Condition(typeId) {}

  // The value, s32.
  void read(const ovix_DataReader__ref& reader) override;
  jint intValue() const override { return value; }
  bool boolValue() const override { return value != 0; }

  jint value = 0;
};
