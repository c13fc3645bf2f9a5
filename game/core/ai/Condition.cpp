/*
 * Reads and evaluates the logic and constant condition nodes. A logic node reads its child
 * references once. On each evaluate it visits them in order, stopping early for not, or and and,
 * and for ids 32-36 it compares the first child's number with each later one. The answer is cached
 * in result for the parent to read. One static depth counter shared by all logic nodes and a busy
 * flag on each node bound the recursion, and a scope guard restores both on every return.
 */
#include "game/core/ai/Condition.h"

#include "engine/core/DataReader.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"

// Shared by every logic node: it counts the logic nodes now being evaluated inside one another, so
// it is back to zero once a top-level evaluation returns.
constinit jint game_LogicCondition::depth = 0;

void game_Condition::collect(const ovix_ObjectList__ref&) {}

void game_LogicCondition::read(const ovix_DataReader__ref& reader) {
  // Not reads no count and always takes one child. Codes 32 and above must have at least one
  // child, because compareChildren reads data[0] without checking.
  const jint n = code == kNot ? 1
                              : game_fields::count(reader->readShort(),
                                                   strings::fieldLogicChildCount);
  // A comparison reads its first child unconditionally.
  if (n == 0 && code >= kEqual) game_fields::refuse(n, strings::fieldComparisonChildCount);
  children = game_fields::refArray<game_Condition, game_Condition__array>(
      reader, n, strings::fieldLogicChild);
}

void game_LogicCondition::evaluate() {
  if (busy || depth >= kMaxDepth) {
    result = 0;
    return;
  }
  // The guard's destructor clears busy and lowers depth on each of the returns below, so the same
  // node can be evaluated again later.
  struct Visit {
    game_LogicCondition& node;
    explicit Visit(game_LogicCondition& n) : node(n) {
      node.busy = true;
      ++depth;
    }
    ~Visit() {
      node.busy = false;
      --depth;
    }
  } visit(*this);

  const jint n = children ? children->length : 0;
  game_Condition__ref* child = children ? children->data : nullptr;
  switch (code) {
    case kNot:
      // A not without a child answers 1.
      result = n > 0 && child[0]->evaluatedBool() ? 0 : 1;
      return;
    case kOr:
      result = 0;
      // Example: or over false, true, false stops after the second child with result 1 and leaves
      // the third unevaluated. An or without children answers 0, and an and without children
      // answers 1.
      for (jint i = 0; i < n && !result; ++i) result = child[i]->evaluatedBool() ? 1 : 0;
      return;
    case kAnd:
      result = 1;
      for (jint i = 0; i < n && result; ++i) result = child[i]->evaluatedBool() ? 1 : 0;
      return;
    default:
      // Every other code is treated as a comparison.
      result = n > 0 ? compareChildren() : 0;
      return;
  }
}

// Example: kAtLeast over 5, 3, 5 holds (5 >= 3, 5 >= 5) and gives 1. kAbove over the same children
// fails at the third and gives 0. A single child gives 1. An unknown code leaves holds false, so
// it gives 0 once there is a second child.
jint game_LogicCondition::compareChildren() {
  const jint first = children->data[0]->evaluatedInt();
  for (jint i = 1; i < children->length; ++i) {
    const jint other = children->data[i]->evaluatedInt();
    bool holds = false;
    switch (code) {
      case kEqual:
        holds = other == first;
        break;
      case kAtLeast:
        holds = first >= other;
        break;
      case kAbove:
        holds = first > other;
        break;
      case kAtMost:
        holds = first <= other;
        break;
      case kBelow:
        holds = first < other;
        break;
      default:
        break;
    }
    if (!holds) return 0;
  }
  return 1;
}

void game_ConstCondition::read(const ovix_DataReader__ref& reader) { value = reader->readInt(); }
