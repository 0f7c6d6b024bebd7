// The pictures of the friends, close-friend and chat screens, drawn as
// plates by MakeUiAssets like the others.
#pragma once

// Entries have the same shape as the shop list and also end without a comma. Keep the backslash on
// each line but the last, and use only block comments inside: lines are spliced before comments
// are removed, so a // would swallow the remaining entries. Pictures that pair up share
// measurements: the two friend_tiao rows are both 846 by 100 and differ only in colour, and the 20
// by 20 tick leaves 5 on each side when centred in its 30 by 30 box. detail_line.png is just 2
// high, so its corner is 0, and its two equal colours make it one plain stroke. The private chat
// input is 160 narrower than the world one.
#define ZR_SOCIAL_PLATES                                                                                 \
  {"UI/friend_960/friend_bg.png", 920, 560, {60, 44, 30, 235}, {242, 186, 41, 255}, 18},                \
      {"UI/friend_960/friend_cell_bg.png", 766, 100, {200, 170, 120, 255}, {106, 57, 6, 255}, 14},      \
      {"UI/friend_960/friend_tiao1.png", 846, 100, {200, 170, 120, 255}, {106, 57, 6, 255}, 14},        \
      {"UI/friend_960/friend_tiao2.png", 846, 100, {150, 190, 220, 255}, {40, 80, 130, 255}, 14},       \
      {"UI/friend_960/friend_rope.png", 10, 24, {140, 100, 50, 255}, {90, 60, 20, 255}, 4},             \
      {"UI/friend_960/icon_normal.png", 28, 28, {90, 170, 230, 255}, {30, 70, 120, 255}, 14},           \
      {"UI/friend_960/name_bg.png", 200, 32, {0, 0, 0, 60}, {0, 0, 0, 60}, 10},                         \
      {"UI/friend_960/mark.png", 24, 24, {230, 60, 60, 255}, {255, 230, 200, 255}, 12},                 \
      {"UI/friend_960/gift_btn.png", 50, 50, {230, 120, 160, 255}, {120, 40, 70, 255}, 12},             \
      {"UI/friend_960/plunder_btn.png", 110, 50, {210, 90, 40, 255}, {255, 210, 120, 255}, 12},         \
      {"UI/friend_960/code_bg.png", 310, 44, {30, 30, 30, 200}, {242, 186, 41, 255}, 12},               \
      {"UI/friend_960/search_bg.png", 440, 56, {20, 60, 30, 230}, {123, 213, 43, 255}, 12},             \
      {"UI/friend_960/search_box.png", 30, 30, {40, 40, 40, 230}, {242, 219, 174, 255}, 6},             \
      {"UI/friend_960/search_tick.png", 20, 20, {123, 213, 43, 255}, {40, 90, 20, 255}, 5},             \
      {"UI/friend_960/sns_frame.png", 72, 72, {242, 219, 174, 255}, {106, 57, 6, 255}, 10},             \
      {"UI/carddetail_960/detail_line.png", 154, 2, {242, 219, 174, 255}, {242, 219, 174, 255}, 0},     \
      {"UI/chat_960/chat_bg.png", 920, 580, {40, 44, 60, 235}, {242, 186, 41, 255}, 18},                \
      {"UI/chat_960/chat_cell_bg.png", 720, 96, {70, 74, 96, 230}, {120, 124, 150, 255}, 12},           \
      {"UI/chat_960/chat_input_world.png", 712, 60, {20, 60, 30, 230}, {123, 213, 43, 255}, 12},        \
      {"UI/chat_960/chat_input_private.png", 552, 60, {20, 60, 30, 230}, {123, 213, 43, 255}, 12}
