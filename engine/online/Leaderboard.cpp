/*
 * Reads one leaderboard entry: the id byte, then the identifier and the second text.
 */
#include "engine/online/Leaderboard.h"

#include "engine/core/DataReader.h"

void ovix_Leaderboard::read(const ovix_DataReader__ref& reader) {
  id = reader->readByte();
  identifier = reader->readString();
  text = reader->readString();
}
