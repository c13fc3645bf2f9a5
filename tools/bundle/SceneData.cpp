/*
 * Writes scene records into a game-data object table, and checks them before they are written.
 * writeSceneTable first declares one table entry per record with that record's type id. It then
 * writes each record through writeSceneRecord, which picks the writer for the variant's kind. A
 * reference becomes either a table reference or an inline widget carrying its own type id. Each
 * narrowed value passes through checked, which throws std::invalid_argument when it does not fit
 * its field. validateScene describes each record, and SceneValidator walks those entries once,
 * keeping the first fault and counting how often timelines use each entry.
 */
#include "tools/bundle/SceneData.h"

#include <map>
#include <stdexcept>
#include <type_traits>

namespace ovix_bundle {
namespace {

// Inclusive range of name-table indices a scrolling background may show, checked by checkWidget
// before the name itself.
constexpr int kFirstBackgroundPicture = 57;
constexpr int kLastBackgroundPicture = 61;
// Cap on a radial shape's elements, checked by the validator only; the writer accepts any count
// that fits 16 bits.
constexpr int kMaxRadialElements = 16384;

// Every scene fault thrown here starts with "scene: ".
[[noreturn]] void invalidScene(const std::string& what) { throw std::invalid_argument("scene: " + what); }

// Both bounds are inclusive, and the value comes back narrowed to int: checked(200, -128, 127,
// "track kind") throws "track kind 200 does not fit its field".
int checked(int64_t v, int64_t lo, int64_t hi, const char* what) {
  if (v < lo || v > hi) invalidScene(std::string(what) + " " + std::to_string(v) + " does not fit its field");
  return static_cast<int>(v);
}

// An inline widget writes its type id and then its whole body in place of a reference; otherwise
// only the entry number is written, and it is not checked against the table.
void writeRef(ObjectTableWriter& table, const SceneRef& ref) {
  if (ref.inlineWidget) {
    table.inlineObject(ref.inlineWidget->typeId);
    writeWidget(table.data(), table.bits(), *ref.inlineWidget);
  } else {
    table.ref(ref.entry);
  }
}

// A set raw count overrides the real size, so broken data can be written: three children with
// rawChildCount 5 write 5 and then three references.
void writeCount(DataWriter& data, size_t actual, const std::optional<int>& raw) {
  data.i16(checked(raw ? *raw : static_cast<int64_t>(actual), -0x8000, 0x7FFF, "count"));
}

// Layout: repeats, loop length, child count, children, track count, then per track child byte,
// curve reference, loops, speed and kind.
void writeTimeline(ObjectTableWriter& table, const TimelineRecord& t) {
  DataWriter& data = table.data();
  data.i16(checked(t.repeats, -0x8000, 0x7FFF, "repeat count"));
  data.i32(t.loopLength);
  writeCount(data, t.children.size(), t.rawChildCount);
  for (const SceneRef& child : t.children) writeRef(table, child);
  writeCount(data, t.tracks.size(), t.rawTrackCount);
  for (const TrackRecord& track : t.tracks) {
    // The writer only needs the child index to fit an unsigned byte; whether it names an existing
    // child is left to the validator.
    data.u8(checked(track.child, 0, 255, "track child"));
    table.ref(track.curve);
    data.i8(checked(track.loops, -128, 127, "track loops"));
    data.i32(track.speed);
    data.i8(checked(track.kind, -128, 127, "track kind"));
  }
}

// All three node kinds write the name and the child; only the tagged text node goes on to the
// further fields.
void writeNamedNode(ObjectTableWriter& table, const NamedNodeRecord& n) {
  DataWriter& data = table.data();
  data.string(n.name);
  writeRef(table, n.child);
  if (n.typeId != kTaggedTextNodeTypeId) return;
  data.i16(checked(n.firstValue, -0x8000, 0x7FFF, "first value"));
  data.i16(checked(n.secondValue, -0x8000, 0x7FFF, "second value"));
  // The range -128 to 255 lets a caller give the byte either signed or unsigned.
  data.i8(checked(n.byteValue, -128, 255, "byte value"));
  data.string(n.text);
  // Presence flags go to the table's bit stream and the values to its data stream, each flag
  // before its value, so a reader can test the bit before reading.
  table.bits().bit(n.extra.has_value());
  if (n.extra) table.ref(*n.extra);
  table.bits().bit(n.option.has_value());
  if (n.option) data.i8(checked(*n.option, -128, 255, "option"));
}

// Per element the order is x, y, angle, scale, part, mixing 16-bit and 8-bit fields.
void writeRadialShape(DataWriter& data, const RadialShapeRecord& r) {
  data.i16(checked(r.animation, -0x8000, 0x7FFF, "animation"));
  writeCount(data, r.elements.size(), r.rawElementCount);
  for (const RadialElement& e : r.elements) {
    data.i16(checked(e.x, -0x8000, 0x7FFF, "element x"));
    data.i16(checked(e.y, -0x8000, 0x7FFF, "element y"));
    data.i8(checked(e.angle, -128, 127, "element angle"));
    data.i16(checked(e.scale, -0x8000, 0x7FFF, "element scale"));
    data.i8(checked(e.part, -128, 127, "element part"));
  }
}

// Members are written as references of any class; the validator does not require widgets here.
void writeGroup(ObjectTableWriter& table, const NamedGroupRecord& g) {
  table.data().string(g.name);
  writeCount(table.data(), g.members.size(), g.rawMemberCount);
  for (const SceneRef& member : g.members) writeRef(table, member);
}

// Names a type id for fault messages; any id not listed reads "object".
const char* sceneClassName(int typeId) {
  switch (typeId) {
    case kAnimCurveTypeId: return "curve";
    case kNamedGroupTypeId: return "named group";
    case kTaggedTextNodeTypeId: return "tagged text node";
    case kTaggedNodeTypeId: return "tagged node";
    case kNamedNodeTypeId: return "named node";
    case kImageWidgetTypeId: return "image widget";
    case kAnimSpriteTypeId: return "animated sprite";
    case kDrawableWidgetTypeId: return "drawable widget";
    case kResourceWidgetTypeId: return "resource widget";
    case kScrollingBackgroundTypeId: return "scrolling background";
    case kRadialEffectTypeId: return "radial effect";
    case kRadialShapeTypeId: return "radial shape";
    case kTimelineTypeId: return "timeline";
    default: return "object";
  }
}

// Checks of one scene, collecting the first fault.
class SceneValidator {
 public:
  // Indexes the entries by entry number for lookups of curves and descriptions; with a duplicate
  // entry number the later one wins. The map holds pointers into the caller's vector, which must
  // outlive the validator.
  SceneValidator(const std::vector<SceneEntry>& entries, const std::vector<int16_t>& typeIds,
            const SceneLimits& limits)
      : entries_(entries), typeIds_(typeIds), limits_(limits) {
    for (const SceneEntry& e : entries_) byEntry_[e.entry] = &e;
  }

