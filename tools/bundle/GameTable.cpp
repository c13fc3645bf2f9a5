/*
 * Keeps the game data's object table as a list of entries, writes it through an ObjectTableWriter,
 * and validates it. Each entry is a record variant with a description and a placed flag. A
 * GameTable starts from a layout of fixed entries, each holding a filler that stands for its
 * class; place and allocate then put in records, at most once per entry. write and typeIds use
 * writtenTypeId, which writes a filler as an empty weight table, while the Validator uses
 * classTypeId, which counts a filler as the class it stands for. The Validator checks the fixed
 * layout, then every entry, then whole-table rules, and keeps only the first fault.
 */
#include "tools/bundle/GameTable.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {
namespace {

// Building the table throws with this prefix; validation faults are returned as text instead.
[[noreturn]] void invalid(const std::string& what) {
  throw std::invalid_argument("game table: " + what);
}

// Merges the lambdas handed to std::visit into one callable, so overload resolution picks the
// handler by the record's alternative; an alternative without a handler makes the visit fail to
// compile.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <class... F>
Overload(F...) -> Overload<F...>;

// The kind code the battle's tables expect at an entry of kind definitions, or -1: the
// items 10-14 at 16-20, the symbol actions of codes 4-9 three combos each at 21-38, the
// leader at 39 and the unit codes 1-3 four entries each at 40-51.
constexpr int kFirstKindEntry = 16;
constexpr int kLastKindEntry = 51;
// The versus screen's picture node.
constexpr int kVersusSceneEntry = 60;

// Divides the offset by each block's stride: entry 25 gives 4 + 4 / 3 = 5, entry 45 gives 1 + 5 /
// 4 = 2, entry 16 gives 10. Entries outside 16-51 give -1, which the kind check takes as any code.
int expectedKind(int entry) {
  if (entry >= 16 && entry <= 20) return 10 + (entry - 16);
  if (entry >= 21 && entry <= 38) return 4 + (entry - 21) / 3;
  if (entry == 39) return 0;
  if (entry >= 40 && entry <= 51) return 1 + (entry - 40) / 4;
  return -1;
}

// Names a class for fault messages. The four page element ids share one name, so a reference check
// over their range can name them as one class; ids not listed fall to the condition ranges, tried
// as logic, then unit, then aggregate, and last to the bare number.
std::string className(int16_t typeId) {
  switch (typeId) {
    case 0:
      return "filler";
    case kFontSetTableTypeId:
      return "font-set table";
    case kCurveTypeId:
      return "curve";
    case kKindDefTypeId:
      return "kind definition";
    case kUpgradeTypeId:
      return "upgrade";
    case kSkillDefTypeId:
      return "skill definition";
    case kWeightTableTypeId:
      return "weight table";
    case kPictureNodeTypeId:
      return "picture node";
    case kSoundTypeId:
      return "sound";
    case kTimelineClassTypeId:
      return "timeline";
    case kBattleLayoutTypeId:
      return "board layout";
    case kPageListTypeId:
      return "page list";
    case kPageStyleTypeId:
      return "page style";
    case kPageText2TypeId:
    case kPageText1TypeId:
    case kPageSpacerTypeId:
    case kPageImageTypeId:
      return "page element";
    case kSlideshowTypeId:
      return "slideshow";
    case kBattleScreenTypeId:
      return "battle screen";
    case kAnimStateSetTypeId:
      return "avatar state set";
    case kAiDecisionTypeId:
      return "computer player";
    case kRuleTypeId:
      return "rule";
    case kConstConditionTypeId:
      return "constant condition";
    case kUnitTypeId:
      return "unit template";
    case kProjectileTypeId:
      return "projectile template";
    case kGameCenterConfigTypeId:
      return "Game Center catalogue";
    case kCampaignScreenTypeId:
      return "campaign map";
    case kNamedGroupTypeId:
      return "named group";
    default:
      if (typeId >= kNotTypeId && typeId <= kBelowTypeId) return "logic condition";
      if (isUnitConditionTypeId(typeId)) return "unit condition";
      if (isConditionTypeId(typeId)) return "aggregate condition";
      return "class " + std::to_string(typeId);
  }
}

// Every check reports through fail, which keeps only the first message, prefixed with where_;
// checks whose rules depend on position read entry_, set before each entry's check.
class Validator {
 public:
  Validator(const GameTable& table, const GameTableLimits& limits)
      : table_(table), limits_(limits) {}

  // The fixed-layout check runs first, so a record of the wrong class at a fixed entry is reported
  // as that and not as a fault of its fields; skill and named-effect checks need the whole entry
  // pass; the scene records gathered during that pass are validated last, together.
  std::string run() {
    for (const FixedEntry& f : table_.layout()) {
      for (int e = f.first; e <= f.last && fault_.empty(); ++e) checkFixed(e, f);
    }
    for (int e = 0; e < table_.size() && fault_.empty(); ++e) {
      where_ = "entry " + std::to_string(e) + " (" + table_.at(e).what + "): ";
      entry_ = e;
      // Dispatches to the check overload for the record's type; scene record types go to the
      // template, which only gathers them.
      std::visit([this](const auto& r) { check(r); }, table_.at(e).record);
    }
    if (fault_.empty()) checkSkillSet();
    if (fault_.empty()) checkNamedEffects();
    if (fault_.empty()) {
      // The scene validator's text becomes the fault as it is, without the where_ prefix, since it
      // is assigned directly and not through fail.
      fault_ = validateSceneEntries(
          scene_, table_.typeIds(),
          {.animations = limits_.animations,
           .names = limits_.names,
           .atlasImages = limits_.atlasImages,
           .partCounts = limits_.partCounts});
    }
    return fault_;
  }

