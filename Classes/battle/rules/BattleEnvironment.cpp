/*
 * The headless environment owns one reference to its battle data, from construction to
 * destruction.
 */
#include "battle/rules/BattleEnvironment.h"

#include "battle/rules/BattleData.h"

HeadlessBattleEnvironment::HeadlessBattleEnvironment() : m_battleData(new BattleData()) {}

HeadlessBattleEnvironment::~HeadlessBattleEnvironment() { m_battleData->release(); }
