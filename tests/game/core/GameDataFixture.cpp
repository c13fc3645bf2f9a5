#include "tests/game/core/GameDataFixture.h"

#include "engine/core/DataReader.h"
#include "game/core/GameObjects.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "tests/support/ByteReader.h"

namespace ovix_test {

ScopedGameFactory::ScopedGameFactory()
    : previous_(ovix_ObjectFactory::setCreator(&createGameObject)) {}

ScopedGameFactory::~ScopedGameFactory() { ovix_ObjectFactory::setCreator(previous_); }

ovix_Loadable__array__ref readGameTable(const ovix_bundle::ObjectTableWriter& table) {
  ScopedGameFactory factory;
  return readerOver(table.finish())->readObjects(make<ovix_LoadContext>());
}

std::string messageOf(const java_lang_Throwable__ref& e) {
  return javaStringToPlatformString(e->getMessage());
}

}  // namespace ovix_test
