// The pictures of the ladder, ranking, replay and share screens, drawn as
// plates by MakeUiAssets like the others: green for a win, red for a loss,
// gold, silver and bronze for the first three places.
#pragma once

// Expands to a comma-separated run of Plate rows (path, width, height, fill, border, corner
// radius) inside the kPlates initialiser, where Plate and Color4B are already declared; this
// header includes nothing itself. The last row has no comma, because the table writes one after
// the macro name. A new row needs a backslash at its end unless it is the last, and a // comment
// inside would swallow the rows joined after it. A radius of half the side gives a disc, as in the
// 48 x 48 rank marks with radius 24; a fill with alpha 0 leaves just the border, as in head_ring.
#define ZR_LADDER_PLATES                                                                             \
  {"UI/pvp_960/pvp_bg.png", 960, 640, {58, 44, 70, 255}, {58, 44, 70, 255}, 0},                     \
      {"UI/pvp_960/enemy_bg.png", 250, 300, {200, 170, 120, 255}, {106, 57, 6, 255}, 18},           \
      {"UI/pvp_960/block_bg.png", 320, 210, {90, 70, 60, 220}, {242, 186, 41, 255}, 14},            \
      {"UI/pvp_960/shop_icon.png", 30, 30, {242, 186, 41, 255}, {106, 57, 6, 255}, 8},              \
      {"UI/pvp_960/up_arrow.png", 30, 36, {123, 213, 43, 255}, {40, 90, 20, 255}, 6},               \
      {"UI/pvp_960/rank1.png", 48, 48, {242, 196, 41, 255}, {150, 100, 10, 255}, 24},               \
      {"UI/pvp_960/rank2.png", 48, 48, {200, 205, 215, 255}, {110, 115, 125, 255}, 24},             \
      {"UI/pvp_960/rank3.png", 48, 48, {205, 130, 70, 255}, {120, 70, 30, 255}, 24},                \
      {"UI/pvp_960/rank_cell_bg.png", 462, 62, {120, 85, 55, 255}, {106, 57, 6, 255}, 12},        \
      {"UI/pvp_960/video_cell_bg.png", 460, 88, {120, 85, 55, 255}, {106, 57, 6, 255}, 12},       \
      {"UI/pvp_960/video_btn.png", 80, 50, {210, 90, 40, 255}, {255, 220, 150, 255}, 12},           \
      {"UI/share_960/share_btn.png", 250, 70, {242, 219, 174, 255}, {106, 57, 6, 255}, 16},         \
      {"UI/share_960/iconbutton_lumo.png", 56, 56, {40, 170, 230, 255}, {10, 80, 130, 255}, 14},    \
      {"UI/share_960/iconbutton_ostra.png", 56, 56, {240, 170, 40, 255}, {130, 80, 10, 255}, 28},   \
      {"UI/share_960/iconbutton_pemba.png", 56, 56, {80, 200, 90, 255}, {20, 100, 30, 255}, 14},    \
      {"UI/share_960/iconbutton_dalmarin.png", 56, 56, {150, 90, 210, 255}, {70, 30, 110, 255}, 28}, \
      {"UI/share_960/default_sns_icon.png", 64, 64, {170, 180, 200, 255}, {80, 90, 110, 255}, 32},  \
      {"UI/share_960/head_ring.png", 64, 64, {0, 0, 0, 0}, {242, 186, 41, 255}, 32},                \
      {"UI/share_960/mask_bg.png", 960, 100, {0, 0, 0, 150}, {0, 0, 0, 150}, 0},                    \
      {"UI/share_960/light.png", 600, 600, {255, 230, 120, 70}, {255, 240, 160, 120}, 300},         \
      {"UI/share_960/map_default.png", 560, 320, {90, 130, 90, 255}, {242, 186, 41, 255}, 16},      \
      {"UI/share_960/boss_default.png", 180, 240, {140, 60, 60, 255}, {80, 20, 20, 255}, 20},       \
      {"UI/share_960/rank_bg.png", 720, 480, {60, 50, 80, 240}, {242, 186, 41, 255}, 20},           \
      {"UI/share_960/view_panel_mine.png", 600, 190, {90, 130, 60, 255}, {200, 240, 120, 255}, 18}, \
      {"UI/share_960/view_panel_friend.png", 600, 190, {130, 90, 50, 255}, {240, 190, 120, 255}, 18}, \
      {"card/big/arc1103.png", 200, 280, {90, 120, 200, 255}, {40, 60, 120, 255}, 24},             \
      {"card/big/pri1103.png", 200, 280, {200, 110, 160, 255}, {120, 50, 90, 255}, 24}