 private:
  // Only the first call has effect, so a check may go on calling fail after a fault, and the later
  // stages of run test fault_ to skip themselves.
  void fail(const std::string& what) {
    if (fault_.empty()) fault_ = where_ + what;
  }

  // A filler's class id is the class it stands for, so a filler passes the type test and fails
  // only when its range has no later note. A record of another class fails, with both classes
  // named.
  void checkFixed(int e, const FixedEntry& f) {
    where_ = "entry " + std::to_string(e) + " (" + f.what + "): ";
    const GameEntry& entry = table_.at(e);
    const bool filler = std::holds_alternative<FillerRecord>(entry.record);
    if (classTypeId(entry.record) != f.typeId) {
      return fail("holds a " + className(classTypeId(entry.record)) + ", not a " +
                  className(f.typeId));
    }
    if (filler && !f.later) fail("holds a filler, but its class is built");
  }

  void checkRef(int target, int16_t typeId, const std::string& field) {
    checkRef(target, typeId, typeId, field);
  }

  // A reference to a class of the type ids first-last, which share one class name.
  void checkRef(int target, int16_t first, int16_t last, const std::string& field) {
    if (target < 0 || target >= table_.size()) {
      return fail(field + " references nothing (entry " + std::to_string(target) + ")");
    }
    const int16_t found = classTypeId(table_.at(target).record);
    if (found < first || found > last) {
      fail(field + " references entry " + std::to_string(target) + ", a " + className(found) +
           ", not a " + className(first));
    }
  }

  // False after failing.
  bool checkName(int index, const std::string& field) {
    const auto& names = limits_.names;
    if (index < 0 || index >= static_cast<int>(names.size()) || names[index].empty()) {
      fail(field + " names nothing (name-table entry " + std::to_string(index) + ")");
      return false;
    }
    return true;
  }

  // n must lie in 0 to count - 1; a count of 0 rejects every n.
  void checkNumber(int n, int count, const std::string& field, const std::string& table) {
    if (n < 0 || n >= count) {
      fail(field + " " + std::to_string(n) + " outside the " + table + " of " +
           std::to_string(count));
    }
  }

  void check(const FillerRecord&) {}
  void check(const FontSetTableRecord&) {}

  // The scene's records are checked together, after the game's.
  template <class R>
    requires std::is_constructible_v<SceneRecord, R>
  void check(const R& r) {
    scene_.push_back({entry_, r, table_.at(entry_).what});
  }

  // First the range 0-14, then, inside the kind block, the code the entry's position fixes: kind 4
  // at entry 25 fails, since that entry expects 5.
  void check(const KindDefRecord& k) {
    if (k.kind < 0 || k.kind > 14)
      return fail("kind code " + std::to_string(k.kind) + " outside 0-14");
    const int expected = expectedKind(entry_);
    if (expected >= 0 && k.kind != expected) {
      fail("kind code " + std::to_string(k.kind) + " where the battle expects " +
           std::to_string(expected));
    }
  }

  void check(const SkillDefRecord& s) {
    if (s.index < 0 || s.index > 9)
      return fail("skill index " + std::to_string(s.index) + " outside 0-9");
    // At least eleven rates are needed, one per level 0-10; more are accepted.
    if (s.rates.size() < 11) {
      return fail("rates cover levels 0-" + std::to_string(static_cast<int>(s.rates.size()) - 1) +
                  ", not 0-10");
    }
    if (entry_ >= 7 && entry_ <= 15 && s.index == 0)
      fail("skill 0 has no row on the upgrade screen");
    // emplace keeps the first entry for an index, so the fault names the earlier definition;
    // checkSkillSet later needs each index 0-9 once.
    if (!skills_.emplace(s.index, entry_).second) {
      fail("skill " + std::to_string(s.index) + " is defined twice (also entry " +
           std::to_string(skills_[s.index]) + ")");
    }
  }

  // Each entry must raise a level 0-9 with a weight of 0 or more; a weight of 0 passes.
  void check(const WeightTableRecord& w) {
    for (size_t i = 0; i < w.entries.size(); ++i) {
      const WeightEntry& e = w.entries[i];
      const std::string at = "weight entry " + std::to_string(i) + ": ";
      if (e.value < 0 || e.value > 9)
        return fail(at + "raises level " + std::to_string(e.value) + ", not 0-9");
      if (e.weight < 0) return fail(at + "negative weight " + std::to_string(e.weight));
    }
  }

  void check(const UpgradeRecord& u) {
    // The tag is also a notice id, which chooses the notice panel's look.
    if (u.tag < 0 || u.tag > 5) return fail("notice id " + std::to_string(u.tag) + " outside 0-5");
    // Modifiers are checked in order, and the first bad field of the first bad modifier is
    // reported.
    for (size_t i = 0; i < u.modifiers.size(); ++i) {
      const StatModifierRecord& m = u.modifiers[i];
      const std::string at = "modifier " + std::to_string(i) + ": ";
      if (m.stat < 0 || m.stat > 5)
        return fail(at + "stat " + std::to_string(m.stat) + " outside 0-5");
      if (m.mode < 0 || m.mode > 2)
        return fail(at + "mode " + std::to_string(m.mode) + " outside 0-2");
      if (m.targetKind < 0 || m.targetKind > 14) {
        return fail(at + "kind code " + std::to_string(m.targetKind) + " outside 0-14");
      }
    }
  }