  // Each entry's check runs with where_ set to that entry's description, and the loop stops after
  // the first fault.
  std::string run() {
    for (const SceneEntry& e : entries_) {
      if (!fault_.empty()) break;
      where_ = describe(e.entry);
      std::visit([&](const auto& r) { check(r); }, e.record);
    }
    // Timeline uses are counted across all entries first, so a widget used by two timelines is
    // caught whichever order they come in.
    for (const auto& [entry, uses] : timelineUses_) {
      if (!fault_.empty()) break;
      if (uses > 1) fault_ = describe(entry) + "child of two timelines or twice of one, so rescaled twice";
    }
    return fault_;
  }

 private:
  // Only the first fault is kept; later calls are ignored.
  void fail(const std::string& what) {
    if (fault_.empty()) fault_ = where_ + what;
  }

  // Entries of the scene use their own description; others, outside the scene, fall back to their
  // type id from the whole table.
  std::string describe(int entry) const {
    const auto found = byEntry_.find(entry);
    const std::string what =
        found != byEntry_.end() ? found->second->what : "entry of type " + std::to_string(typeIds_[entry]);
    return "entry " + std::to_string(entry) + " (" + what + "): ";
  }

  // An entry is in the table when it indexes typeIds_, which covers the whole table and not just
  // the scene.
  bool inTable(int entry) const { return entry >= 0 && entry < static_cast<int>(typeIds_.size()); }

  // The checks run in order and stop at the first failure: two keys with times {0, 10} and 2
  // components need exactly 4 values.
  void check(const CurveRecord& c) {
    const size_t keys = c.times.size();
    if (keys < 2) return fail("a curve needs two keys");
    if (c.components < 1 || c.components > 4) return fail("a curve has 1 to 4 components");
    if (c.values.size() != keys * static_cast<size_t>(c.components)) {
      return fail("a curve needs one value per component for each key");
    }
    for (size_t k = 1; k < keys; ++k) {
      if (c.times[k] <= c.times[k - 1]) return fail("curve key times do not ascend");
    }
    // Unknown interpolation types are reported last, after the shape of the data is known to be
    // sound.
    if (c.type < 0 || c.type > 4) {
      fail("curve of unknown type " + std::to_string(c.type) + " writes no values");
    }
  }

