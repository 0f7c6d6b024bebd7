// The pictures of the card-growth screens (upgrade, strengthen menu,
// evolution), drawn as plates by MakeUiAssets like the others.
#pragma once

// Lists the plates as braced entries for use inside an initializer list, grouped by the folders
// upgrade_960, strengthen_960 and evolution_960. The folder is part of the key: card_bg.png occurs
// under two of them with different numbers. Pictures that look like two states of one widget, such
// as entry_bg and entry_bg_off or add_btn and add_btn_off, differ only in their colour groups;
// keep their other numbers equal so that a swap does not shift the layout. The same holds for bar
// and bar2, whose 292 and 14 stay below the 300 and 22 of bar_bg.
#define ZR_GROWTH_PLATES                                                                                  \
  {"UI/upgrade_960/upgrade_bg.png", 960, 640, {58, 46, 40, 255}, {58, 46, 40, 255}, 0},                  \
      {"UI/upgrade_960/info_bg.png", 470, 520, {242, 219, 174, 255}, {106, 57, 6, 255}, 18},             \
      {"UI/upgrade_960/card_bg.png", 190, 270, {84, 56, 30, 255}, {242, 186, 41, 255}, 16},              \
      {"UI/upgrade_960/slot_bg.png", 92, 92, {84, 56, 30, 255}, {242, 186, 41, 255}, 12},                \
      {"UI/upgrade_960/bar_bg.png", 300, 22, {40, 30, 20, 255}, {106, 57, 6, 255}, 10},                  \
      {"UI/upgrade_960/bar.png", 292, 14, {90, 200, 60, 255}, {60, 150, 40, 255}, 7},                    \
      {"UI/upgrade_960/bar2.png", 292, 14, {230, 230, 120, 255}, {190, 190, 90, 255}, 7},                \
      {"UI/upgrade_960/arrow.png", 26, 20, {123, 213, 43, 255}, {60, 120, 20, 255}, 6},                  \
      {"UI/upgrade_960/upgrade_button1.png", 150, 56, {242, 186, 41, 255}, {106, 57, 6, 255}, 14},       \
      {"UI/upgrade_960/upgrade_button2.png", 150, 56, {255, 230, 140, 255}, {200, 120, 20, 255}, 14},    \
      {"UI/upgrade_960/icon_atk.png", 36, 36, {210, 70, 50, 255}, {120, 30, 20, 255}, 8},                \
      {"UI/upgrade_960/icon_hp.png", 36, 36, {70, 180, 80, 255}, {30, 90, 40, 255}, 18},                 \
      {"UI/upgrade_960/up_bg.png", 130, 48, {0, 0, 0, 150}, {242, 186, 41, 255}, 14},                    \
      {"UI/upgrade_960/vip_bg.png", 150, 34, {40, 20, 10, 210}, {123, 213, 43, 255}, 12},                \
      {"UI/upgrade_960/row_bg.png", 440, 120, {84, 56, 30, 255}, {150, 100, 50, 255}, 12},            \
      {"UI/strengthen_960/entry_bg.png", 270, 420, {120, 80, 40, 255}, {242, 186, 41, 255}, 20},         \
      {"UI/strengthen_960/entry_bg_off.png", 270, 420, {110, 110, 110, 255}, {150, 150, 150, 255}, 20},   \
      {"UI/strengthen_960/flag.png", 110, 110, {200, 70, 50, 255}, {255, 220, 120, 255}, 55},            \
      {"UI/evolution_960/evo_bg.png", 960, 640, {44, 40, 62, 255}, {44, 40, 62, 255}, 0},                \
      {"UI/evolution_960/card_bg.png", 230, 330, {84, 56, 30, 255}, {106, 57, 6, 255}, 16},           \
      {"UI/evolution_960/need_bg.png", 350, 330, {242, 219, 174, 255}, {106, 57, 6, 255}, 16},           \
      {"UI/evolution_960/add_btn.png", 36, 36, {70, 170, 60, 255}, {240, 240, 240, 255}, 18},            \
      {"UI/evolution_960/add_btn_off.png", 36, 36, {130, 130, 130, 255}, {200, 200, 200, 255}, 18},      \
      {"UI/evolution_960/medium_job00.png", 136, 140, {150, 150, 160, 255}, {40, 40, 40, 255}, 10}