  void check(const SoundRecord& s) { checkName(s.soundId, "sound"); }

  // The scene must be of the timeline class and each of the two layouts a board layout; the versus
  // backdrop is checked only at entry 60 and only once these references passed.
  void check(const PictureNodeRecord& p) {
    checkRef(p.scene, kTimelineClassTypeId, "scene");
    checkName(p.imageId, "picture");
    for (size_t i = 0; i < p.layouts.size(); ++i) {
      checkRef(p.layouts[i], kBattleLayoutTypeId, "layout " + std::to_string(i));
    }
    if (entry_ == kVersusSceneEntry && fault_.empty()) checkVersusBackdrop(p);
  }

  // The versus screen hands its scene's first child to the upgrade screen, which
  // rebuilds it as a scrolling background on every resize.
  void checkVersusBackdrop(const PictureNodeRecord& p) {
    // A filler standing for the timeline class passes the reference check but holds no children,
    // so the backdrop check is skipped for it.
    const auto* timeline = std::get_if<TimelineRecord>(&table_.at(p.scene).record);
    if (!timeline) return;
    if (timeline->children.empty()) return fail("scene has no first child");
    const SceneRef& first = timeline->children.front();
    // The type comes from the child's inline widget when it has one, else from the referenced
    // entry's class; an entry outside the table gives -1, which fails the test below.
    const int16_t type = first.inlineWidget ? first.inlineWidget->typeId
                         : first.entry >= 0 && first.entry < table_.size()
                             ? classTypeId(table_.at(first.entry).record)
                             : int16_t{-1};
    if (type != kScrollingBackgroundTypeId) fail("scene's first child is not a scrolling background");
  }

  void check(const CampaignScreenRecord& c) {
    if (c.background < 57 || c.background > 61) {
      return fail("background picture " + std::to_string(c.background) + " outside 57-61");
    }
    checkRef(c.map, kNamedGroupTypeId, "map");
    if (!fault_.empty()) return;
    const auto& group = std::get<NamedGroupRecord>(table_.at(c.map).record);
    // The board count comes from the last battle screen in the table; with none it stays 0, and
    // every level's board then fails its range test.
    int battleLevels = 0;
    for (int e = 0; e < table_.size(); ++e) {
      if (const auto* b = std::get_if<BattleScreenRecord>(&table_.at(e).record)) {
        battleLevels = static_cast<int>(b->levels.size());
      }
    }
    int levels = 0;
    bool picture = false;
    // Members outside the table or not named nodes are skipped. The first plain named node is the
    // map's picture and must hold a resource widget; later plain named nodes are ignored. Each
    // tagged text node is one level, with a cost of 0 or more and a board below the battle's level
    // count: with three battle levels, board 3 fails.
    for (const SceneRef& member : group.members) {
      if (member.entry < 0 || member.entry >= table_.size()) continue;
      const auto* node = std::get_if<NamedNodeRecord>(&table_.at(member.entry).record);
      if (!node) continue;
      if (node->typeId == kNamedNodeTypeId && !picture) {
        picture = isResourceWidget(node->child);
        if (!picture) return fail("the map's picture node holds no resource widget");
      } else if (node->typeId == kTaggedTextNodeTypeId) {
        const std::string at = "level " + std::to_string(levels) + ": ";
        ++levels;
        if (node->secondValue < 0) return fail(at + "cost " + std::to_string(node->secondValue));
        if (node->byteValue < 0 || node->byteValue >= battleLevels) {
          return fail(at + "board " + std::to_string(node->byteValue) + " outside the battle's " +
                      std::to_string(battleLevels) + " levels");
        }
      }
    }
    if (!picture) return fail("the map has no picture node");
    // Between 1 and 127 tagged text nodes are needed; the fault names the count found.
    if (levels < 1 || levels > 127) {
      fail("the map holds " + std::to_string(levels) + " levels, not 1-127");
    }
  }

  // An inline widget decides by its own type id; otherwise the entry must hold a widget record of
  // the resource-widget type. A filler or an index outside the table is not one.
  bool isResourceWidget(const SceneRef& ref) const {
    if (ref.inlineWidget) return ref.inlineWidget->typeId == kResourceWidgetTypeId;
    if (ref.entry < 0 || ref.entry >= table_.size()) return false;
    const auto* widget = std::get_if<WidgetRecord>(&table_.at(ref.entry).record);
    return widget && widget->typeId == kResourceWidgetTypeId;
  }

  void check(const BattleScreenRecord& b) {
    for (size_t i = 0; i < b.levels.size(); ++i) {
      checkRef(b.levels[i], kPictureNodeTypeId, "level " + std::to_string(i));
    }
    for (size_t i = 0; i < b.upgrades.size(); ++i) {
      checkRef(b.upgrades[i], kUpgradeTypeId, "upgrade " + std::to_string(i));
    }
    for (size_t i = 0; i < b.kinds.size(); ++i) {
      checkRef(b.kinds[i], kKindDefTypeId, "kind " + std::to_string(i));
    }
    // The battle finds each kind entry's copy by its place in this list.
    for (int e = kFirstKindEntry; e <= kLastKindEntry; ++e) {
      // Every kind entry 16-51 must appear, in any order and possibly more than once; the first
      // left out is named.
      if (std::find(b.kinds.begin(), b.kinds.end(), e) == b.kinds.end()) {
        return fail("kinds leave out entry " + std::to_string(e));
      }
    }
  }