  void check(const WidgetRecord& w) { checkWidget(w, ""); }

  // A name index counts only when it is inside the name table and its name is not empty.
  bool namesFile(int index) const {
    return index >= 0 && index < static_cast<int>(limits_.names.size()) &&
           !limits_.names[static_cast<size_t>(index)].empty();
  }

  // The as prefix names the child or member when the widget is inline. A drawable widget's id is
  // not checked.
  void checkWidget(const WidgetRecord& w, const std::string& as) {
    if (w.typeId == kImageWidgetTypeId && (w.id < 0 || w.id >= limits_.atlasImages)) {
      fail(as + "atlas image " + std::to_string(w.id) + " does not exist");
    } else if (w.typeId == kAnimSpriteTypeId && (w.id < 0 || w.id >= limits_.animations)) {
      fail(as + "animation " + std::to_string(w.id) + " does not exist");
    } else if (w.typeId == kResourceWidgetTypeId && !namesFile(w.id)) {
      fail(as + "name " + std::to_string(w.id) + " does not exist");
    } else if (w.typeId == kScrollingBackgroundTypeId) {
      if (w.id < kFirstBackgroundPicture || w.id > kLastBackgroundPicture) {
        fail(as + "picture " + std::to_string(w.id) + " is not a background picture (57 to 61)");
      } else if (!namesFile(w.id)) {
        fail(as + "name " + std::to_string(w.id) + " does not exist");
      }
    } else if (w.typeId == kRadialEffectTypeId) {
      if (!inTable(w.id)) return fail(as + "shape references nothing (entry " + std::to_string(w.id) + ")");
      if (typeIds_[w.id] != kRadialShapeTypeId) {
        fail(as + "shape entry " + std::to_string(w.id) + " is a " + sceneClassName(typeIds_[w.id]) +
             ", not a radial shape");
      }
    }
  }

  // Order: count mismatch, element cap, animation range, then each element's part.
  void check(const RadialShapeRecord& r) {
    std::string count;
    checkCount(r.rawElementCount, r.elements.size(), "element count", count);
    if (!count.empty()) return fail(count);
    if (r.elements.size() > static_cast<size_t>(kMaxRadialElements)) {
      return fail(std::to_string(r.elements.size()) + " elements, more than 16384");
    }
    if (r.animation < 0 || r.animation >= limits_.animations) {
      return fail("animation " + std::to_string(r.animation) + " does not exist");
    }
    // When the part count of this animation is not known, parts are not checked.
    if (static_cast<size_t>(r.animation) >= limits_.partCounts.size()) return;
    const int parts = limits_.partCounts[static_cast<size_t>(r.animation)];
    for (size_t i = 0; i < r.elements.size(); ++i) {
      const int part = r.elements[i].part;
      if (part < 0 || part >= parts) {
        return fail("element " + std::to_string(i) + ": part " + std::to_string(part) +
                    " of animation " + std::to_string(r.animation) + " does not exist (it has " +
                    std::to_string(parts) + ")");
      }
    }
  }

  // A reference that must name an entry of the table, and a widget when `widget` is set.
  void checkRef(const SceneRef& ref, bool widget, const std::string& as) {
    // An inline reference is checked as a widget in place. An entry reference must exist, and must
    // be a widget only when widget is set.
    if (ref.inlineWidget) {
      if (!isWidgetTypeId(ref.inlineWidget->typeId)) return fail(as + "inline object is not a widget");
      return checkWidget(*ref.inlineWidget, as);
    }
    if (!inTable(ref.entry)) return fail(as + "references nothing (entry " + std::to_string(ref.entry) + ")");
    if (widget && !isWidgetTypeId(typeIds_[ref.entry])) {
      fail(as + "entry " + std::to_string(ref.entry) + " is a " + sceneClassName(typeIds_[ref.entry]) +
           ", not a widget");
    }
  }

  // out is written only on a mismatch, so when both timeline counts differ, the track count's
  // message replaces the child count's.
  static void checkCount(const std::optional<int>& raw, size_t actual, const char* what,
                         std::string& out) {
    if (raw && *raw != static_cast<int>(actual)) {
      out = std::string(what) + " " + std::to_string(*raw) + " does not match the " +
            std::to_string(actual) + " written";
    }
  }

