// The pictures of the manual, ladder and friend battle screens, drawn as
// plates by MakeUiAssets like the others.
#pragma once

// Expands to a bare, comma-separated run of braced entries, so it has to stand inside an
// initializer list, and a list that goes on after it must add its own comma. Each entry starts
// with the picture's path, which has to match the path the screens load. Every line but the last
// needs its closing backslash, and a line comment placed inside would swallow the entries after
// it.
#define ZR_BATTLE_MODE_PLATES                                                                                     \
  {"UI/pvp_960/covercloud.png", 260, 150, {235, 238, 245, 235}, {255, 255, 255, 255}, 60},                         \
      {"UI/pvp_960/score_board_bg.png", 380, 56, {30, 24, 40, 220}, {242, 186, 41, 255}, 20},                      \
      {"UI/pvp_960/friend_dialog_bg.png", 260, 90, {255, 250, 230, 230}, {106, 57, 6, 255}, 18},                   \
      {"UI/battleselectcard_960/select_bg.png", 740, 520, {30, 26, 36, 200}, {242, 186, 41, 255}, 18},             \
      {"UI/battleselectcard_960/container_bg.png", 120, 140, {70, 60, 80, 200}, {150, 130, 90, 255}, 10},          \
      {"UI/battleselectcard_960/time_bar_bg.png", 420, 32, {20, 20, 20, 220}, {242, 186, 41, 255}, 14},            \
      {"UI/battleselectcard_960/time_bar.png", 400, 20, {220, 60, 40, 255}, {255, 160, 120, 255}, 10},             \
      {"UI/battleselectcard_960/time_bar_head.png", 28, 28, {255, 230, 120, 255}, {160, 100, 10, 255}, 14},        \
      {"UI/tutorial_960/teachinghand.png", 64, 80, {255, 225, 190, 255}, {120, 80, 40, 255}, 24}