  void check(const BattleLayoutRecord& l) {
    if (l.side < 0 || l.side > 1) return fail("side " + std::to_string(l.side) + " outside 0-1");
    if (static_cast<int>(l.positions.size()) > kMaxListPositions) {
      return fail(std::to_string(l.positions.size()) + " list positions, more than " +
                  std::to_string(kMaxListPositions));
    }
    // The leader and second positions are checked with the list positions, so in the fault's
    // numbering the leader is position 0, the second 1, and list position k is k + 2.
    std::vector<const LayoutPositionRecord*> all = {&l.leader, &l.second};
    for (const LayoutPositionRecord& p : l.positions) all.push_back(&p);
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i]->layer < 0 || all[i]->layer > kMaxPositionLayer) {
        return fail("position " + std::to_string(i) + ": layer " + std::to_string(all[i]->layer) +
                    " outside 0-" + std::to_string(kMaxPositionLayer));
      }
    }
  }

  void check(const AnimStateSetRecord& set) {
    // Each state needs at least one animation and each id must lie below the bank's count; the
    // first bad state or id is reported.
    for (size_t i = 0; i < set.states.size(); ++i) {
      const AnimStateRecord& state = set.states[i];
      const std::string at = "state " + std::to_string(i) + ": ";
      if (state.animations.empty()) return fail(at + "no animation");
      for (int id : state.animations) {
        if (id < 0 || id >= limits_.animations) {
          return fail(at + "animation " + std::to_string(id) + " outside the bank");
        }
      }
    }
  }

  // Each rule is checked only as a reference to the rule class; its own checks run at its entry.
  void check(const AiDecisionRecord& d) {
    for (size_t i = 0; i < d.rules.size(); ++i) {
      checkRef(d.rules[i], kRuleTypeId, "rule " + std::to_string(i));
    }
  }

  void check(const RuleRecord& r) {
    // Kind code 0 has no reel symbol the computer could aim at.
    if (r.choice < 1 || r.choice > 9) {
      return fail("choice " + std::to_string(r.choice) + " outside kind codes 1-9");
    }
    // Conditions are checked only as references to a condition class; their contents are checked
    // at their own entries.
    for (size_t i = 0; i < r.conditions.size(); ++i) {
      checkCondition(r.conditions[i], "condition " + std::to_string(i));
    }
  }

  void check(const LogicConditionRecord& c) {
    if (c.code < kNotTypeId || c.code > kBelowTypeId) {
      return fail("logic code " + std::to_string(c.code) + " outside 29-36");
    }
    // Codes from kEqualTypeId up compare, so they need at least one child; the codes below may
    // have none.
    if (c.code >= kEqualTypeId && c.children.empty()) return fail("a comparison without a child");
    for (size_t i = 0; i < c.children.size(); ++i) {
      checkCondition(c.children[i], "child " + std::to_string(i));
    }
    // Runs from each logic condition in turn, with fresh bookkeeping each time, once its own child
    // references have passed.
    if (fault_.empty()) checkNesting(entry_);
  }

  void check(const ConstConditionRecord&) {}

  void check(const GameCenterRecord& c) {
    // The catalogue's validator returns its first fault as text, which gets this entry's prefix.
    if (std::string fault = validateGameCenter(c); !fault.empty()) fail(fault);
  }

  void check(const LinkListRecord& l) {
    if (std::string fault = validateLinkList(l); !fault.empty()) fail(fault);
  }

  void check(const CarouselRecord& c) {
    // validateCarousel judges the record against the name-table size; each picture then needs a
    // non-empty name, stopping at the first that fails.
    if (std::string fault = validateCarousel(c, limits_.names.size()); !fault.empty()) {
      return fail(fault);
    }
    for (size_t i = 0; i < c.items.size(); ++i) {
      if (!checkName(c.items[i].picture, "carousel picture " + std::to_string(i))) return;
    }
  }

  void check(const LinkPageRecord& p) {
    if (std::string fault = validateLinkPage(p, limits_.names.size()); !fault.empty()) {
      return fail(fault);
    }
    checkName(p.picture, "link page picture");
  }

  void check(const UnitConditionRecord& c) {
    if (!isUnitConditionTypeId(c.code)) {
      return fail("unit code " + std::to_string(c.code) + " outside 39-44");
    }
    // The relation is optional; when present it must be 0 or 1.
    if (c.relation && *c.relation != 0 && *c.relation != 1) {
      fail("relation " + std::to_string(*c.relation) + " outside 0-1");
    }
  }

  void check(const AggregateConditionRecord& c) {
    if (c.code < kLevelAggregateTypeId || c.code > kAttackAggregateTypeId) {
      return fail("aggregate code " + std::to_string(c.code) + " outside 46-48");
    }
    if (c.mode && (*c.mode < 0 || *c.mode > 3)) {
      return fail("mode " + std::to_string(*c.mode) + " outside 0-3");
    }
    // The child may have any id from kLeaderConditionTypeId to kFirstOfType2TypeId; a fault names
    // it by the first of them.
    checkRef(c.child, kLeaderConditionTypeId, kFirstOfType2TypeId, "child");
  }

  // Like checkRef, but any id for which isConditionTypeId holds is accepted.
  void checkCondition(int target, const std::string& field) {
    if (target < 0 || target >= table_.size()) {
      return fail(field + " references nothing (entry " + std::to_string(target) + ")");
    }
    const int16_t found = classTypeId(table_.at(target).record);
    if (!isConditionTypeId(found)) {
      fail(field + " references entry " + std::to_string(target) + ", a " + className(found) +
           ", not a condition");
    }
  }

  // The logic nodes below one: no circle back to a node on the path, and at most
  // kMaxConditionDepth of them nested.
  void checkNesting(int root) {
    std::vector<int> path;
    std::set<int> done;
    // Depth-first over logic conditions only: a child holding another record ends the descent.
    // path is the chain from the root to the current node, so meeting a node on it is a circle;
    // done marks nodes whose whole subtree passed, so a shared child is walked once.
    const std::function<void(int)> visit = [&](int e) {
      const auto* logic = std::get_if<LogicConditionRecord>(&table_.at(e).record);
      if (!logic || done.count(e) || !fault_.empty()) return;
      if (std::find(path.begin(), path.end(), e) != path.end()) {
        return fail("logic conditions in a circle through entry " + std::to_string(e));
      }
      // Tested before the node joins the path, so a chain of kMaxConditionDepth nodes passes and
      // one more fails.
      if (static_cast<int>(path.size()) >= kMaxConditionDepth) {
        return fail("logic conditions nested deeper than " + std::to_string(kMaxConditionDepth));
      }
      path.push_back(e);
      for (int child : logic->children) {
        // Children outside the table are skipped here; checkCondition reports them at the entry
        // that holds them.
        if (child >= 0 && child < table_.size()) visit(child);
      }
      path.pop_back();
      done.insert(e);
    };
    visit(root);
  }

  void check(const PageListRecord& l) {
    // A page list needs at least one page; each page's style must be a page style and each element
    // any of the page-element classes.
    if (l.pages.empty()) return fail("a page list without pages");
    for (size_t i = 0; i < l.pages.size(); ++i) {
      const std::string page = "page " + std::to_string(i);
      checkRef(l.pages[i].style, kPageStyleTypeId, page + " style");
      for (size_t j = 0; j < l.pages[i].elements.size(); ++j) {
        checkRef(l.pages[i].elements[j], kPageText2TypeId, kPageImageTypeId,
                 page + " element " + std::to_string(j));
      }
    }
  }

  void check(const PageStyleRecord& s) {
    checkNumber(s.font1, limits_.fonts, "font 1", "font table");
    checkNumber(s.font2, limits_.fonts, "font 2", "font table");
  }

  void check(const PageElementRecord& e) {
    if (e.kind < kPageText2TypeId || e.kind > kPageImageTypeId) {
      return fail("page element of kind " + std::to_string(e.kind) + ", not 22-25");
    }
    // Only image elements carry an atlas index; the other kinds are not checked further.
    if (e.kind == kPageImageTypeId) checkNumber(e.image, limits_.atlasImages, "image", "atlas");
  }

  void check(const SlideshowRecord& s) {
    for (size_t i = 0; i < s.pictures.size(); ++i) {
      const std::string field = "picture " + std::to_string(i);
      // Each picture must name a non-empty entry whose text from the last dot is .png, .jpg, .jpeg
      // or .webp. The test is case sensitive, so "title.PNG" fails, and a name without a dot has
      // an empty extension and fails.
      if (!checkName(s.pictures[i], field)) return;
      const std::string& file = limits_.names[s.pictures[i]];
      const size_t dot = file.rfind('.');
      const std::string extension = dot == std::string::npos ? "" : file.substr(dot);
      if (extension != ".png" && extension != ".jpg" && extension != ".jpeg" &&
          extension != ".webp") {
        return fail(field + " names " + file + ", not an image file");
      }
    }
  }

  // The kind and side a unit template must have at an entry; kind -1 where any goes.
  struct UnitSlot {
    int type = -1;
    int side = -1;
  };
  // Entries 79-82 expect type 0 on side 0, 83-85 types 1-3 on side 0, 86-89 type 0 on side 1,
  // 90-92 types 1-3 on side 1; entry 84 thus expects type 2, side 0. Entry 73 expects type 6 on
  // either side; elsewhere anything goes.
  static UnitSlot expectedUnit(int entry) {
    if (entry >= 79 && entry <= 82) return {0, 0};
    if (entry >= 83 && entry <= 85) return {entry - 82, 0};
    if (entry >= 86 && entry <= 89) return {0, 1};
    if (entry >= 90 && entry <= 92) return {entry - 89, 1};
    if (entry == 73) return {6, -1};
    return {};
  }

  const GameTableLimits::AnimationFacts* facts(int id) const {
    const auto& all = limits_.animationFacts;
    // Facts exist only for ids inside animationFacts; with no facts the checks that read them
    // pass.
    return id >= 0 && id < static_cast<int>(all.size()) ? &all[id] : nullptr;
  }

  // False after failing.
  bool checkAnimation(int id, const std::string& field, bool mayBeNone = false) {
    // With mayBeNone, -1 stands for no animation and passes; any other id must lie below the
    // bank's count.
    if (mayBeNone && id == -1) return true;
    if (id < 0 || id >= limits_.animations) {
      fail(field + " animation " + std::to_string(id) + " outside the bank");
      return false;
    }
    return true;
  }

  // An animation that must end by itself (nothing else removes what plays it).
  void checkEnds(int id, const std::string& field) {
    const auto* f = facts(id);
    // A loop count of 0 or less is taken as playing forever; an id without facts passes.
    if (f && f->loopCount <= 0) fail(field + " animation " + std::to_string(id) + " never ends");
  }

  void checkPart(int animation, int key, const std::string& field) {
    // The first part whose frame equals the key must have no parent; a key matching no part fails,
    // and an animation without facts passes.
    const auto* f = facts(animation);
    if (!f) return;
    for (size_t p = 0; p < f->partFrames.size(); ++p) {
      if (f->partFrames[p] != key) continue;
      if (f->partParents[p] != -1) {
        fail(field + " part " + std::to_string(key) + " is not a root part of animation " +
             std::to_string(animation));
      }
      return;
    }
    fail(field + " part " + std::to_string(key) + " is not in animation " +
         std::to_string(animation));
  }

  void check(const UnitRecord& u) {
    // Stops at the first fault, in this order: side, the slot's type and side, non-empty idle and
    // hurt lists, every animation against the bank, that hurt, death and any burst end, the head
    // and body parts in the base animation, and last the weapon reference.
    if (u.side < 0 || u.side > 1) return fail("side " + std::to_string(u.side) + " outside 0-1");
    const UnitSlot slot = expectedUnit(entry_);
    if (slot.type >= 0 && u.type != slot.type) {
      return fail("unit type " + std::to_string(u.type) + " where the battle expects " +
                  std::to_string(slot.type));
    }
    if (slot.side >= 0 && u.side != slot.side) {
      return fail("side " + std::to_string(u.side) + " where the battle expects " +
                  std::to_string(slot.side));
    }
    if (u.idleAnimations.empty()) return fail("no idle animation");
    if (u.hurtAnimations.empty()) return fail("no hurt animation");
    if (!checkAnimation(u.baseAnimation, "base")) return;
    for (int id : u.idleAnimations) {
      if (!checkAnimation(id, "idle")) return;
    }
    for (int id : u.hurtAnimations) {
      if (!checkAnimation(id, "hurt")) return;
      checkEnds(id, "hurt");
    }
    for (int id : u.attackAnimations) {
      if (!checkAnimation(id, "attack")) return;
    }
    if (!checkAnimation(u.distressAnimation, "distress")) return;
    if (!checkAnimation(u.deathAnimation, "death")) return;
    checkEnds(u.deathAnimation, "death");
    if (!checkAnimation(u.burstEffect, "burst", true)) return;
    if (u.burstEffect != -1) checkEnds(u.burstEffect, "burst");
    checkPart(u.baseAnimation, u.headPart, "head");
    checkPart(u.baseAnimation, u.bodyPart, "body");
    checkRef(u.weapon, kProjectileTypeId, "weapon");
  }

  void check(const ProjectileRecord& p) {
    if (!checkAnimation(p.flightAnimation, "flight")) return;
    // A missing blocked effect falls back to the impact effect and is checked under that id; each
    // effect may be -1.
    const int blocked = p.blockedEffect.value_or(p.impactEffect);
    const std::pair<int, const char*> effects[] = {
        {p.launchEffect, "launch"}, {p.impactEffect, "impact"}, {blocked, "blocked"}};
    for (const auto& [id, field] : effects) {
      if (!checkAnimation(id, field, true)) return;
      // A missile leaves its effects to end by themselves; a beam removes its own.
      if (p.speed > 0 && id != -1) checkEnds(id, field);
    }
  }

  // The effects that remove themselves once played, and the strike, which the battle
  // waits for until its damage lands on frame 100 of its playing.
  void checkNamedEffects() {
    // Skipped when no animation facts are given. Effects 31, 35, 37, 39 and 42 must end; the
    // strike, 32, must loop a finite number of times and play at least 81 frames in all: 40 frames
    // looped twice gives 80 and fails, three times 120 and passes.
    if (limits_.animationFacts.empty()) return;
    where_ = "animation bank: ";
    for (int id : {31, 35, 37, 39, 42}) checkEnds(id, "effect");
    const auto* strike = facts(32);
    if (strike && (strike->loopCount <= 0 || strike->frameCount * strike->loopCount < 81)) {
      fail("the strike's animation 32 does not play 81 frames and end");
    }
  }

  void checkSkillSet() {
    // where_ is cleared, so a missing skill is reported without an entry prefix; each index 0-9
    // must have a definition somewhere.
    where_.clear();
    for (int i = 0; i < 10; ++i) {
      if (!skills_.count(i)) return fail("skill " + std::to_string(i) + " has no definition");
    }
  }

  const GameTable& table_;
  const GameTableLimits& limits_;
  // Filled by the skill checks during the entry pass and read by checkSkillSet afterwards.
  std::map<int, int> skills_;  // skill index -> entry
  std::vector<SceneEntry> scene_;
  std::string where_;
  std::string fault_;
  // The entry being checked, for rules that depend on position.
  int entry_ = 0;
};