  void check(const TimelineRecord& t) {
    std::string count;
    checkCount(t.rawChildCount, t.children.size(), "child count", count);
    checkCount(t.rawTrackCount, t.tracks.size(), "track count", count);
    if (!count.empty()) return fail(count);
    for (size_t i = 0; i < t.children.size(); ++i) {
      const SceneRef& child = t.children[i];
      // Children must be widgets, inline or by entry.
      checkRef(child, true, "child " + std::to_string(i) + ": ");
      // Only entry references are counted; an inline widget is its own object and cannot be
      // shared.
      if (!child.inlineWidget) ++timelineUses_[child.entry];
    }
    for (size_t i = 0; i < t.tracks.size(); ++i) {
      const TrackRecord& track = t.tracks[i];
      const std::string at = "track " + std::to_string(i) + ": ";
      // A track's child index must be below the number of children actually given, whatever the
      // raw count says.
      if (track.child < 0 || track.child >= static_cast<int>(t.children.size())) {
        return fail(at + "drives child " + std::to_string(track.child) + " of " +
                    std::to_string(t.children.size()));
      }
      if (!inTable(track.curve)) return fail(at + "curve references nothing");
      if (typeIds_[track.curve] != kAnimCurveTypeId) {
        return fail(at + "entry " + std::to_string(track.curve) + " is a " +
                    sceneClassName(typeIds_[track.curve]) + ", not a curve");
      }
      // The curve's record is found only among the validated entries; a curve elsewhere in the
      // table passes the type check and skips the component check.
      const auto found = byEntry_.find(track.curve);
      const CurveRecord* curve =
          found != byEntry_.end() ? std::get_if<CurveRecord>(&found->second->record) : nullptr;
      if (!curve) continue;
      // Scale and position tracks read two values per key, so a one-component curve is rejected.
      if ((track.kind == kTrackScale || track.kind == kTrackPosition) && curve->components < 2) {
        return fail(at + "kind " + std::to_string(track.kind) + " needs two values, the curve has one");
      }
    }
  }

  // The child must be a widget, and a tagged text node's extra may name an entry of any class.
  void check(const NamedNodeRecord& n) {
    checkRef(n.child, true, "child: ");
    if (n.typeId == kTaggedTextNodeTypeId && n.extra && !inTable(*n.extra)) {
      fail("extra references nothing (entry " + std::to_string(*n.extra) + ")");
    }
  }

  // Members are checked to exist but may be of any class.
  void check(const NamedGroupRecord& g) {
    std::string count;
    checkCount(g.rawMemberCount, g.members.size(), "member count", count);
    if (!count.empty()) return fail(count);
    for (size_t i = 0; i < g.members.size(); ++i) {
      checkRef(g.members[i], false, "member " + std::to_string(i) + ": ");
    }
  }

  // Reference to the caller's entries; byEntry_ points into it.
  const std::vector<SceneEntry>& entries_;
  std::map<int, const SceneEntry*> byEntry_;
  const std::vector<int16_t>& typeIds_;
  const SceneLimits& limits_;
  // Number of times each entry is a timeline child, summed over all timelines.
  std::map<int, int> timelineUses_;
  std::string where_;
  std::string fault_;
};

}  // namespace

// Widget type ids are the contiguous range 72 to 77.
bool isWidgetTypeId(int typeId) { return typeId >= kImageWidgetTypeId && typeId <= kRadialEffectTypeId; }

// Widgets and named nodes carry their own type id, since one record kind serves several classes;
// the other kinds map to a fixed id.
int16_t typeIdOf(const SceneRecord& record) {
  return std::visit(
      [](const auto& r) -> int16_t {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, CurveRecord>) return kAnimCurveTypeId;
        if constexpr (std::is_same_v<T, TimelineRecord>) return kTimelineTypeId;
        if constexpr (std::is_same_v<T, RadialShapeRecord>) return kRadialShapeTypeId;
        if constexpr (std::is_same_v<T, NamedGroupRecord>) return kNamedGroupTypeId;
        if constexpr (std::is_same_v<T, WidgetRecord> || std::is_same_v<T, NamedNodeRecord>) {
          return r.typeId;
        }
      },
      record);
}

// Times and values are written as arrays, then components and type as unsigned bytes; the writer
// allows 0 to 255, and only the validator narrows them.
void writeCurve(DataWriter& data, const CurveRecord& curve) {
  data.intArray(curve.times);
  data.intArray(curve.values);
  data.u8(checked(curve.components, 0, 255, "components"));
  data.u8(checked(curve.type, 0, 255, "interpolation type"));
}

