/*
 * Sets up the battles a person run plays. startForPerson dispatches on the start's kind to the
 * battle screen's local, tutorial, quick or campaign start; for a campaign level it builds both
 * players from that level's node. The campaign's level list is loaded lazily through
 * campaignLevels, which startProblem, campaignPersonLevel and startForPerson all reach, so the
 * game data must be booted before any of them is called. campaignPersonLevel derives the person's
 * level from the level-step caps unless the start fixes it.
 */
#include "tools/battlesim/PersonStarts.h"

#include "engine/core/Loadable.h"
#include "engine/core/MathUtil.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/data/WeightTable.h"
#include "game/core/scene/NamedNode.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/CustomBattleScreen.h"

namespace ovix_battlesim {

namespace {

// Zero when no campaign screen exists. A null level list is filled by loading a fresh progress
// once, so the first call can change the campaign screen's state.
jint campaignLevels() {
  game_CampaignScreen* campaign = game_CampaignScreen::instance.get();
  if (!campaign) return 0;
  // Built as the settings build it for a player without a record: a new campaign.
  if (!campaign->levels) campaign->loadProgress(nullptr, game_CampaignScreen::kItemVersion);
  return campaign->levels ? campaign->levels->length : 0;
}

// Null for an index the campaign does not have.
game_TaggedTextNode* campaignLevel(int index) {
  // Checking through campaignLevels also loads the list before it is indexed below.
  if (index < 0 || index >= campaignLevels()) return nullptr;
  return game_CampaignScreen::instance->levels->data[index].get();
}

// `points` skill points spread by the weight table the battle and the campaign use.
void distributeSkills(jint points, game_Player& record) {
  ovix_Loadable__ref weights = game_Util::objectAt(game_BattleScreen::kSkillWeightsEntry);
  // When the entry is not a weight table, the record's skill levels stay as they were.
  if (isInstanceOf<game_WeightTable>(weights)) {
    static_cast<game_WeightTable*>(weights.get())->distribute(points, record.skillLevels);
  }
}

}  // namespace

std::string startProblem(const PersonStart& start) {
  if (start.kind != StartKind::kCampaign) return {};
  const jint count = campaignLevels();
  // Every kind but the campaign passes, and so does a campaign index below the level count.
  if (start.value < count) return {};
  const std::string prefix = "--campaign " + std::to_string(start.value) + ": no such level ";
  // With no levels loaded the message names the missing campaign rather than an empty range.
  if (count == 0) return prefix + "(the game data has no campaign)";
  return prefix + "(the campaign has levels 0 to " + std::to_string(count - 1) + ")";
}

int campaignPersonLevel(const PersonStart& start) {
  if (start.personLevel >= 0) return start.personLevel;
  const game_TaggedTextNode* level = campaignLevel(start.value);
  const int__array__ref& caps = game_Constants::levelSteps.ref();
  // A bonus level is always open; its opponent is a level above the person.
  if (!level || level->slotValue == game_CampaignScreen::kBonus || !caps) return 0;
  jint personLevel = 0;
  while (personLevel < caps->length && level->firstValue >= caps->data[personLevel]) ++personLevel;
  return personLevel;
}

bool startForPerson(game_BattleScreen& battle, const PersonStart& start, int level) {
  switch (start.kind) {
    case StartKind::kLocal:
      return battle.startLocalBattle(level, 0, false, true);
    case StartKind::kPractice:
      return battle.startTutorialBattle();
    case StartKind::kQuick:
    case StartKind::kCustom: {
      const jint strength = start.kind == StartKind::kQuick ? kQuickStrength : start.value;
      // The board comes from the engine's random source, so it follows that source's state.
      const jint board = ovix_MathUtil::random(game_CustomBattleScreen::kLastBoard);
      return battle.startQuickBattle(board, game_CustomBattleScreen::levelOf(strength), true);
    }
    case StartKind::kCampaign:
      break;
  }
  const game_TaggedTextNode* chosen = campaignLevel(start.value);
  if (!chosen) return false;
  const game_TaggedTextNode& node = *chosen;
  const jint personLevel = campaignPersonLevel(start);
  // The person gets only a level. The opponent copies its name, picture, money, item and level
  // from the node.
  game_Player__ref person = make<game_Player>();
  person->level = personLevel;
  game_Player__ref opponent = make<game_Player>();
  opponent->side = 1;
  opponent->name = node.getName();
  opponent->picture = node.text;
  opponent->money = node.secondValue;
  opponent->selectedItem = node.option;
  opponent->level = node.firstValue;
  jint board = node.byteValue;
  // A bonus level puts the opponent one level above the person. Like a final level, it draws the
  // board with random(2) in place of the node's byte value.
  if (node.slotValue == game_CampaignScreen::kBonus) {
    opponent->level = personLevel + 1;
    board = ovix_MathUtil::random(2);
  } else if (node.slotValue == game_CampaignScreen::kFinal) {
    board = ovix_MathUtil::random(2);
  }
  // The opponent gets as many skill points as its level, so a level-3 opponent has 3 points spread
  // by the weight table.
  distributeSkills(opponent->level, *opponent);
  return battle.startCampaignBattle(board, person, opponent);
}

}  // namespace ovix_battlesim