// Every alternative of GameRecord needs a handler here and in writtenTypeId, and the two must
// agree, since the type id written tells the reader which record follows. A filler writes an empty
// weight table, a count of 0, matching the weight-table id it is written under.
void writeRecord(ObjectTableWriter& table, const GameRecord& record) {
  DataWriter& data = table.data();
  std::visit(Overload{
                 [&](const FillerRecord&) { writeWeightTable({}, data); },
                 [&](const FontSetTableRecord& r) { writeFontSetTable(data, r.sets); },
                 [&](const CurveRecord& r) { writeCurve(data, r); },
                 [&](const KindDefRecord& r) { writeKindDef(r, data, table.bits()); },
                 [&](const SkillDefRecord& r) { writeSkillDef(r, data); },
                 [&](const WeightTableRecord& r) { writeWeightTable(r, data); },
                 [&](const UpgradeRecord& r) { writeUpgrade(r, data); },
                 [&](const SoundRecord& r) { writeSound(r, data); },
                 [&](const PictureNodeRecord& r) { writePictureNode(r, table); },
                 [&](const WidgetRecord& r) { writeSceneRecord(table, r); },
                 [&](const TimelineRecord& r) { writeSceneRecord(table, r); },
                 [&](const NamedNodeRecord& r) { writeSceneRecord(table, r); },
                 [&](const NamedGroupRecord& r) { writeSceneRecord(table, r); },
                 [&](const RadialShapeRecord& r) { writeSceneRecord(table, r); },
                 [&](const PageListRecord& r) { writePageList(r, table); },
                 [&](const PageStyleRecord& r) { writePageStyle(r, data); },
                 [&](const PageElementRecord& r) { writePageElement(r, data); },
                 [&](const SlideshowRecord& r) { writeSlideshow(r, table); },
                 [&](const BattleScreenRecord& r) { writeBattleScreen(r, table); },
                 [&](const BattleLayoutRecord& r) { writeBattleLayout(r, data); },
                 [&](const AnimStateSetRecord& r) { writeAnimStateSet(r, data); },
                 [&](const AiDecisionRecord& r) { writeAiDecision(r, table); },
                 [&](const RuleRecord& r) { writeRule(r, table); },
                 [&](const LogicConditionRecord& r) { writeLogicCondition(r, table); },
                 [&](const ConstConditionRecord& r) { writeConstCondition(r, data); },
                 [&](const UnitConditionRecord& r) { writeUnitCondition(r, data, table.bits()); },
                 [&](const AggregateConditionRecord& r) { writeAggregateCondition(r, table); },
                 [&](const UnitRecord& r) { writeUnit(r, table); },
                 [&](const ProjectileRecord& r) { writeProjectile(r, data, table.bits()); },
                 [&](const GameCenterRecord& r) { writeGameCenter(r, data); },
                 [&](const LinkListRecord& r) { writeLinkList(r, data, table.bits()); },
                 [&](const CarouselRecord& r) { writeCarousel(r, data); },
                 [&](const LinkPageRecord& r) { writeLinkPage(r, data); },
                 [&](const CampaignScreenRecord& r) { writeCampaignScreen(r, table); },
             },
             record);
}

}  // namespace