void writeWidget(DataWriter& data, BitWriter& bits, const WidgetRecord& w) {
  if (!isWidgetTypeId(w.typeId)) {
    invalidScene("widget type " + std::to_string(w.typeId) + " has no writer");
  }
  // Flag bits: 1 scaleX, 2 scaleY, 4 rotation, 8 colour, 16 additive; scaleX and colour alone give
  // mask 9.
  const uint32_t mask = (w.scaleX ? 1u : 0u) | (w.scaleY ? 2u : 0u) | (w.rotation ? 4u : 0u) |
                        (w.colour ? 8u : 0u) | (w.additive ? 16u : 0u);
  bits.bits(mask, 5);
  if (w.scaleX) data.i32(*w.scaleX);
  if (w.scaleY) data.i32(*w.scaleY);
  if (w.rotation) data.i32(*w.rotation);
  // The data order differs from the mask's: scales and rotation, then x and y, then colour and
  // additive.
  data.i32(w.x);
  data.i32(w.y);
  // The colour's 32 bits are written unchanged as a signed integer.
  if (w.colour) data.i32(static_cast<int32_t>(*w.colour));
  if (w.additive) data.i8(checked(*w.additive, -128, 255, "additive"));
  // Only a scrolling background writes a speed, after the optional fields and before the id.
  if (w.typeId == kScrollingBackgroundTypeId) data.i32(w.speed);
  // A radial effect's id is its shape's table reference, which holds 15 bits.
  const int lowest = w.typeId == kRadialEffectTypeId ? 0 : -0x8000;
  data.i16(checked(w.id, lowest, 0x7FFF, "widget id"));
}

// Expects the table to be positioned at this record's beginRecord; each kind's writer is chosen by
// the variant's type.
void writeSceneRecord(ObjectTableWriter& table, const SceneRecord& record) {
  std::visit(
      [&](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, CurveRecord>) writeCurve(table.data(), r);
        if constexpr (std::is_same_v<T, WidgetRecord>) writeWidget(table.data(), table.bits(), r);
        if constexpr (std::is_same_v<T, TimelineRecord>) writeTimeline(table, r);
        if constexpr (std::is_same_v<T, NamedNodeRecord>) writeNamedNode(table, r);
        if constexpr (std::is_same_v<T, NamedGroupRecord>) writeGroup(table, r);
        if constexpr (std::is_same_v<T, RadialShapeRecord>) writeRadialShape(table.data(), r);
      },
      record);
}

// Entries follow one another from first: with first 40, the third record added returns 42.
int SceneTable::add(SceneRecord record) {
  records.push_back(std::move(record));
  return first + static_cast<int>(records.size()) - 1;
}

// Null for an entry outside this scene's range.
const SceneRecord* SceneTable::at(int entry) const {
  const int i = entry - first;
  if (i < 0 || i >= static_cast<int>(records.size())) return nullptr;
  return &records[i];
}

void writeSceneTable(ObjectTableWriter& table, const SceneTable& scene) {
  // The numbers add handed out are first plus index, which match the table only when the scene's
  // entries are the next ones declared.
  if (table.count() != scene.first) {
    invalidScene("scene starts at entry " + std::to_string(scene.first) + " but the table has " +
            std::to_string(table.count()));
  }
  // Every entry first, so that records may reference later ones.
  for (const SceneRecord& r : scene.records) table.add(typeIdOf(r));
  // beginRecord takes the same entry number add returned for this record.
  for (size_t i = 0; i < scene.records.size(); ++i) {
    table.beginRecord(scene.first + static_cast<int>(i));
    writeSceneRecord(table, scene.records[i]);
  }
}

// Runs one validator over the given entries and returns its first fault, or an empty string.
std::string validateSceneEntries(const std::vector<SceneEntry>& entries,
                                 const std::vector<int16_t>& typeIds, const SceneLimits& limits) {
  return SceneValidator(entries, typeIds, limits).run();
}

// Builds the entries from the table, numbering each from first and describing it by its class
// name.
std::string validateScene(const SceneTable& scene, const std::vector<int16_t>& typeIds,
                          const SceneLimits& limits) {
  std::vector<SceneEntry> entries;
  for (size_t i = 0; i < scene.records.size(); ++i) {
    const SceneRecord& r = scene.records[i];
    entries.push_back({scene.first + static_cast<int>(i), r, sceneClassName(typeIdOf(r))});
  }
  return validateSceneEntries(entries, typeIds, limits);
}

}  // namespace ovix_bundle
