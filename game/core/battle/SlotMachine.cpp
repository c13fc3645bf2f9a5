#include "game/core/battle/SlotMachine.h"

void game_SlotMachine::attach(const game_HotspotList__ref&) {}

void game_SlotMachine::layout() {}

void game_SlotMachine::update() {}

void game_SlotMachine::paint() {}

void game_SlotMachine::retract() {}