// Several records carry their own id: widgets and named nodes, page elements by kind, conditions
// by code; a link list with a prompt goes under the prompt's id.
int16_t writtenTypeId(const GameRecord& record) {
  return std::visit(Overload{
                        [](const FillerRecord&) { return kWeightTableTypeId; },
                        [](const FontSetTableRecord&) { return kFontSetTableTypeId; },
                        [](const CurveRecord&) { return kCurveTypeId; },
                        [](const KindDefRecord&) { return kKindDefTypeId; },
                        [](const SkillDefRecord&) { return kSkillDefTypeId; },
                        [](const WeightTableRecord&) { return kWeightTableTypeId; },
                        [](const UpgradeRecord&) { return kUpgradeTypeId; },
                        [](const SoundRecord&) { return kSoundTypeId; },
                        [](const PictureNodeRecord&) { return kPictureNodeTypeId; },
                        [](const WidgetRecord& r) { return r.typeId; },
                        [](const TimelineRecord&) { return kTimelineTypeId; },
                        [](const NamedNodeRecord& r) { return r.typeId; },
                        [](const NamedGroupRecord&) { return kNamedGroupTypeId; },
                        [](const RadialShapeRecord&) { return kRadialShapeTypeId; },
                        [](const PageListRecord&) { return kPageListTypeId; },
                        [](const PageStyleRecord&) { return kPageStyleTypeId; },
                        [](const PageElementRecord& r) { return r.kind; },
                        [](const SlideshowRecord&) { return kSlideshowTypeId; },
                        [](const BattleScreenRecord&) { return kBattleScreenTypeId; },
                        [](const BattleLayoutRecord&) { return kBattleLayoutTypeId; },
                        [](const AnimStateSetRecord&) { return kAnimStateSetTypeId; },
                        [](const AiDecisionRecord&) { return kAiDecisionTypeId; },
                        [](const RuleRecord&) { return kRuleTypeId; },
                        [](const LogicConditionRecord& r) { return static_cast<int16_t>(r.code); },
                        [](const ConstConditionRecord&) { return kConstConditionTypeId; },
                        [](const UnitConditionRecord& r) { return static_cast<int16_t>(r.code); },
                        [](const AggregateConditionRecord& r) {
                          return static_cast<int16_t>(r.code);
                        },
                        [](const UnitRecord&) { return kUnitTypeId; },
                        [](const ProjectileRecord&) { return kProjectileTypeId; },
                        [](const GameCenterRecord&) { return kGameCenterConfigTypeId; },
                        [](const LinkListRecord& r) {
                          return r.prompt ? kLinkPromptTypeId : kLinkListTypeId;
                        },
                        [](const CarouselRecord&) { return kCarouselTypeId; },
                        [](const LinkPageRecord&) { return kLinkPageTypeId; },
                        [](const CampaignScreenRecord&) { return kCampaignScreenTypeId; },
                    },
                    record);
}

