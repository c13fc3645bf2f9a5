/*
 * Reads the Game Center catalogue from the game data into two lists and finds entries by their
 * small id with a linear scan. Reading also makes this catalogue the one that the current
 * reference returns.
 */
#include "engine/online/GameCenterConfig.h"

#include <algorithm>

#include "engine/core/DataReader.h"

StaticRef<ovix_GameCenterConfig__ref> ovix_GameCenterConfig::current;

namespace {

// An array of `count` entries (none for a count of 0 or less), each read in turn.
template <class Array, class Entry>
typename Array::ref readList(const ovix_DataReader__ref& reader) {
  // A negative count, say -3, is raised to 0, so the array is empty and no entry is read.
  const jint count = std::max(0, reader->readShort());
  typename Array::ref list = make<Array>(count);
  for (jint i = 0; i < count; ++i) {
    typename Entry::ref entry = make<Entry>();
    entry->read(reader);
    list->data[i] = entry;
  }
  return list;
}

template <class Array>
auto findById(const typename Array::ref& list, jint id) -> typename Array::element {
  if (!list) return nullptr;
  for (jint i = 0; i < list->length; ++i) {
    // The first match wins, so an entry later in the list with a duplicate id is never found.
    if (list->data[i]->id == id) return list->data[i];
  }
  return nullptr;
}

}  // namespace

void ovix_GameCenterConfig::read(const ovix_DataReader__ref& reader) {
  // Made current before the lists are read, so it is already current even if reading then throws
  // and leaves a list unset.
  current = ovix_GameCenterConfig__ref(this);
  achievements = readList<ovix_Achievement__array, ovix_Achievement>(reader);
  leaderboards = readList<ovix_Leaderboard__array, ovix_Leaderboard>(reader);
}

ovix_Achievement__ref ovix_GameCenterConfig::findAchievement(jint id) const {
  return findById<ovix_Achievement__array>(achievements, id);
}

ovix_Leaderboard__ref ovix_GameCenterConfig::findLeaderboard(jint id) const {
  return findById<ovix_Leaderboard__array>(leaderboards, id);
}
