/*
 * Builds an activity from an id alone, which therefore never reports itself open.
 */
#include "data/model/ActivityDummyData.h"

ActivityDummyData* ActivityDummyData::create(int actId) {
  auto* act = new ActivityDummyData();
  act->setActId(actId);
  act->setOpenCD(0);
  act->setCloseCD(0);
  act->setCanPlay(false);
  act->autorelease();
  return act;
}