int16_t classTypeId(const GameRecord& record) {
  // Only fillers differ from writtenTypeId: they report the class they stand for, which the
  // validator's type and reference checks use.
  if (const auto* filler = std::get_if<FillerRecord>(&record)) return filler->standsFor;
  return writtenTypeId(record);
}

const std::vector<FixedEntry>& gameDataLayout() {
  // The class each fixed range must hold, with a description for messages. Entries between the
  // ranges, such as 1-6 and 56-59, are left free for allocate.
  static const std::vector<FixedEntry> layout = {
      {0, 0, kComputerPlayerTypeId, "computer player"},
      {7, 15, kSkillDefTypeId, "upgrade screen's skills"},
      {16, 20, kKindDefTypeId, "items"},
      {21, 38, kKindDefTypeId, "symbol actions"},
      {39, 39, kKindDefTypeId, "leader kind"},
      {40, 51, kKindDefTypeId, "unit kinds"},
      {52, 52, kCurveTypeId, "pulse panel's tint"},
      {53, 53, kCurveTypeId, "map's selection pulse"},
      {54, 54, kCurveTypeId, "title scale"},
      {55, 55, kAnimStateSetTypeId, "avatar states"},
      {60, 60, kPictureNodeTypeId, "versus picture node"},
      {65, 68, kProjectileTypeId, "bolt prototypes"},
      {72, 72, kProjectileTypeId, "missile prototype"},
      {73, 73, kUnitTypeId, "second unit prototype"},
      {79, 92, kUnitTypeId, "unit prototypes"},
      {93, 93, kCampaignScreenTypeId, "campaign map"},
      {97, 97, kTimelineClassTypeId, "menu scene"},
      {98, 98, kWeightTableTypeId, "skill spread"},
      {101, 102, kUpgradeTypeId, "notice records"},
      {137, 189, kSoundTypeId, "sounds"},
      {199, 199, kPageListTypeId, "campaign warning"},
      {200, 200, kPageListTypeId, "peer unreadable"},
      {201, 201, kPageListTypeId, "versus error"},
      {202, 202, kPageListTypeId, "connection lost"},
      {203, 203, kPageListTypeId, "beginner's hint"},
      {206, 206, kPageListTypeId, "campaign end"},
      {208, 208, kPageListTypeId, "campaign introduction"},
      {209, 210, kPageListTypeId, "level-up notices"},
      {233, 234, kPageListTypeId, "tutorial hints"},
      {237, 237, kPageListTypeId, "tutorial end"},
      {238, 238, kPageListTypeId, "tutorial hint"},
      {241, 242, kPageListTypeId, "tutorial hints"},
  };
  return layout;
}

