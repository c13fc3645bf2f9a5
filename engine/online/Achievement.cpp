/*
 * Reads id, identifier, text and target in that order; bestPercent stays untouched.
 */
#include "engine/online/Achievement.h"

#include "engine/core/DataReader.h"

void ovix_Achievement::read(const ovix_DataReader__ref& reader) {
  id = reader->readByte();
  identifier = reader->readString();
  text = reader->readString();
  target = reader->readInt();
}
