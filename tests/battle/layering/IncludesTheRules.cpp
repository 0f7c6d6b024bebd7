// Compiles with what the battle rules see: their own headers, the tables,
// the game data and the engine's value types.
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/GameLogic.h"
#include "data/config/SkillInfoConfig.h"
#include "data/model/GameData.h"
#include "engine/Dictionary.h"