GameTable::GameTable(const std::vector<FixedEntry>& layout) : layout_(layout) {
  // The table starts one past the highest fixed entry. Entries outside the ranges are unused; each
  // fixed entry gets a filler standing for its class with the range's later note, and none counts
  // as placed, so place can fill each once.
  int end = 0;
  for (const FixedEntry& f : layout_) end = std::max(end, f.last + 1);
  entries_.resize(static_cast<size_t>(end));
  for (int e = 0; e < end; ++e) entries_[e].what = "unused";
  for (const FixedEntry& f : layout_) {
    for (int e = f.first; e <= f.last; ++e) {
      entries_[e] = {FillerRecord{f.typeId, f.later ? f.later : ""}, f.what, false};
    }
  }
}

const FixedEntry* GameTable::fixedAt(int entry) const {
  for (const FixedEntry& f : layout_) {
    if (entry >= f.first && entry <= f.last) return &f;
  }
  return nullptr;
}

void GameTable::place(int entry, GameRecord record, std::string what) {
  // A negative entry throws; one past the end grows the table with unused fillers up to it; one
  // placed before throws, naming both descriptions. Fixed entries still holding their filler are
  // not placed and may be filled.
  if (entry < 0) invalid("entry " + std::to_string(entry));
  if (entry >= size())
    entries_.resize(static_cast<size_t>(entry) + 1, {FillerRecord{}, "unused", false});
  GameEntry& e = entries_[entry];
  if (e.placed)
    invalid("entry " + std::to_string(entry) + " placed twice (" + e.what + ", " + what + ")");
  e = {std::move(record), std::move(what), true};
}

int GameTable::allocate(GameRecord record, std::string what) {
  // Takes the lowest entry neither placed nor in a fixed range; when all are taken that is size(),
  // and place grows the table by one. With the game layout and nothing placed, the first call
  // returns 1.
  int entry = 0;
  while (entry < size() && (entries_[entry].placed || fixedAt(entry))) ++entry;
  place(entry, std::move(record), std::move(what));
  return entry;
}

std::vector<int16_t> GameTable::typeIds() const {
  std::vector<int16_t> ids;
  for (const GameEntry& e : entries_) ids.push_back(writtenTypeId(e.record));
  return ids;
}

std::vector<uint8_t> GameTable::write() const {
  ObjectTableWriter table;
  // All type ids are added before any record begins; records then follow in entry order, each
  // begun with its own index.
  for (const GameEntry& e : entries_) table.add(writtenTypeId(e.record));
  for (int i = 0; i < size(); ++i) {
    table.beginRecord(i);
    writeRecord(table, entries_[i].record);
  }
  return table.finish();
}

std::string validateGameTable(const GameTable& table, const GameTableLimits& limits) {
  return Validator(table, limits).run();
}

std::vector<std::string> pendingEntries(const GameTable& table) {
  std::vector<std::string> out;
  // Lists each fixed range with a later note where at least one entry still holds a filler, as
  // "entry N: what (note)" for one entry or "entries F-L: what (note)" for a range.
  for (const FixedEntry& f : table.layout()) {
    if (!f.later) continue;
    bool pending = false;
    for (int e = f.first; e <= f.last; ++e) {
      pending |= std::holds_alternative<FillerRecord>(table.at(e).record);
    }
    if (!pending) continue;
    const std::string range = f.first == f.last
                                  ? std::to_string(f.first)
                                  : std::to_string(f.first) + "-" + std::to_string(f.last);
    out.push_back((f.first == f.last ? "entry " : "entries ") + range + ": " + f.what + " (" +
                  f.later + ")");
  }
  return out;
}

}  // namespace ovix_bundle
