// The game records' writers refuse values their fields cannot carry, and write the
// bytes the game's readers expect (the round trips are in the game-core tests).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/bundle/GameRecords.h"

namespace ovix_bundle {
namespace {

// Each writer call sits in its own lambda so that EXPECT_THROW checks it on its own. The shared
// writers d and b keep whatever a refused call left in them, and nothing here reads them
// afterwards.
TEST(GameRecordsTest, ValuesBeyondTheirFieldsAreRefused) {
  DataWriter d;
  BitWriter b;
  const std::function<void()> cases[] = {
      [&] { writeKindDef({.kind = 128}, d, b); },
      [&] {
        writeKindDef({.kind = 1, .stats = {0, 200}}, d, b);
      },
      [&] { writeKindDef({.kind = 1, .stats = {40000}}, d, b); },
      [&] { writeKindDef({.kind = 1, .name = std::string(70000, 'x')}, d, b); },
      [&] {
        writeSkillDef({.index = 1, .rates = {1, 300}}, d);
      },
      [&] {
        writeWeightTable({.entries = {{1, -129}}}, d);
      },
      [&] { writeWeightTable({.entries = std::vector<WeightEntry>(40000)}, d); },
      [&] { writeUpgrade({.modifiers = {{.mode = 1000}}}, d); },
      [&] { writeSound({.soundId = 32768}, d); },
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Streaming i labels a failure with the index of the case that did not throw.
    EXPECT_THROW(cases[i](), std::invalid_argument) << i;
  }
}

TEST(GameRecordsTest, RecordsHaveTheReadersLayout) {
  DataWriter d;
  BitWriter b;
  writeKindDef({.kind = 12, .name = "ab", .description = "", .stats = {5, -1, std::nullopt}}, d, b);
  // Read the expected bytes as kind 12 in one byte, then each string as a big-endian two-byte
  // length and its bytes: 0,2,'a','b' for the name and 0,0 for the empty description. The stat -1
  // comes out as the single byte 0xFF.
  EXPECT_EQ(d.bytes(), (std::vector<uint8_t>{12, 0, 2, 'a', 'b', 0, 0, 0, 5, 0xFF}));
  // The bit writer collects its output apart from d: eight bits here, of which the first word
  // holds 0b011.
  EXPECT_EQ(b.bitCount(), 8u);
  EXPECT_EQ(b.words()[0], 0b011);

  DataWriter u;
  writeUpgrade({.tag = 1,
                .title = "t",
                .modifiers = {{.targetKind = 2, .stat = 3, .mode = 1, .value = 0x18000}}},
               u);
  // The modifier's value 0x18000 ends the record as four big-endian bytes: 0,1,0x80,0.
  EXPECT_EQ(u.bytes(), (std::vector<uint8_t>{1, 0, 1, 't', 0, 0, 0, 1, 2, 3, 1, 0, 1, 0x80, 0}));

  ObjectTableWriter t;
  t.add(kPictureNodeTypeId);
  t.add(kWeightTableTypeId);
  t.beginRecord(0);
  writePictureNode({.scene = 1, .imageId = 300, .unused = 0, .layouts = {1, 0}}, t);
  // Each field is two big-endian bytes here. Scene 1 gives 0,1; imageId 300 (256 + 44) gives 1,44;
  // unused gives 0,0; the layouts give 0,1 and 0,0.
  EXPECT_EQ(t.data().bytes(), (std::vector<uint8_t>{0, 1, 1, 44, 0, 0, 0, 1, 0, 0}));
  // The table holds only entries 0 and 1, so scene 2 references nothing and the writer throws.
  EXPECT_THROW(writePictureNode({.scene = 2}, t), std::invalid_argument) << "no entry 2";
}

}  // namespace
}  // namespace ovix_bundle
