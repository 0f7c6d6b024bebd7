// The pictures of the battle tutorials (finger, drag hint, lose-condition
// arrow), drawn as plates by MakeUiAssets like the others.
#pragma once

#define ZR_STORY_PLATES                                                                                  \
  {"UI/tutorial_960/teachinghand.png", 64, 80, {250, 220, 190, 255}, {120, 80, 40, 255}, 24},           \
      {"UI/tutorial_960/teachingmovecard.png", 96, 110, {255, 240, 120, 110}, {242, 186, 41, 255}, 12}, \
      {"UI/tutorial_960/teachingstraightarrow.png", 420, 80, {200, 40, 40, 220}, {255, 220, 120, 255}, 20}
