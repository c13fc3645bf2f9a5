/*
 * Builds object tables for the AI tests. Each helper queues a 16-bit type id with a closure that
 * writes its record. read() registers every type id first, then replays each closure inside its
 * own record and hands the table to the game's reader. The index each helper returns is the
 * entry's position, which logic children and rules use to refer to other entries.
 */
#include "tests/game/core/ai/AiFixture.h"

#include "tests/game/core/GameDataFixture.h"

namespace ovix_test {

using namespace ovix_bundle;

int AiTable::add(int16_t typeId, Write write) {
  entries_.emplace_back(typeId, std::move(write));
  // Entries are numbered from 0 in the order they are added.
  return static_cast<int>(entries_.size()) - 1;
}

int AiTable::constant(int32_t value) {
  return add(kConstConditionTypeId,
             [=](ObjectTableWriter& t) { writeConstCondition({value}, t.data()); });
}

int AiTable::logic(int code, std::vector<int> children) {
  // The logic code doubles as the entry's type id, cast to 16 bits; unit and aggregate records do
  // the same with their code.
  return add(static_cast<int16_t>(code), [=](ObjectTableWriter& t) {
    writeLogicCondition({.code = code, .children = children}, t);
  });
}

int AiTable::unit(UnitConditionRecord record) {
  return add(static_cast<int16_t>(record.code),
             [=](ObjectTableWriter& t) { writeUnitCondition(record, t.data(), t.bits()); });
}

int AiTable::aggregate(AggregateConditionRecord record) {
  return add(static_cast<int16_t>(record.code),
             [=](ObjectTableWriter& t) { writeAggregateCondition(record, t); });
}

int AiTable::rule(RuleRecord record) {
  return add(kRuleTypeId, [=](ObjectTableWriter& t) { writeRule(record, t); });
}

int AiTable::decision(AiDecisionRecord record) {
  return add(kAiDecisionTypeId, [=](ObjectTableWriter& t) { writeAiDecision(record, t); });
}

ovix_Loadable__array__ref AiTable::read() const {
  ObjectTableWriter table;
  // All type ids go in before any record, so every entry index is known while records are written.
  for (const auto& e : entries_) table.add(e.first);
  for (size_t i = 0; i < entries_.size(); ++i) {
    // beginRecord selects entry i so the closure's writes land in that entry's record.
    table.beginRecord(static_cast<int>(i));
    entries_[i].second(table);
  }
  return readGameTable(table);
}

game_Condition__array__ref conditionArray(std::vector<game_Condition__ref> items) {
  auto a = make<game_Condition__array>(static_cast<jint>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) a->data[i] = items[i];
  return a;
}

}  // namespace ovix_test
