// Shared pieces of the game-core tests: object tables written with the bundle builder
// and read back through the game's type-id factory, and the restoring of the statics a
// load changes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "runtime/Array.h"
#include "tests/support/Bytes.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/RecordingAL.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundle/ObjectTable.h"

namespace ovix_test {

// Installs the game's factory for the object's lifetime.
class ScopedGameFactory {
 public:
  ScopedGameFactory();
  ~ScopedGameFactory();
  ScopedGameFactory(const ScopedGameFactory&) = delete;
  ScopedGameFactory& operator=(const ScopedGameFactory&) = delete;

 private:
  ovix_ObjectFactory::Creator previous_;
};

// The objects of a finished table, read through the game's factory.
ovix_Loadable__array__ref readGameTable(const ovix_bundle::ObjectTableWriter& table);

// A table of one object of the type id whose record `write` fills.
template <class Write>
ovix_Loadable__ref readOne(int16_t typeId, Write write) {
  ovix_bundle::ObjectTableWriter table;
  table.beginRecord(table.add(typeId));
  write(table);
  return readGameTable(table)->data[0];
}

// Tests over the build's demo bundle: the recording GL and AL back ends, audio started,
// the bundle as the resources folder and its master data file loaded. Everything a test
// loads from it (fonts, atlas, animation bank, game data) is dropped afterwards.
class DemoBundleTest : public RecordingRendererTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingAL al;
  ScopedALBackend scopedAL{&al};
};

// The headless host boots this application while the object lives (the host's render
// size chosen afresh: renderer tests before it leave theirs).
class ScopedHostApplication {
 public:
  using Create = ovix_EventSource__ref (*)();
  explicit ScopedHostApplication(Create create);
  ~ScopedHostApplication();
  ScopedHostApplication(const ScopedHostApplication&) = delete;
  ScopedHostApplication& operator=(const ScopedHostApplication&) = delete;

 private:
  Create previous_;
};

// At its end, drops what an application of the headless host loaded from the demo
// bundle (current screen, game data, fonts, sheets and atlas, sprite quads, animation
// bank, theme, scrolling textures) while the host's context is still current, and
// deletes the GL names that dropping queued. The renderer's caches go back to their
// start too: they describe this host's context, and the next host makes a new one.
struct HostContentRelease {
  HostContentRelease() = default;
  ~HostContentRelease();
  HostContentRelease(const HostContentRelease&) = delete;
  HostContentRelease& operator=(const HostContentRelease&) = delete;
};

// The message of an exception as narrow text.
std::string messageOf(const java_lang_Throwable__ref& e);

// Damaged copies of game data (the shared damaged-copy loop), each read through the
// game's factory and, when it loads, handed to `use`. Damaged data may reference its own
// objects in circles (a group listing itself, a node as its own extra), also in a copy
// that then fails to load; after each copy the references that may close a circle are
// cut in every object the factory made for it, so that the copy is dropped whole.
int loadDamagedGameData(const Bytes& data, uint32_t seed,
                        const std::function<void(const ovix_Loadable__array__ref&)>& use);

}  // namespace ovix_test
