// The pictures of the fragment, item and draw-result screens, drawn as
// plates by MakeUiAssets like the others.
#pragma once

#define ZR_FRAGMENT_PLATES                                                                              \
  {"UI/cardset_960/mycard_button_bg.png", 150, 56, {70, 170, 60, 255}, {30, 80, 30, 255}, 12},     \
      {"UI/cardset_960/mycard_button_bg_off.png", 150, 56, {150, 150, 150, 255}, {80, 80, 80, 255}, 12}, \
      {"UI/tutorial_960/teachingitemframe.png", 150, 170, {0, 0, 0, 0}, {255, 220, 60, 255}, 14},        \
      {"UI/item_960/usage_bg.png", 352, 44, {96, 60, 30, 255}, {70, 42, 18, 255}, 10},                  \
      {"UI/item_960/count_bg.png", 76, 30, {50, 32, 16, 255}, {30, 18, 8, 255}, 8}
