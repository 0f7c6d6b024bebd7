// Build-time generator of the sample UI pictures and bitmap fonts: plain
// rounded plates in the colours of their use, the item pictures (ItemIcons),
// and .fnt fonts rendered from the sample TrueType fonts. Nothing here comes
// from the game's own art.
//
// The bitmap fonts hold printable ASCII and every other character of the
// sample texts (drawn with the CJK font), so Chinese button captions show.
//
// Usage: zr_make_ui_assets <output folder> <regular font> <bold font> <CJK font> <texts plist>
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/TrueTypeFont.h"
#include "engine/Utf8.h"
#include "BattleModePlates.h"
#include "GrowthPlates.h"
#include "FragmentPlates.h"
#include "HubPlates.h"
#include "ItemIcons.h"
#include "ShopPlates.h"
#include "LadderPlates.h"
#include "SocialPlates.h"
#include "StoryPlates.h"
#include "WordPlates.h"

using namespace engine;

namespace {

// One flat picture: a path relative to the output folder, a size in pixels, straight RGBA colours
// and a corner radius. The name is a borrowed pointer, so a name built at run time must be kept in
// a string that outlives the Plate. Radius 0 means square corners, and half the shorter side gives
// round ends or a full disc.
struct Plate {
  const char* name;
  int w, h;
  Color4B fill, border;
  int radius;
};

// Pictures the screens name in code; their layouts name their own.
const Plate kPlates[] = {
    // The battle result and level-up screens.
    {"UI/settle_960/card_back.png", 110, 150, {70, 50, 120, 255}, {242, 186, 41, 255}, 12},
    {"UI/settle_960/card_shadow.png", 40, 12, {0, 0, 0, 90}, {0, 0, 0, 90}, 6},
    {"UI/settle_960/exp_bar.png", 420, 18, {90, 200, 250, 255}, {30, 90, 160, 255}, 9},
    {"UI/settle_960/exp_bar_bg.png", 420, 18, {8, 10, 16, 255}, {96, 108, 136, 255}, 9},
    {"UI/settle_960/icon_exp.png", 36, 36, {120, 220, 80, 255}, {40, 120, 30, 255}, 18},
    {"UI/settle_960/icon_friend.png", 36, 36, {240, 120, 160, 255}, {140, 40, 80, 255}, 18},
    {"UI/settle_960/icon_lucky.png", 36, 36, {250, 230, 90, 255}, {150, 120, 10, 255}, 18},
    {"UI/settle_960/vip_badge.png", 140, 72, {40, 20, 10, 230}, {242, 186, 41, 255}, 16},
    {"UI/settle_960/lose_button.png", 200, 140, {84, 56, 30, 255}, {242, 186, 41, 255}, 14},
    {"UI/settle_960/shareicon_ostra.png", 32, 32, {60, 170, 230, 255}, {20, 60, 90, 255}, 16},
    {"UI/settle_960/shareicon_pemba.png", 32, 32, {230, 120, 60, 255}, {90, 40, 20, 255}, 16},
    {"UI/pvp_960/challenge_win.png", 460, 90, {150, 60, 30, 240}, {242, 186, 41, 255}, 20},
    {"UI/pvp_960/challenge_lose.png", 460, 90, {60, 60, 70, 240}, {140, 140, 150, 255}, 20},
    {"UI/task_960/claimsuccess_di.png", 420, 64, {20, 20, 20, 200}, {242, 186, 41, 255}, 12},
    {"UI/popup_960/popup_button0.png", 160, 56, {160, 100, 40, 255}, {84, 56, 30, 255}, 10},
    {"UI/popup_960/popup_bg.png", 560, 360, {242, 219, 174, 255}, {106, 57, 6, 255}, 18},
    {"UI/main_960/green_edit.png", 48, 48, {40, 120, 60, 255}, {20, 60, 30, 255}, 8},
    {"UI/cardset_960/mycard_kinda_bg1.png", 120, 48, {242, 186, 41, 255}, {106, 57, 6, 255}, 8},
    {"UI/cardset_960/mycard_kinda_bg2.png", 120, 48, {161, 161, 161, 255}, {84, 56, 30, 255}, 8},
    {"UI/cardset_960/mycard_kindb_bg1.png", 64, 48, {242, 186, 41, 255}, {106, 57, 6, 255}, 8},
    {"UI/cardset_960/mycard_kindb_bg2.png", 64, 48, {161, 161, 161, 255}, {84, 56, 30, 255}, 8},
    {"UI/common/button_normal.png", 160, 56, {51, 181, 223, 255}, {20, 60, 90, 255}, 10},
    {"UI/common/button_pressed.png", 160, 56, {30, 120, 160, 255}, {20, 60, 90, 255}, 10},
    {"UI/common/button_disabled.png", 160, 56, {161, 161, 161, 255}, {90, 90, 90, 255}, 10},
    {"UI/common/red_point.png", 28, 28, {244, 62, 43, 255}, {198, 0, 0, 255}, 14},
    {"UI/common/return_btn.png", 72, 72, {84, 56, 30, 255}, {242, 186, 41, 255}, 36},
    {"UI/common/panel_bg.png", 64, 64, {30, 30, 50, 255}, {60, 60, 90, 255}, 0},
    // The battle field: card tiles by quality, bars, badges, words and bubbles.
    {"UI/battlecard_960/fight_card_bg1.png", 86, 106, {90, 90, 96, 230}, {170, 170, 176, 255}, 8},
    {"UI/battlecard_960/fight_card_bg2.png", 86, 106, {40, 96, 52, 230}, {110, 200, 120, 255}, 8},
    {"UI/battlecard_960/fight_card_bg3.png", 86, 106, {36, 64, 120, 230}, {100, 150, 235, 255}, 8},
    {"UI/battlecard_960/fight_card_bg4.png", 86, 106, {80, 40, 110, 230}, {190, 120, 235, 255}, 8},
    {"UI/battlecard_960/fight_card_bg5.png", 86, 106, {120, 70, 20, 230}, {250, 170, 60, 255}, 8},
    {"UI/battlecard_960/fight_card_bgb1.png", 86, 106, {0, 0, 0, 0}, {220, 220, 220, 255}, 8},
    {"UI/battlecard_960/fight_card_bgb2.png", 86, 106, {0, 0, 0, 0}, {160, 240, 160, 255}, 8},
    {"UI/battlecard_960/fight_card_bgb3.png", 86, 106, {0, 0, 0, 0}, {160, 200, 255, 255}, 8},
    {"UI/battlecard_960/fight_card_bgb4.png", 86, 106, {0, 0, 0, 0}, {230, 170, 255, 255}, 8},
    {"UI/battlecard_960/fight_card_bgb5.png", 86, 106, {0, 0, 0, 0}, {255, 220, 120, 255}, 8},
    {"UI/battlecard_960/fight_line_red.png", 66, 5, {226, 40, 40, 255}, {226, 40, 40, 255}, 0},
    {"UI/battlecard_960/fight_line_green.png", 66, 5, {60, 210, 70, 255}, {60, 210, 70, 255}, 0},
    {"UI/battlecard_960/fight_card_friend.png", 24, 24, {60, 170, 230, 255}, {20, 60, 90, 255}, 12},
    {"UI/battlecard_960/fight_card_caption.png", 24, 24, {242, 186, 41, 255}, {106, 57, 6, 255}, 12},
    {"UI/battlecard_960/fight_cardjob1.png", 28, 28, {60, 60, 66, 255}, {170, 170, 176, 255}, 14},
    {"UI/battlecard_960/fight_cardjob2.png", 28, 28, {30, 80, 40, 255}, {110, 200, 120, 255}, 14},
    {"UI/battlecard_960/fight_cardjob3.png", 28, 28, {30, 50, 100, 255}, {100, 150, 235, 255}, 14},
    {"UI/battlecard_960/fight_cardjob4.png", 28, 28, {70, 30, 90, 255}, {190, 120, 235, 255}, 14},
    {"UI/battlecard_960/fight_cardjob5.png", 28, 28, {100, 60, 20, 255}, {250, 170, 60, 255}, 14},
    {"UI/battlecard_960/fight_card_numbg.png", 26, 26, {198, 0, 0, 255}, {255, 241, 211, 255}, 13},
    {"UI/battle_960/fight_bubble.png", 60, 60, {250, 250, 240, 220}, {120, 110, 90, 255}, 26},
    {"UI/battle_960/fight_bubble1.png", 60, 60, {255, 215, 120, 230}, {150, 90, 20, 255}, 26},
    {"UI/battlebar_960/bossskill_di.png", 120, 20, {30, 20, 20, 220}, {200, 160, 90, 255}, 6},
    {"UI/battlebar_960/bossskill_iconkuang.png", 28, 28, {0, 0, 0, 0}, {242, 186, 41, 255}, 4},
    {"UI/battlebar_960/bossskill_tiao.png", 112, 10, {240, 120, 30, 255}, {240, 120, 30, 255}, 0},
    {"UI/battlebar_960/bossskill_light.png", 6, 14, {255, 250, 200, 255}, {255, 250, 200, 255}, 2},
    {"UI/battlebar_960/energy_bg.png", 330, 36, {20, 24, 36, 220}, {120, 140, 170, 255}, 10},
    {"UI/battlebar_960/energy_cell.png", 58, 18, {255, 255, 255, 255}, {255, 255, 255, 255}, 4},
    {"UI/battlebar_960/num_bg.png", 40, 40, {40, 40, 60, 255}, {202, 230, 50, 255}, 20},
    {"UI/pvp_960/fight_card_greenbg.png", 92, 112, {40, 200, 60, 160}, {40, 200, 60, 255}, 10},
    {"UI/pvp_960/fight_card_redbg.png", 92, 112, {220, 40, 40, 160}, {220, 40, 40, 255}, 10},
    {"UI/battle_960/tutorial_circle.png", 120, 120, {0, 0, 0, 0}, {255, 230, 80, 255}, 60},
    {"UI/battle_960/tutorial_line.png", 140, 6, {255, 230, 80, 255}, {255, 230, 80, 255}, 0},
    {"UI/battle_960/tutorial_rect.png", 400, 510, {0, 0, 0, 0}, {255, 230, 80, 255}, 6},
    // The formation screen.
    {"UI/battle_960/fight_drop.png", 28, 28, {242, 186, 41, 255}, {106, 57, 6, 255}, 6},
    {"UI/battle_960/auto_lock.png", 18, 18, {90, 90, 90, 255}, {30, 30, 30, 255}, 4},
    {"UI/battle_960/forbid_bar.png", 300, 40, {60, 20, 20, 200}, {200, 80, 60, 255}, 10},
    {"UI/battle_960/skill_bg.png", 300, 64, {20, 20, 40, 200}, {120, 140, 200, 255}, 10},
    {"UI/battle_960/skill_mark.png", 20, 20, {242, 186, 41, 255}, {106, 57, 6, 255}, 10},
    {"UI/battle_960/info_bar.png", 180, 40, {20, 24, 36, 200}, {120, 140, 170, 255}, 10},
    {"UI/battle_960/card_bar.png", 100, 560, {16, 18, 28, 210}, {90, 100, 130, 255}, 10},
    {"UI/battle_960/mycard_buttonup_dark.png", 60, 28, {80, 80, 80, 255}, {40, 40, 40, 255}, 8},
    {"UI/battle_960/mycard_buttonup_light.png", 60, 28, {242, 186, 41, 255}, {106, 57, 6, 255}, 8},
    {"UI/battle_960/mycard_buttondown_dark.png", 60, 28, {80, 80, 80, 255}, {40, 40, 40, 255}, 8},
    {"UI/battle_960/mycard_buttondown_light.png", 60, 28, {242, 186, 41, 255}, {106, 57, 6, 255}, 8},
    {"UI/battle_960/filter_all.png", 28, 28, {200, 200, 200, 255}, {60, 60, 60, 255}, 6},
    {"UI/battle_960/filter_star3.png", 28, 28, {120, 200, 255, 255}, {20, 60, 90, 255}, 14},
    {"UI/battle_960/filter_star4.png", 28, 28, {190, 120, 235, 255}, {60, 20, 90, 255}, 14},
    {"UI/battle_960/filter_star5.png", 28, 28, {250, 170, 60, 255}, {90, 50, 10, 255}, 14},
    {"UI/battle_960/filter_job1.png", 28, 28, {200, 70, 60, 255}, {255, 255, 255, 255}, 6},
    {"UI/battle_960/filter_job2.png", 28, 28, {70, 120, 220, 255}, {255, 255, 255, 255}, 6},
    {"UI/battle_960/filter_job3.png", 28, 28, {70, 180, 90, 255}, {255, 255, 255, 255}, 6},
    {"UI/battle_960/filter_job4.png", 28, 28, {200, 160, 40, 255}, {255, 255, 255, 255}, 6},
    {"UI/battle_960/filter_job5.png", 28, 28, {160, 80, 200, 255}, {255, 255, 255, 255}, 6},
    {"UI/battle_960/button_effecton.png", 200, 56, {60, 160, 80, 255}, {20, 60, 30, 255}, 10},
    {"UI/battle_960/button_effectoff.png", 200, 56, {120, 120, 120, 255}, {50, 50, 50, 255}, 10},
    {"UI/battle_960/friend_super.png", 64, 64, {60, 170, 230, 255}, {242, 186, 41, 255}, 32},
    {"UI/battle_960/fight_friend_bar.png", 86, 106, {60, 170, 230, 90}, {60, 170, 230, 255}, 8},
    {"UI/battle_960/skilldistance_bg.png", 80, 100, {255, 60, 40, 110}, {255, 120, 60, 200}, 6},
    // Battle scenes are centred on the field (642, 320 plus the scene offset)
    // and reach past the left (throne) area and the 500-wide enemy area the
    // camera pans to, in every resolution class.
    {"scene/level01.jpg", 1652, 640, {46, 70, 52, 255}, {46, 70, 52, 255}, 0},
    {"scene/level03.jpg", 1652, 640, {64, 58, 44, 255}, {64, 58, 44, 255}, 0},
    {"scene/level11.jpg", 1652, 640, {52, 60, 80, 255}, {52, 60, 80, 255}, 0},
    {"scene/scene_1.jpg", 1652, 640, {48, 72, 50, 255}, {48, 72, 50, 255}, 0},
    {"scene/scene_2.jpg", 1652, 640, {70, 64, 46, 255}, {70, 64, 46, 255}, 0},
    {"scene/scene_3.jpg", 1652, 640, {44, 52, 76, 255}, {44, 52, 76, 255}, 0},
    {"scene/fg_1.jpg", 1652, 640, {40, 60, 44, 255}, {40, 60, 44, 255}, 0},
    {"scene/fg_2.jpg", 1652, 640, {60, 56, 40, 255}, {60, 56, 40, 255}, 0},
    {"scene/fg_3.jpg", 1652, 640, {40, 46, 66, 255}, {40, 46, 66, 255}, 0},
    {"scene/scene_act.jpg", 1652, 640, {70, 50, 40, 255}, {70, 50, 40, 255}, 0},
    {"scene/scene_tower.jpg", 1652, 640, {50, 50, 60, 255}, {50, 50, 60, 255}, 0},
    {"UI/main_960/job_1.png", 28, 28, {200, 70, 60, 255}, {255, 255, 255, 255}, 14},
    {"UI/main_960/job_2.png", 28, 28, {70, 120, 220, 255}, {255, 255, 255, 255}, 14},
    {"UI/main_960/job_3.png", 28, 28, {70, 180, 90, 255}, {255, 255, 255, 255}, 14},
    {"UI/main_960/job_4.png", 28, 28, {200, 160, 40, 255}, {255, 255, 255, 255}, 14},
    {"UI/main_960/job_5.png", 28, 28, {160, 80, 200, 255}, {255, 255, 255, 255}, 14},
    // Dialogs and common widgets.
    {"UI/popup_960/popup_button.png", 160, 56, {70, 170, 60, 255}, {30, 80, 30, 255}, 10},
    {"UI/popup_960/menu_button.png", 140, 60, {120, 80, 40, 255}, {242, 186, 41, 255}, 12},
    {"UI/popup_960/unlocksystem_frame.png", 240, 240, {60, 40, 20, 255}, {242, 186, 41, 255}, 120},
    {"UI/popup_960/unlocksystem_mask.png", 220, 220, {255, 255, 255, 255}, {255, 255, 255, 255}, 110},
    {"UI/friend_960/friend_touxiangdi_mask.png", 80, 80, {255, 255, 255, 255}, {255, 255, 255, 255}, 40},
    {"UI/main_960/head_mask.png", 80, 80, {255, 255, 255, 255}, {255, 255, 255, 255}, 40},
    {"UI/friend_960/friend_touxiangdi01.png", 92, 92, {200, 200, 200, 255}, {120, 120, 120, 255}, 46},
    {"UI/friend_960/friend_touxiangdi02.png", 92, 92, {120, 200, 120, 255}, {40, 120, 40, 255}, 46},
    {"UI/friend_960/friend_touxiangdi03.png", 92, 92, {90, 150, 230, 255}, {30, 70, 150, 255}, 46},
    {"UI/friend_960/friend_touxiangdi04.png", 92, 92, {170, 100, 220, 255}, {90, 40, 140, 255}, 46},
    {"UI/friend_960/friend_touxiangdi05.png", 92, 92, {242, 186, 41, 255}, {160, 100, 10, 255}, 46},
    {"UI/item_960/prop_kindbg01.png", 92, 92, {200, 200, 200, 255}, {120, 120, 120, 255}, 10},
    {"UI/item_960/prop_kindbg02.png", 92, 92, {120, 200, 120, 255}, {40, 120, 40, 255}, 10},
    {"UI/item_960/prop_kindbg03.png", 92, 92, {90, 150, 230, 255}, {30, 70, 150, 255}, 10},
    {"UI/item_960/prop_kindbg04.png", 92, 92, {170, 100, 220, 255}, {90, 40, 140, 255}, 10},
    {"UI/item_960/prop_kindbg05.png", 92, 92, {242, 186, 41, 255}, {160, 100, 10, 255}, 10},
    {"UI/fragment_960/piece_smallicon.png", 26, 26, {244, 120, 40, 255}, {120, 50, 10, 255}, 6},
    {"UI/main_960/icon_coin.png", 40, 40, {250, 200, 50, 255}, {170, 120, 10, 255}, 20},
    {"UI/main_960/icon_gem.png", 40, 40, {80, 200, 250, 255}, {20, 90, 160, 255}, 12},
    {"UI/main_960/icon_tili.png", 40, 40, {120, 220, 80, 255}, {40, 120, 30, 255}, 20},
    // The other currencies a reward can name.
    {"UI/main_960/icon_pvpcoin.png", 40, 40, {230, 90, 70, 255}, {120, 30, 20, 255}, 20},
    {"UI/main_960/icon_towercoin.png", 40, 40, {170, 120, 230, 255}, {80, 40, 130, 255}, 20},
    {"UI/main_960/icon_vipexp.png", 40, 40, {250, 170, 40, 255}, {140, 70, 10, 255}, 8},
    {"UI/map_960/map_icon_luck.png", 40, 40, {230, 90, 200, 255}, {120, 30, 100, 255}, 20},
    {"UI/fragment_960/icon_piece.png", 40, 40, {220, 220, 220, 255}, {110, 110, 110, 255}, 8},
    {"UI/main_960/btn_add.png", 36, 36, {70, 170, 60, 255}, {240, 240, 240, 255}, 18},
    {"UI/main_960/strength_bar.png", 140, 16, {120, 220, 80, 255}, {40, 120, 30, 255}, 8},
    {"UI/main_960/combat_bg.png", 300, 70, {40, 20, 10, 220}, {242, 186, 41, 255}, 20},
    {"UI/main_960/combat_light.png", 300, 70, {255, 240, 160, 60}, {255, 240, 160, 0}, 20},
    {"UI/main_960/input_bg.png", 300, 50, {84, 56, 30, 255}, {106, 57, 6, 255}, 10},
    {"UI/main_960/dice.png", 50, 50, {250, 250, 250, 255}, {84, 56, 30, 255}, 8},
    // The counters' dark plate, under their white amounts.
    {"UI/cardset_960/mycard_coin_bg1.png", 170, 40, {72, 44, 22, 235}, {170, 120, 60, 255}, 20},
    // The card list's sell price panel, under its dark-brown price.
    {"UI/cardset_960/sell_price_bg.png", 170, 40, {242, 219, 174, 255}, {106, 57, 6, 255}, 20},
    {"UI/cardset_960/mycard_coin_bg2.png", 170, 40, {30, 30, 30, 200}, {90, 90, 90, 255}, 20},
    {"UI/secretshop_960/mycard_coin_bg3.png", 170, 40, {80, 30, 90, 220}, {200, 150, 230, 255}, 20},
    // Quest, activity and tower screens.
    {"UI/task_960/rewardkuang_text.png", 140, 60, {242, 186, 41, 255}, {106, 57, 6, 255}, 12},
    {"UI/task_960/rewardkuang1_text.png", 140, 60, {161, 161, 161, 255}, {90, 90, 90, 255}, 12},
    {"UI/task_960/task_cell_bg.png", 750, 135, {140, 98, 56, 255}, {242, 186, 41, 255}, 16},
    {"UI/task_960/server_cell_bg.png", 680, 128, {242, 219, 174, 255}, {106, 57, 6, 255}, 16},
    {"UI/task_960/random_cell_bg.png", 760, 104, {96, 62, 38, 255}, {242, 186, 41, 255}, 14},
    {"UI/task_960/task_frame.png", 900, 560, {84, 56, 30, 255}, {140, 96, 50, 255}, 24},
    {"UI/task_960/score_icon.png", 36, 36, {242, 186, 41, 255}, {160, 100, 10, 255}, 18},
    {"UI/task_960/scorebar.png", 600, 24, {123, 213, 43, 255}, {40, 120, 30, 255}, 12},
    {"UI/task_960/scorebar_bg.png", 608, 32, {30, 20, 10, 255}, {140, 96, 50, 255}, 16},
    {"UI/task_960/scorebar_tip.png", 20, 36, {255, 250, 200, 255}, {242, 186, 41, 255}, 8},
    {"UI/task_960/score_spark.png", 24, 24, {255, 250, 160, 255}, {255, 216, 0, 255}, 12},
    {"UI/task_960/finish_bg.png", 600, 200, {60, 40, 20, 230}, {242, 186, 41, 255}, 20},
    {"UI/popup_960/close_btn.png", 48, 48, {198, 40, 30, 255}, {255, 230, 200, 255}, 24},
    {"UI/activity_960/activity_cell_bg.png", 740, 140, {84, 56, 30, 255}, {242, 186, 41, 255}, 16},
    {"UI/activity_960/activitypic-kuang.png", 270, 124, {0, 0, 0, 0}, {242, 186, 41, 255}, 10},
    {"UI/activity_960/activitypic-kuang1.png", 270, 124, {0, 0, 0, 0}, {200, 200, 220, 255}, 10},
    {"UI/activity_960/activitypic-mask.png", 264, 118, {255, 255, 255, 255}, {255, 255, 255, 255}, 10},
    {"UI/activity_960/act00.png", 264, 118, {70, 70, 80, 255}, {70, 70, 80, 255}, 0},
    // Clear: the cell's name label carries the activity's name.
    {"UI/activity_960/text_act_gold.png", 120, 36, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    {"UI/activity_960/text_act_exp.png", 120, 36, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    {"UI/activity_960/text_act_tower.png", 120, 36, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    {"UI/activity_960/suolian-long.png", 12, 60, {180, 180, 190, 255}, {90, 90, 100, 255}, 4},
    {"UI/activity_960/suolian-short.png", 12, 30, {180, 180, 190, 255}, {90, 90, 100, 255}, 4},
    {"UI/activity_960/actleveldi.png", 780, 145, {84, 56, 30, 255}, {242, 186, 41, 255}, 16},
    {"UI/activity_960/actleveldi_1.png", 780, 145, {110, 60, 40, 255}, {255, 216, 0, 255}, 16},
    {"UI/activity_960/rush_btn.png", 120, 48, {70, 140, 210, 255}, {240, 240, 240, 255}, 12},
    {"UI/activity_960/finish_btn.png", 140, 48, {60, 120, 40, 255}, {200, 240, 180, 255}, 12},
    {"UI/activity_960/strength_icon.png", 24, 24, {120, 220, 80, 255}, {40, 120, 30, 255}, 12},
    {"UI/activity_960/suolian-short2.png", 12, 24, {180, 180, 190, 255}, {90, 90, 100, 255}, 4},
    {"UI/activity_960/soon.png", 220, 60, {60, 60, 70, 255}, {160, 160, 170, 255}, 12},
    {"UI/activity_960/special.png", 120, 40, {198, 40, 30, 255}, {255, 216, 0, 255}, 10},
    {"UI/activity_960/actleveldi.png", 780, 146, {84, 56, 30, 255}, {242, 186, 41, 255}, 16},
    {"UI/activity_960/actleveldi_1.png", 780, 146, {110, 60, 110, 255}, {242, 186, 41, 255}, 16},
    {"UI/activity_960/pip_on.png", 30, 30, {255, 216, 0, 255}, {160, 100, 10, 255}, 15},
    {"UI/activity_960/pip_off.png", 30, 30, {60, 40, 20, 255}, {140, 96, 50, 255}, 15},
    {"UI/activity_960/tower_panel.png", 280, 400, {84, 56, 30, 255}, {242, 186, 41, 255}, 18},
    {"UI/activity_960/tower_info.png", 300, 560, {58, 36, 22, 255}, {140, 96, 50, 255}, 18},
    {"UI/activity_960/lock.png", 60, 60, {90, 90, 100, 255}, {200, 200, 210, 255}, 12},
    {"UI/helper_960/helper_cell_bg.png", 690, 94, {84, 56, 30, 255}, {242, 186, 41, 255}, 14},
    {"animation/ui_past003_hd.png", 120, 120, {255, 240, 160, 90}, {255, 216, 0, 0}, 60},
    {"animation/ui_past004_hd.png", 60, 60, {255, 216, 0, 40}, {255, 250, 200, 120}, 8},
    {"UI/helper_960/select_img.png", 150, 60, {0, 0, 0, 0}, {255, 216, 0, 255}, 12},
    {"UI/popup_960/loot_light.png", 300, 300, {255, 240, 160, 70}, {255, 240, 160, 0}, 150},
    {"UI/reward_960/vip_double.png", 64, 40, {244, 62, 43, 255}, {242, 186, 41, 255}, 10},
    // The opening-server activity tabs: one icon per kind and the frame that marks the chosen tab.
    {"UI/menupopup_960/menuicon_vip.png", 32, 32, {242, 186, 41, 255}, {150, 90, 10, 255}, 16},
    {"UI/serveract_960/icon_login.png", 32, 32, {90, 200, 250, 255}, {30, 90, 160, 255}, 16},
    {"UI/serveract_960/icon_levelup.png", 32, 32, {120, 220, 80, 255}, {40, 120, 30, 255}, 16},
    {"UI/serveract_960/icon_stageclear.png", 32, 32, {214, 60, 50, 255}, {120, 20, 20, 255}, 16},
    {"UI/serveract_960/icon_evolutionup.png", 32, 32, {200, 110, 230, 255}, {90, 40, 120, 255}, 16},
    {"UI/serveract_960/icon_fivestars.png", 32, 32, {250, 210, 40, 255}, {170, 120, 10, 255}, 16},
    {"UI/serveract_960/newact_buttonselect.png", 126, 52, {255, 216, 0, 0}, {255, 216, 0, 255}, 10},
    {"UI/reward_960/mail1.png", 72, 56, {242, 186, 41, 255}, {106, 57, 6, 255}, 6},
    {"UI/reward_960/mail2.png", 72, 56, {200, 200, 200, 255}, {90, 90, 90, 255}, 6},
    {"UI/reward_960/mail_cell_bg.png", 766, 107, {84, 56, 30, 235}, {242, 186, 41, 255}, 14},
    {"UI/reward_960/reward_slot.png", 110, 110, {60, 40, 20, 255}, {242, 186, 41, 255}, 12},
    {"UI/reward_960/rewards_bg.png", 760, 180, {242, 219, 174, 255}, {106, 57, 6, 255}, 16},
    {"UI/reward_960/received.png", 150, 56, {120, 60, 30, 255}, {242, 186, 41, 255}, 12},
    {"UI/reward_960/notice_default.png", 800, 460, {50, 60, 90, 255}, {242, 186, 41, 255}, 16},
    {"UI/item_960/merge_mark.png", 36, 36, {70, 170, 60, 255}, {240, 240, 240, 255}, 18},
    {"UI/reward_960/sign_bg.png", 106, 82, {84, 56, 30, 255}, {242, 186, 41, 255}, 10},
    {"UI/reward_960/sign_mask.png", 110, 86, {0, 0, 0, 150}, {0, 0, 0, 150}, 10},
    {"UI/reward_960/sign_selected.png", 34, 34, {70, 170, 60, 255}, {240, 240, 240, 255}, 17},
    // Card widgets, the card list, the card dialogs, the detail page and the book.
    {"UI/common/star.png", 24, 24, {250, 210, 60, 255}, {170, 110, 10, 255}, 12},
    {"UI/main_960/card_bg01.png", 150, 210, {120, 120, 120, 255}, {60, 60, 60, 255}, 10},
    {"UI/carddetail_960/detail_card1_bg.png", 300, 420, {120, 120, 120, 255}, {60, 60, 60, 255}, 16},
    {"UI/carddetail_960/detail_jewel1.png", 16, 16, {150, 150, 150, 255}, {250, 250, 250, 255}, 8},
    {"UI/main_960/carditem_bg1.png", 92, 92, {120, 120, 120, 255}, {60, 60, 60, 255}, 10},
    {"UI/main_960/card_kind_1.png", 150, 210, {0, 0, 0, 0}, {150, 150, 150, 255}, 10},
    {"UI/main_960/card_piecebg01.png", 150, 210, {90, 90, 90, 255}, {45, 45, 45, 255}, 10},
    {"UI/carddetail_960/skillicon_kuang1.png", 84, 84, {0, 0, 0, 0}, {150, 150, 150, 255}, 12},
    {"UI/main_960/card_bg02.png", 150, 210, {48, 112, 56, 255}, {24, 56, 28, 255}, 10},
    {"UI/carddetail_960/detail_card2_bg.png", 300, 420, {48, 112, 56, 255}, {24, 56, 28, 255}, 16},
    {"UI/carddetail_960/detail_jewel2.png", 16, 16, {60, 140, 70, 255}, {250, 250, 250, 255}, 8},
    {"UI/main_960/carditem_bg2.png", 92, 92, {48, 112, 56, 255}, {24, 56, 28, 255}, 10},
    {"UI/main_960/card_kind_2.png", 150, 210, {0, 0, 0, 0}, {60, 140, 70, 255}, 10},
    {"UI/main_960/card_piecebg02.png", 150, 210, {36, 84, 42, 255}, {18, 42, 21, 255}, 10},
    {"UI/carddetail_960/skillicon_kuang2.png", 84, 84, {0, 0, 0, 0}, {60, 140, 70, 255}, 12},
    {"UI/main_960/card_bg03.png", 150, 210, {40, 80, 152, 255}, {20, 40, 76, 255}, 10},
    {"UI/carddetail_960/detail_card3_bg.png", 300, 420, {40, 80, 152, 255}, {20, 40, 76, 255}, 16},
    {"UI/carddetail_960/detail_jewel3.png", 16, 16, {50, 100, 190, 255}, {250, 250, 250, 255}, 8},
    {"UI/main_960/carditem_bg3.png", 92, 92, {40, 80, 152, 255}, {20, 40, 76, 255}, 10},
    {"UI/main_960/card_kind_3.png", 150, 210, {0, 0, 0, 0}, {50, 100, 190, 255}, 10},
    {"UI/main_960/card_piecebg03.png", 150, 210, {30, 60, 114, 255}, {15, 30, 57, 255}, 10},
    {"UI/carddetail_960/skillicon_kuang3.png", 84, 84, {0, 0, 0, 0}, {50, 100, 190, 255}, 12},
    {"UI/main_960/card_bg04.png", 150, 210, {104, 48, 136, 255}, {52, 24, 68, 255}, 10},
    {"UI/carddetail_960/detail_card4_bg.png", 300, 420, {104, 48, 136, 255}, {52, 24, 68, 255}, 16},
    {"UI/carddetail_960/detail_jewel4.png", 16, 16, {130, 60, 170, 255}, {250, 250, 250, 255}, 8},
    {"UI/main_960/carditem_bg4.png", 92, 92, {104, 48, 136, 255}, {52, 24, 68, 255}, 10},
    {"UI/main_960/card_kind_4.png", 150, 210, {0, 0, 0, 0}, {130, 60, 170, 255}, 10},
    {"UI/main_960/card_piecebg04.png", 150, 210, {78, 36, 102, 255}, {39, 18, 51, 255}, 10},
    {"UI/carddetail_960/skillicon_kuang4.png", 84, 84, {0, 0, 0, 0}, {130, 60, 170, 255}, 12},
    {"UI/main_960/card_bg05.png", 150, 210, {176, 112, 24, 255}, {88, 56, 12, 255}, 10},
    {"UI/carddetail_960/detail_card5_bg.png", 300, 420, {176, 112, 24, 255}, {88, 56, 12, 255}, 16},
    {"UI/carddetail_960/detail_jewel5.png", 16, 16, {220, 140, 30, 255}, {250, 250, 250, 255}, 8},
    {"UI/main_960/carditem_bg5.png", 92, 92, {176, 112, 24, 255}, {88, 56, 12, 255}, 10},
    {"UI/main_960/card_kind_5.png", 150, 210, {0, 0, 0, 0}, {220, 140, 30, 255}, 10},
    {"UI/main_960/card_piecebg05.png", 150, 210, {132, 84, 18, 255}, {66, 42, 9, 255}, 10},
    {"UI/carddetail_960/skillicon_kuang5.png", 84, 84, {0, 0, 0, 0}, {220, 140, 30, 255}, 12},
    {"UI/carddetail_960/detail_job_1.png", 40, 40, {120, 160, 220, 255}, {250, 250, 250, 255}, 20},
    {"UI/battle_960/fight_job_1.png", 34, 34, {120, 160, 220, 255}, {250, 250, 250, 255}, 17},
    {"UI/book_960/tujian_job_1.png", 60, 60, {120, 160, 220, 255}, {250, 250, 250, 255}, 30},
    {"UI/carddetail_960/detail_job_2.png", 40, 40, {220, 90, 70, 255}, {250, 250, 250, 255}, 20},
    {"UI/battle_960/fight_job_2.png", 34, 34, {220, 90, 70, 255}, {250, 250, 250, 255}, 17},
    {"UI/book_960/tujian_job_2.png", 60, 60, {220, 90, 70, 255}, {250, 250, 250, 255}, 30},
    {"UI/carddetail_960/detail_job_3.png", 40, 40, {90, 190, 90, 255}, {250, 250, 250, 255}, 20},
    {"UI/battle_960/fight_job_3.png", 34, 34, {90, 190, 90, 255}, {250, 250, 250, 255}, 17},
    {"UI/book_960/tujian_job_3.png", 60, 60, {90, 190, 90, 255}, {250, 250, 250, 255}, 30},
    {"UI/carddetail_960/detail_job_4.png", 40, 40, {200, 110, 230, 255}, {250, 250, 250, 255}, 20},
    {"UI/battle_960/fight_job_4.png", 34, 34, {200, 110, 230, 255}, {250, 250, 250, 255}, 17},
    {"UI/book_960/tujian_job_4.png", 60, 60, {200, 110, 230, 255}, {250, 250, 250, 255}, 30},
    {"UI/carddetail_960/detail_job_5.png", 40, 40, {250, 230, 140, 255}, {250, 250, 250, 255}, 20},
    {"UI/battle_960/fight_job_5.png", 34, 34, {250, 230, 140, 255}, {250, 250, 250, 255}, 17},
    {"UI/book_960/tujian_job_5.png", 60, 60, {250, 230, 140, 255}, {250, 250, 250, 255}, 30},
    {"UI/main_960/mjob_1.png", 28, 28, {110, 80, 50, 255}, {250, 250, 250, 255}, 6},
    {"UI/carddetail_960/detail_mjob_1.png", 40, 40, {110, 80, 50, 255}, {250, 250, 250, 255}, 8},
    {"UI/book_960/tujian_mjob_1.png", 60, 60, {110, 80, 50, 255}, {250, 250, 250, 255}, 10},
    {"UI/main_960/mjob_2.png", 28, 28, {110, 80, 50, 255}, {250, 250, 250, 255}, 6},
    {"UI/carddetail_960/detail_mjob_2.png", 40, 40, {110, 80, 50, 255}, {250, 250, 250, 255}, 8},
    {"UI/book_960/tujian_mjob_2.png", 60, 60, {110, 80, 50, 255}, {250, 250, 250, 255}, 10},
    {"UI/main_960/mjob_3.png", 28, 28, {110, 80, 50, 255}, {250, 250, 250, 255}, 6},
    {"UI/carddetail_960/detail_mjob_3.png", 40, 40, {110, 80, 50, 255}, {250, 250, 250, 255}, 8},
    {"UI/book_960/tujian_mjob_3.png", 60, 60, {110, 80, 50, 255}, {250, 250, 250, 255}, 10},
    {"UI/battle_960/fight_job_b1.png", 34, 34, {110, 80, 50, 255}, {250, 250, 250, 255}, 6},
    {"UI/main_960/card_class_bg.png", 36, 36, {40, 30, 20, 255}, {242, 186, 41, 255}, 18},
    {"UI/main_960/card_selected.png", 150, 210, {60, 200, 80, 70}, {60, 230, 90, 255}, 10},
    {"UI/main_960/detail_btn.png", 56, 28, {84, 56, 30, 255}, {242, 186, 41, 255}, 8},
    {"UI/main_960/lv_bg.png", 40, 22, {20, 20, 20, 180}, {120, 120, 120, 255}, 8},
    {"UI/shop_960/lightbg_blue.png", 200, 200, {90, 150, 250, 70}, {90, 150, 250, 0}, 100},
    {"UI/shop_960/lightbg_purple.png", 200, 200, {190, 90, 250, 70}, {190, 90, 250, 0}, 100},
    {"UI/item_960/prop_kindbg00.png", 120, 120, {84, 56, 30, 255}, {160, 120, 70, 255}, 12},
    {"UI/item_960/prop_kindbg_cover.png", 120, 120, {0, 0, 0, 110}, {0, 0, 0, 110}, 12},
    {"UI/cardset_960/mycard_bg.png", 960, 640, {52, 38, 28, 255}, {52, 38, 28, 255}, 0},
    {"UI/cardset_960/mycard_bottom.png", 960, 80, {84, 56, 30, 255}, {242, 186, 41, 255}, 0},
    {"UI/cardset_960/mycard_panel.png", 300, 200, {242, 219, 174, 255}, {106, 57, 6, 255}, 14},
    {"UI/cardset_960/exp_bar.png", 200, 14, {120, 220, 80, 255}, {40, 120, 30, 255}, 7},
    {"UI/cardset_960/exp_bar2.png", 200, 14, {250, 240, 120, 255}, {160, 140, 30, 255}, 7},
    {"UI/cardset_960/exp_bar_bg.png", 200, 14, {40, 30, 20, 255}, {20, 10, 5, 255}, 7},
    {"UI/cardset_960/filter_mark.png", 30, 30, {70, 200, 70, 255}, {250, 250, 250, 255}, 6},
    {"UI/cardset_960/filter_box.png", 30, 30, {40, 30, 20, 255}, {242, 186, 41, 255}, 6},
    {"UI/carddetail_960/detail_panel.png", 560, 560, {242, 219, 174, 255}, {106, 57, 6, 255}, 18},
    {"UI/carddetail_960/detail_bubble.png", 300, 64, {30, 30, 30, 230}, {242, 186, 41, 255}, 12},
    {"UI/carddetail_960/icon_lead.png", 36, 36, {242, 186, 41, 255}, {106, 57, 6, 255}, 8},
    {"UI/carddetail_960/skillicon_kuang7.png", 84, 84, {0, 0, 0, 0}, {242, 186, 41, 255}, 42},
    {"UI/carddetail_960/skillicon_kuang7_mask.png", 72, 72, {255, 255, 255, 255}, {255, 255, 255, 255}, 36},
    {"UI/carddetail_960/skillicon_corner1.png", 22, 22, {200, 200, 200, 255}, {40, 30, 20, 255}, 4},
    {"UI/carddetail_960/skillicon_corner2.png", 22, 22, {80, 160, 240, 255}, {40, 30, 20, 255}, 4},
    {"UI/carddetail_960/skillicon_corner3.png", 22, 22, {90, 200, 90, 255}, {40, 30, 20, 255}, 4},
    {"UI/carddetail_960/skillicon_corner4.png", 22, 22, {242, 186, 41, 255}, {40, 30, 20, 255}, 4},
    {"UI/book_960/book_mask.png", 92, 92, {0, 0, 0, 130}, {0, 0, 0, 130}, 46},
    {"UI/evolution_960/medium_job01.png", 136, 140, {120, 160, 220, 255}, {40, 40, 40, 255}, 10},
    // Login, tutorial overlay, player info and account binding.
    {"UI/login_960/login_bg.png", 960, 640, {24, 40, 72, 255}, {12, 20, 40, 255}, 0},
    {"UI/login_960/btn_lumo.png", 260, 72, {60, 170, 80, 255}, {20, 80, 30, 255}, 14},
    {"UI/login_960/btn_pemba.png", 260, 72, {50, 130, 220, 255}, {20, 50, 110, 255}, 14},
    {"UI/login_960/btn_guest.png", 260, 72, {140, 140, 140, 255}, {70, 70, 70, 255}, 14},
    {"UI/login_960/server_bar.png", 440, 56, {30, 30, 30, 210}, {242, 186, 41, 255}, 12},
    {"UI/login_960/server_list_bg.png", 420, 300, {20, 20, 30, 230}, {242, 186, 41, 255}, 12},
    {"UI/login_960/selected.png", 384, 36, {242, 186, 41, 90}, {242, 186, 41, 255}, 6},
    {"UI/login_960/press_bg.png", 420, 64, {84, 56, 30, 200}, {242, 186, 41, 255}, 16},
    {"UI/login_960/barbg.png", 600, 30, {30, 30, 30, 255}, {120, 120, 120, 255}, 14},
    {"UI/login_960/bar.png", 592, 22, {90, 200, 250, 255}, {40, 120, 180, 255}, 10},
    {"UI/login_960/account_bg.png", 600, 420, {40, 30, 24, 240}, {242, 186, 41, 255}, 18},
    {"UI/tutorial_960/finger.png", 56, 56, {255, 230, 200, 255}, {160, 110, 60, 255}, 28},
    {"UI/tutorial_960/arrow.png", 56, 56, {242, 186, 41, 255}, {160, 100, 10, 255}, 28},
    {"UI/tutorial_960/text_bg.png", 600, 150, {250, 244, 228, 240}, {106, 57, 6, 255}, 20},
    {"UI/tutorial_960/teachingline.png", 380, 110, {20, 20, 20, 200}, {242, 186, 41, 255}, 14},
    {"UI/tutorial_960/teachingcardframe.png", 40, 40, {242, 186, 41, 0}, {242, 186, 41, 255}, 4},
    {"UI/tutorial_960/teachingkuang.png", 200, 60, {242, 186, 41, 0}, {242, 186, 41, 255}, 8},
    {"UI/tutorial_960/teachingcircle.png", 80, 80, {242, 186, 41, 0}, {242, 186, 41, 255}, 40},
    {"UI/battle_960/button_auto.png", 120, 56, {84, 56, 30, 255}, {242, 186, 41, 255}, 12},
    {"UI/playerinfo_960/info_bg.png", 820, 540, {242, 219, 174, 255}, {106, 57, 6, 255}, 20},
    {"UI/playerinfo_960/switch_on.png", 90, 40, {60, 170, 80, 255}, {20, 80, 30, 255}, 18},
    {"UI/playerinfo_960/switch_off.png", 90, 40, {140, 140, 140, 255}, {70, 70, 70, 255}, 18},
    ZR_HUB_PLATES,
    ZR_BATTLE_MODE_PLATES,
    ZR_GROWTH_PLATES,
    ZR_FRAGMENT_PLATES,
    ZR_SHOP_PLATES,
    ZR_LADDER_PLATES,
    ZR_SOCIAL_PLATES,
    ZR_STORY_PLATES,
};

// Title pictures that carry their words: a plate (or none, fully clear) with
// the text centred on it in the CJK font.
struct LetteredPlate {
  // The background, drawn by platePixels before the text. With fill and border both clear, as in
  // most of the screen titles, just the letters remain visible.
  Plate plate;
  // UTF-8 text, borrowed like the plate's name. The chapter titles start with a null pointer here,
  // and main fills it in before they are drawn.
  const char* text;
  int size;  // the largest size; a text too wide for its plate is drawn smaller
  // Letter colour without an alpha of its own: the glyph's coverage decides how strongly it shows.
  Color3B colour;
  Color4B outline{0, 0, 0, 0};  // drawn one pixel around the letters when not clear
  // Positive values move the letters to the right. The text also loses twice this much room, so
  // that a shifted word still fits on the side it moves towards.
  int offsetX = 0;  // the letters' centre from the plate's, for a plate that holds a picture beside them
};

// Drawn with the CJK font throughout, the single plus sign included. The size given is a starting
// point: writeLetteredPlate lowers it until the ink fits the plate.
const LetteredPlate kLetteredPlates[] = {
    {{"UI/title_img/text_rewardlevel.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "奖励关卡", 34, {242, 186, 41}},
    {{"UI/title_img/text_activity.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "活动", 34, {242, 186, 41}},
    {{"UI/title_img/text_tower.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "无尽之塔", 34, {242, 186, 41}},
    {{"UI/title_img/text_trainingground.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "训练场", 34, {242, 186, 41}},
    {{"UI/title_img/text_library.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "图书馆", 34, {242, 186, 41}},
    {{"UI/title_img/text_skillcollege.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "技能学院", 34, {242, 186, 41}},
    {{"UI/title_img/text_skilltrain.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "技能训练", 34, {242, 186, 41}},
    {{"UI/title_img/text_mineral.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "矿场", 34, {242, 186, 41}},
    {{"UI/title_img/text_treasure.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "宝藏", 34, {242, 186, 41}},
    {{"UI/title_img/text_circus.png", 240, 56, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "马戏团", 34, {242, 186, 41}},
    {{"UI/settle_960/levelup_title.png", 300, 70, {242, 186, 41, 255}, {106, 57, 6, 255}, 16}, "等级提升", 38,
     {106, 57, 6}},
    // The battle result's words and its loot heading.
    {{"UI/settle_960/drop_title.png", 200, 30, {60, 40, 20, 230}, {242, 186, 41, 255}, 10}, "战利品", 20, {242, 186, 41}},
    {{"UI/settle_960/text_challengewin.png", 160, 50, {250, 210, 80, 255}, {150, 90, 10, 255}, 10}, "胜利", 34,
     {150, 90, 10}},
    {{"UI/settle_960/text_challengelose.png", 160, 50, {150, 150, 160, 255}, {70, 70, 80, 255}, 10}, "失败", 34,
     {50, 50, 60}},
    {{"UI/title_img/text_bandmail.png", 260, 48, {242, 186, 41, 255}, {106, 57, 6, 255}, 10}, "绑定邮箱", 28,
     {106, 57, 6}},
    {{"UI/title_img/text_changepassword.png", 260, 48, {90, 200, 250, 255}, {40, 120, 180, 255}, 10}, "修改密码", 28,
     {20, 60, 100}},
    // The card list's titles by mode.
    {{"UI/title_img/text_card.png", 220, 52, {106, 57, 6, 255}, {242, 186, 41, 255}, 14}, "卡牌", 30, {242, 186, 41}},
    {{"UI/title_img/text_cardsell.png", 220, 52, {150, 60, 20, 255}, {242, 186, 41, 255}, 14}, "出售卡牌", 30,
     {242, 186, 41}},
    {{"UI/title_img/text_selectcard.png", 220, 52, {40, 90, 140, 255}, {242, 186, 41, 255}, 14}, "选择卡牌", 30,
     {242, 186, 41}},
    {{"UI/title_img/text_sendcard.png", 220, 52, {60, 120, 60, 255}, {242, 186, 41, 255}, 14}, "赠送卡牌", 30,
     {242, 186, 41}},
    // The evolution screen's empty side: a plus asking for a card.
    {{"UI/evolution_960/card_add.png", 60, 60, {70, 170, 60, 255}, {240, 240, 240, 255}, 30}, "+", 46,
     {255, 255, 255}},
    ZR_SHOP_LETTERED_PLATES,
    ZR_WORD_PLATES,
};

// Class marks of the battle cards and bubbles: one colour per class.
const Color4B kClassColours[] = {{150, 150, 150, 255}, {200, 70, 60, 255}, {70, 120, 220, 255},
                                 {70, 180, 90, 255},   {200, 160, 40, 255}, {160, 80, 200, 255}};

// One bitmap font to render: writeFont turns a row into a glyph sheet and a text description that
// share the same base name.
struct BitmapFont {
  const char* name;  // without extension
  // Works in three places: main picks the bold or the regular face by it, writeFont passes it to
  // renderGlyph as a strength of 1 or 0, and the description records it. Characters above ASCII
  // come from the CJK face either way, so there just the strength differs.
  bool bold;
  int size;
  Color3B color;
  Color4B outline = {0, 0, 0, 0};  // drawn 2 pixels around each letter when not clear
};

// Both folders used by these rows, UI/font and fonts, are in main's folder list; a row in another
// folder needs that folder made before the fonts are written.
const BitmapFont kFonts[] = {
    {"UI/font/brownBtn24", true, 24, {84, 56, 30}},
    {"UI/font/pageviewselect", true, 24, {255, 255, 255}},
    {"UI/font/pageviewnormal", false, 24, {161, 161, 161}},
    {"UI/font/number20", true, 20, {255, 255, 255}},
    // Floating numbers and words over the battle cards.
    {"fonts/damageBMFont", true, 20, {255, 70, 50}},
    {"fonts/critBMFont", true, 24, {255, 170, 30}},
    {"fonts/superBMFont", true, 24, {255, 230, 80}},
    {"fonts/healBMFont", true, 20, {90, 240, 90}},
    {"fonts/otherBMFont", true, 18, {235, 235, 235}},
    {"UI/font/skillname", true, 20, {255, 255, 255}},
    {"UI/font/white18_blackstroke", true, 18, {255, 255, 255}},
    {"UI/font/greenbtn", true, 24, {255, 255, 255}},
    {"UI/font/ladderfont", true, 28, {242, 186, 41}},
    ZR_SHOP_FONTS,
};

// Renders a plate to straight RGBA bytes, rows from the top. Each pixel is judged once, at its
// centre, so an edge is hard and a pixel is either clear, border or fill. writeLetteredPlate
// starts from the same buffer and lays its text over it.
std::vector<unsigned char> platePixels(const Plate& p) {
  std::vector<unsigned char> px(static_cast<size_t>(p.w) * p.h * 4, 0);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      // Distance outside the rounded rectangle's core decides the pixel.
      float cx = std::max(0.0f, std::max(p.radius - (x + 0.5f), (x + 0.5f) - (p.w - p.radius)));
      // cx and cy are zero between the corners and grow towards the sides within one radius of
      // them. In a 28 x 28 plate with radius 14, pixel (0, 0) has cx = cy = 13.5 and d = 19.1,
      // more than 14, so it stays clear; pixel (14, 0) has cx 0.5 and cy 13.5, so d = 13.51 and it
      // is drawn.
      float cy = std::max(0.0f, std::max(p.radius - (y + 0.5f), (y + 0.5f) - (p.h - p.radius)));
      float d = std::sqrt(cx * cx + cy * cy);
      // The buffer starts at zero, so skipping a pixel leaves it fully transparent.
      if (p.radius > 0 && d > p.radius) continue;
      // The border is 3 pixels wide, measured straight in from the sides and along the radius in
      // the corners. A plate of 6 pixels or less in one direction is border all over: with a
      // height of 5, each row satisfies y < 3 or y >= 2. The thin bars therefore show their border
      // colour, and a new thin plate should carry its intended colour there.
      bool edge = x < 3 || y < 3 || x >= p.w - 3 || y >= p.h - 3 || (p.radius > 0 && d > p.radius - 3);
      Color4B c = edge ? p.border : p.fill;
      unsigned char* q = &px[(static_cast<size_t>(y) * p.w + x) * 4];
      q[0] = c.r;
      q[1] = c.g;
      q[2] = c.b;
      q[3] = c.a;
    }
  }
  return px;
}

// Renders the plate and saves it under the output folder; false when either the image or the file
// fails. It makes no folder, so main creates the folders of the path beforehand.
bool writePlate(const std::string& out, const Plate& p) {
  std::vector<unsigned char> px = platePixels(p);
  Image image;
  return image.initWithRawData(px.data(), p.w, p.h) && image.saveToFile(out + "/" + p.name);
}

// A shape given by its inside test, filled, with a 3-pixel border.
bool writeShape(const std::string& out, const Plate& p, const std::function<bool(float, float)>& inside) {
  std::vector<unsigned char> px(static_cast<size_t>(p.w) * p.h * 4, 0);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      if (!inside(fx, fy)) continue;
      // A pixel belongs to the border when stepping 3 pixels sideways, up or down leaves the
      // shape, or 2 pixels along a diagonal to the right. The diagonal steps thicken the border
      // along slanted edges, where a straight step could still land inside. The border lies within
      // the shape, so the outline keeps its size.
      const bool edge = !inside(fx - 3, fy) || !inside(fx + 3, fy) || !inside(fx, fy - 3) || !inside(fx, fy + 3) ||
                        !inside(fx + 2, fy + 2) || !inside(fx + 2, fy - 2);
      const Color4B c = edge ? p.border : p.fill;
      unsigned char* q = &px[(static_cast<size_t>(y) * p.w + x) * 4];
      q[0] = c.r, q[1] = c.g, q[2] = c.b, q[3] = c.a;
    }
  }
  Image image;
  return image.initWithRawData(px.data(), p.w, p.h) && image.saveToFile(out + "/" + p.name);
}

// The direction the tip points to. It changes how writeArrow maps a pixel to its own axes; the
// arrow's proportions are written just once.
enum class Points { Right, Left, Up };

// An arrow (a shaft and a head) filling the picture: the merge hint's arrow
// from one item to the next, the town menu's fold button, the recharge pages',
// the deck editor's and the item dialog's arrows, and the result's drop page
// arrows (turned by their layout).
bool writeArrow(const std::string& out, const Plate& p, Points points = Points::Right) {
  // The lambda holds references to the plate and the direction. That works because writeShape
  // finishes with it before returning; it must not be stored for later.
  return writeShape(out, p, [&](float x, float y) {
    // u runs from the tail to the tip, v from the arrow's middle line.
    const float u = points == Points::Up ? 1 - y / p.h : points == Points::Left ? 1 - x / p.w : x / p.w;
    // Both axes are fractions of the picture, scaled separately, so the arrow stretches to fill a
    // picture that is not square, such as the 44 x 90 page arrows. v is a distance from the middle
    // line, which makes the two halves mirror images.
    const float v = points == Points::Up ? std::fabs(x / p.w - 0.5f) : std::fabs(y / p.h - 0.5f);
    // Leaves a small margin at the tail and at the tip. It also rejects the points outside the
    // picture that writeShape asks about along this axis, so the ends get their border.
    if (u < 0.05f || u > 0.97f) return false;
    // The shaft is 0.32 of the cross direction wide: in a 40 x 40 picture it runs from x 2 to 20.8
    // and is 12.8 pixels high.
    if (u < 0.52f) return v < 0.16f;           // shaft
    // The half-width starts at 0.46 where the shaft ends (u = 0.52) and falls in a straight line
    // to 0 at u = 0.97. The divisor 0.45 is the head's length, 0.97 - 0.52, so moving either end
    // means changing it as well.
    return v < 0.46f * (0.97f - u) / 0.45f;  // head, narrowing to its tip
  });
}

// A padlock (y down): a body in the lower half under a shackle, closed into
// the body or lifted out of it when open.
bool writePadlock(const std::string& out, const Plate& p, bool closed) {
  // The tests run from the body upwards, and the first region that matches decides. All measures
  // are fractions of the picture.
  return writeShape(out, p, [&](float x, float y) {
    const float u = x / p.w, v = y / p.h;
    // Answered first for the whole band of the body, so the shackle's geometry cannot cut into it
    // or stick out beside it.
    if (v > 0.46f && v < 0.95f) return u > 0.14f && u < 0.86f;  // body
    // The centre of the shackle's arc: at 0.46, the top edge of the body, when closed, and at 0.36
    // when open.
    const float lift = closed ? 0 : 0.10f, cx = 0.5f, cy = 0.46f - lift;
    const float legs = closed ? 0.46f : 0.42f;  // an open shackle's right leg ends above the body
    // Below the arc's centre the shackle is two straight legs. They span 0.17 to 0.35 and 0.65 to
    // 0.83, the same places where the ring below meets the centre line, so arc and legs join
    // without a step. When open, the left leg reaches into the body while the right one stops at
    // 0.42, a gap of 0.04, or about 1.8 pixels in a 44-pixel picture.
    if (v >= cy) return (std::fabs(u - 0.26f) < 0.09f && v < 0.5f) || (std::fabs(u - 0.74f) < 0.09f && v < legs);
    // The vertical part is scaled by height over width so that the arc stays round in a picture
    // that is not square.
    const float r = std::hypot(u - cx, (v - cy) * p.h / p.w);
    // The ring's inner and outer radius, as fractions of the width. Its thickness of 0.18 equals
    // that of the legs; change them together.
    return r > 0.15f && r < 0.33f;  // the shackle's arc
  });
}

// An empty card slot (y down): a hollow, darker than the slot plate it lies
// on, inside a light rim, with a plus in its middle asking for a card. The
// plate's fill colours the rim and the plus, its border their dark outline.
bool writeEmptySlot(const std::string& out, const Plate& p) {
  // Paints its own pixels instead of going through writeShape, because the slot has two outlines,
  // a rim, a half-transparent hollow and a plus, which a single inside test with one border cannot
  // express.
  std::vector<unsigned char> px(static_cast<size_t>(p.w) * p.h * 4, 0);
  // Measures of the plus: for the 80-pixel slot, arms reach 20.8 pixels from the middle and are
  // 9.6 pixels thick (bar is half of that).
  const float half = p.w / 2.0f, arm = p.w * 0.26f, bar = p.w * 0.06f;
  // True within the rounded square shrunk by inset on each side. The tests below compare several
  // insets to find which band a pixel lies in.
  auto inSquare = [&](float x, float y, float inset) {
    // The corner radius shrinks with the inset, so the bands keep an even thickness around the
    // corners. It stops at 0, where the corner becomes square.
    const float r = std::max(0.0f, p.radius - inset);
    const float cx = std::max(0.0f, std::max(inset + r - x, x - (p.w - inset - r)));
    const float cy = std::max(0.0f, std::max(inset + r - y, y - (p.h - inset - r)));
    return x >= inset && y >= inset && x <= p.w - inset && y <= p.h - inset && std::hypot(cx, cy) <= r;
  };
  // The plus made larger by grow in each direction; the difference between grow 1.5 and grow 0 is
  // its outline.
  auto inPlus = [&](float x, float y, float grow) {
    const float dx = std::fabs(x - half), dy = std::fabs(y - p.h / 2.0f);
    return (dx <= bar + grow && dy <= arm + grow) || (dy <= bar + grow && dx <= arm + grow);
  };
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      if (!inSquare(fx, fy, 0)) continue;
      // Black at alpha 110, so the plate lying under the slot shows through darkened.
      Color4B c{0, 0, 0, 110};  // the hollow
      // From the outside in: border up to 1.5 pixels, fill up to 3.5, border up to 4.5, then the
      // hollow. With pixel centres at 0.5, 1.5 and so on, a straight side gets one column of
      // border, two of fill and one of border.
      if (!inSquare(fx, fy, 1.5f) || (!inSquare(fx, fy, 4.5f) && inSquare(fx, fy, 3.5f))) c = p.border;
      else if (!inSquare(fx, fy, 3.5f)) c = p.fill;  // the rim
      // Painted after the bands and in this order: the grown plus lays down the outline, then the
      // exact plus covers its middle. The other way round the outline would hide the plus.
      if (inPlus(fx, fy, 1.5f)) c = p.border;
      if (inPlus(fx, fy, 0)) c = p.fill;
      unsigned char* q = &px[(static_cast<size_t>(y) * p.w + x) * 4];
      q[0] = c.r, q[1] = c.g, q[2] = c.b, q[3] = c.a;
    }
  }
  Image image;
  return image.initWithRawData(px.data(), p.w, p.h) && image.saveToFile(out + "/" + p.name);
}

// A text's coverage at one size: glyphs placed along a baseline at y 0, with
// the box their ink covers.
struct TextInk {
  // right and bottom lie one past the last inked pixel. With no ink the box stays at zero, so
  // width and height are 0 and the text counts as fitting.
  int left = 0, top = 0, right = 0, bottom = 0;  // ink box, y down from the baseline
  // The pen position does not include the glyph's own left offset; code that draws has to add
  // g.left, as the box in inkOf does.
  std::vector<std::pair<int, GlyphBitmap>> glyphs;  // pen x and bitmap
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// Walks the pen along the baseline, keeps each glyph that has ink and widens the box around it.
// The box follows the ink instead of the advances, because the side spacing and the font's line
// height would push a word off the centre of its plate.
TextInk inkOf(const std::vector<uint32_t>& text, int size, TrueTypeFont* face) {
  TextInk ink;
  // Marks that the box already holds a glyph. Starting from the zero box instead would draw the
  // pen's origin into it and make the ink seem larger than it is.
  bool any = false;
  int penX = 0;
  for (uint32_t cp : text) {
    GlyphBitmap g;
    // Glyphs that fail to render or have no pixels, such as a space, leave the box alone, but the
    // pen still moves past them below.
    if (face->renderGlyph(cp, size, 1.0f, g) && g.width > 0 && g.rows > 0) {
      // g.top counts upwards from the baseline, so it changes sign here. A glyph with top 20 and
      // 24 rows covers y -20 to 4, four rows of it below the baseline.
      const int l = penX + g.left, t = -g.top, r = l + g.width, b = t + g.rows;
      ink.left = any ? std::min(ink.left, l) : l;
      ink.top = any ? std::min(ink.top, t) : t;
      ink.right = any ? std::max(ink.right, r) : r;
      ink.bottom = any ? std::max(ink.bottom, b) : b;
      any = true;
      // g is moved into the list, so its measures must be read before this line.
      ink.glyphs.emplace_back(penX, std::move(g));
    }
    // Advances are summed whole, without kerning between pairs.
    penX += face->advance(cp, size);
  }
  return ink;
}

// Blends one colour onto the plate with the given coverage (0..1 per pixel).
void blend(std::vector<unsigned char>& px, const std::vector<float>& cover, Color3B colour, float opacity) {
  const unsigned char c[3] = {colour.r, colour.g, colour.b};
  for (size_t i = 0; i < cover.size(); ++i) {
    const float a = cover[i] * opacity;
    // Untouched pixels keep the plate's exact bytes.
    if (a <= 0) continue;
    unsigned char* q = &px[i * 4];
    // Straight alpha: on a clear pixel the text keeps its own colour.
    const float keep = q[3] == 0 ? 0.0f : 1 - a;
    // On a visible pixel the colours mix by coverage: at half coverage, a plate value of 100 and a
    // letter value of 200 give 150. On a clear pixel keep is 0, so the letter's colour is stored
    // whole and the alpha alone carries the soft edge.
    for (int k = 0; k < 3; ++k) q[k] = static_cast<unsigned char>(q[k] * keep + c[k] * (1 - keep) + 0.5f);
    // Alpha is the larger of the two and is not added up, so text cannot make a plate more
    // transparent. Half coverage stores 128 on a clear pixel and leaves an opaque one at 255; a
    // full letter on a plate of alpha 230 raises it to 255.
    q[3] = static_cast<unsigned char>(std::max<float>(q[3], a * 255 + 0.5f));
  }
}

// The plate with its text laid over it, the ink centred both ways inside the
// border; a text that does not fit steps down in size (not below 10 pixels),
// so no word is cut at the plate's edge.
bool writeLetteredPlate(const std::string& out, const LetteredPlate& l, TrueTypeFont* face) {
  const Plate& p = l.plate;
  std::vector<unsigned char> px = platePixels(p);
  const std::vector<uint32_t> text = Utf8::decode(l.text);
  const bool outlined = l.outline.a > 0;
  // Inside a drawn border, or one pixel in from a clear picture's edge.
  const int margin = (p.border.a > 0 ? 4 : 1) + (outlined ? 1 : 0);
  // A round plate's inner square is smaller than its box.
  const int roundInset = p.radius * 2 >= std::min(p.w, p.h) ? static_cast<int>(p.radius * 0.29f) : 0;
  // The offset is taken off twice because a shifted word comes closer to one side by that amount
  // while it stays centred on its new middle. For the 60 x 60 round plate with the plus, the
  // margin is 4 and the inset 8 (30 x 0.29, cut to a whole number), so the ink may be 36 wide and
  // 52 high. The round inset narrows the width alone.
  const int roomW = p.w - 2 * (margin + roundInset + std::abs(l.offsetX)), roomH = p.h - 2 * margin;
  TextInk ink = inkOf(text, l.size, face);
  // Each step lays the text out again at the smaller size, because glyph sizes and advances do not
  // shrink evenly with the size. The loop ends at the first size that fits or after trying 10, and
  // whichever layout came last is the one drawn. A row that starts at 10 or below is not reduced.
  for (int size = l.size - 1; size >= 10 && (ink.width() > roomW || ink.height() > roomH); --size) {
    ink = inkOf(text, size, face);
  }
  // Gives the pen origin, not the corner of the ink, so the box's own offset is subtracted. On a
  // 240-pixel plate, ink from 2 to 138 is 136 wide: the origin is 52 - 2 = 50, and the first ink
  // lands at 52, leaving 52 on both sides.
  const int originX = (p.w - ink.width()) / 2 - ink.left + l.offsetX, originY = (p.h - ink.height()) / 2 - ink.top;
  // The letters are gathered here before anything is blended, so the outline can be derived from
  // the whole word and laid under all of it.
  std::vector<float> cover(static_cast<size_t>(p.w) * p.h, 0.0f);
  for (const auto& [penX, g] : ink.glyphs) {
    for (int y = 0; y < g.rows; ++y) {
      for (int x = 0; x < g.width; ++x) {
        // The same placement as in inkOf: pen plus left offset across, baseline minus top down,
        // shifted by the origin.
        const int tx = originX + penX + g.left + x, ty = originY - g.top + y;
        // Ink can still pass the plate's edge when the smallest size was too large; without this
        // test it would write outside the map.
        if (tx < 0 || ty < 0 || tx >= p.w || ty >= p.h) continue;
        float& c = cover[static_cast<size_t>(ty) * p.w + tx];
        // Where neighbouring glyphs overlap the stronger coverage wins. Adding them could exceed 1
        // and would darken the overlap of two soft edges.
        c = std::max(c, g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0f);
      }
    }
  }
  if (outlined) {
    // A copy of the coverage grown by one pixel in eight directions: each pixel takes the largest
    // value of its 3 x 3 neighbourhood. It has to be a separate map, because growing in place
    // would feed new values into later pixels and spread the outline on and on.
    std::vector<float> ring(cover.size(), 0.0f);
    for (int y = 0; y < p.h; ++y) {
      for (int x = 0; x < p.w; ++x) {
        float m = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx, sy = y + dy;
            // Neighbours beyond the picture are left out instead of being read from the adjoining
            // row.
            if (sx >= 0 && sy >= 0 && sx < p.w && sy < p.h) m = std::max(m, cover[static_cast<size_t>(sy) * p.w + sx]);
          }
        }
        ring[static_cast<size_t>(y) * p.w + x] = m;
      }
    }
    // Laid down before the letters, and also beneath them, so the soft edges of the letters blend
    // into the outline colour and not into the plate.
    blend(px, ring, {l.outline.r, l.outline.g, l.outline.b}, l.outline.a / 255.0f);
  }
  blend(px, cover, l.colour, 1.0f);
  Image image;
  return image.initWithRawData(px.data(), p.w, p.h) && image.saveToFile(out + "/" + p.name);
}

// Renders one font as a sheet of equal cells, 16 to a row, and writes a text description in the
// BMFont format that tells where each character lies and how to place it. font supplies ASCII and
// the line measures, cjk supplies the characters in extra. extra must hold no ASCII and no
// repeats, or a character would be listed twice; textCharacters guarantees both.
bool writeFont(const std::string& out, const BitmapFont& f, TrueTypeFont* font, TrueTypeFont* cjk,
               const std::vector<uint32_t>& extra) {
  const int columns = 16;
  std::vector<uint32_t> glyphs;
  // The 95 printable ASCII characters, space included. The space needs its entry for the advance,
  // even though it may have no ink.
  for (uint32_t cp = 32; cp <= 126; ++cp) glyphs.push_back(cp);
  glyphs.insert(glyphs.end(), extra.begin(), extra.end());
  // Width of the outline in pixels. It is 0 without an outline, and then the loops below shrink to
  // the letter's own box.
  const int ring = f.outline.a > 0 ? 2 : 0;
  // The extra 8 pixels give room for glyphs that are larger than the nominal size. At size 24 a
  // cell is 32 pixels, or 36 with an outline.
  int cell = f.size + 8 + 2 * ring;
  // Rounded up so that a last, partly filled row is counted: 95 characters give (95 + 15) / 16 = 6
  // rows, a sheet of 512 x 192 at size 24 without an outline. The sheet grows downwards with the
  // number of characters in the texts, so its height depends on them.
  int rows = (static_cast<int>(glyphs.size()) + columns - 1) / columns;
  int w = columns * cell, h = rows * cell;
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
  // Taken from the main face for CJK characters too, so that both kinds stand on the same baseline
  // in a mixed caption.
  int ascender = font->ascender(f.size);
  std::string fnt;
  char line[256];
  std::string stem = f.name;
  // The file name without its folder, because the page entry is read relative to the description
  // and both files lie side by side. A name without a slash works as well: rfind gives npos, and
  // adding 1 wraps it to 0.
  std::string picture = stem.substr(stem.rfind('/') + 1) + ".png";
  // The measures that hold for the whole font. scaleW and scaleH must equal the sheet's size,
  // since readers use them to turn pixel positions into texture coordinates.
  std::snprintf(line, sizeof line, "info face=\"sample\" size=%d bold=%d\ncommon lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1\n",
                f.size, f.bold ? 1 : 0, font->lineHeight(f.size), ascender, w, h);
  fnt += line;
  fnt += "page id=0 file=\"" + picture + "\"\n";
  // Has to match the number of char lines written by the loop below, which adds one for each entry
  // of glyphs.
  std::snprintf(line, sizeof line, "chars count=%d\n", static_cast<int>(glyphs.size()));
  fnt += line;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    uint32_t cp = glyphs[i];
    // The boundary is the same 126 that ends the ASCII range above and that textCharacters filters
    // by; the three must move together.
    TrueTypeFont* face = cp > 126 ? cjk : font;
    // Character i goes to column i % 16 and row i / 16, so the 21st character (i = 20) sits in
    // column 4 of row 1.
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    GlyphBitmap g;
    face->renderGlyph(cp, f.size, f.bold ? 1.0f : 0.0f, g);
    // A glyph too large for its cell is cut on the right and at the bottom, so it cannot run into
    // its neighbour. At size 24 up to 30 pixels are kept, with or without an outline.
    int gw = std::min(g.width, cell - 2 - 2 * ring), gh = std::min(g.rows, cell - 2 - 2 * ring);
    // One pixel in from the cell's corner. The free pixel around each box keeps a neighbour's ink
    // from bleeding in when the sheet is scaled with filtering.
    int ox = col * cell + 1, oy = row * cell + 1;
    // Coverage of the letter at (x, y) of its box grown by the ring.
    auto letter = [&](int x, int y) {
      // Shifts from the grown box to the letter's own. Positions in the ring, or beyond it when
      // the neighbour search looks outwards, fall outside the letter and count as no ink.
      x -= ring, y -= ring;
      if (x < 0 || y < 0 || x >= gw || y >= gh) return 0.0f;
      // Rows are g.width apart in the bitmap even when gw is smaller; using gw as the step would
      // skew a cut glyph.
      return g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0f;
    };
    for (int y = 0; y < gh + 2 * ring; ++y) {
      for (int x = 0; x < gw + 2 * ring; ++x) {
        const float ink = letter(x, y);
        // The strongest ink within the ring's reach, a square of 5 x 5 pixels for a ring of 2.
        // Scaled by the outline's alpha, it becomes the outline's strength at this pixel, and it
        // is 0 for a font without an outline.
        float around = 0;
        for (int dy = -ring; dy <= ring; ++dy)
          for (int dx = -ring; dx <= ring; ++dx) around = std::max(around, letter(x + dx, y + dy));
        around *= f.outline.a / 255.0f;
        unsigned char* q = &px[(static_cast<size_t>(oy + y) * w + ox + x) * 4];
        // The letter over its ring: full letter colour where the ink is solid.
        const Color3B& c = f.color;
        const Color4B& o = f.outline;
        // Ink chooses between the two colours: 1 gives the letter's colour, 0 the outline's, and a
        // soft edge the mix between them, so the letter passes smoothly into its ring.
        q[0] = static_cast<unsigned char>(c.r * ink + o.r * (1 - ink) + 0.5f);
        q[1] = static_cast<unsigned char>(c.g * ink + o.g * (1 - ink) + 0.5f);
        q[2] = static_cast<unsigned char>(c.b * ink + o.b * (1 - ink) + 0.5f);
        // Visible where either the letter or its ring is. Inside the letter's soft edge the ring
        // keeps the pixel solid, which avoids a light seam between the two.
        q[3] = static_cast<unsigned char>(std::max(ink, around) * 255 + 0.5f);
      }
    }
    // The box listed includes the ring, so both offsets move back by its width and the letter
    // itself stays where it would be without one. yoffset counts from the top of the line down:
    // ascender 22, top 18 and ring 2 give 2. The advance is not widened, so outlines of
    // neighbouring letters may overlap while the spacing stays that of the plain font.
    std::snprintf(line, sizeof line,
                  "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n", cp, ox,
                  oy, gw + 2 * ring, gh + 2 * ring, g.left - ring, ascender - g.top - ring, face->advance(cp, f.size));
    fnt += line;
  }
  Image image;
  // The sheet is saved first, so a description is written only once the picture it names is on
  // disk.
  if (!image.initWithRawData(px.data(), w, h) || !image.saveToFile(out + "/" + stem + ".png")) return false;
  return FileUtils::getInstance()->writeFileAtomically(out + "/" + stem + ".fnt", fnt.data(), fnt.size());
}

// Every character above ASCII in the texts, once each, in code order.
std::vector<uint32_t> textCharacters(const std::string& file) {
  // The file is read as plain text, markup and all. Its tags are ASCII and drop out in the filter,
  // so no parsing is needed to find the captions' characters.
  std::vector<uint32_t> all = Utf8::decode(FileUtils::getInstance()->getStringFromFile(file));
  std::vector<uint32_t> out;
  for (uint32_t cp : all) {
    // ASCII is already in each font. U+FFFD is the replacement character that stands for bytes
    // that could not be decoded, so it has no place in a font.
    if (cp > 126 && cp != 0xFFFD) out.push_back(cp);
  }
  // unique removes only neighbours that are equal, so the sort is needed for it to catch a
  // character used in distant texts. The fixed order also makes the sheet's layout depend on the
  // set of characters and not on where they appear.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

// One icon per skill row of the skill table (its picture name in column 30),
// in a colour of the skill's kind (column 4).
bool writeSkillIcons(const std::string& out, const std::string& table) {
  std::string text = FileUtils::getInstance()->getStringFromFile(table);
  // An empty table counts as a failure, so a wrong path does not pass as a run without icons.
  if (text.empty()) return false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack a line break; it then ends with the text.
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> columns;
    size_t from = start;
    // The comparison includes end so that an empty last cell is kept. For "a,,b" the cells are
    // "a", "" and "b"; for "a," they are "a" and "". Dropping it would make the column count of a
    // line depend on whether its last cell is filled.
    while (from <= end) {
      size_t comma = text.find(',', from);
      // The search runs on into later lines, so a comma found past the end is pulled back to it.
      if (comma == std::string::npos || comma > end) comma = end;
      columns.push_back(text.substr(from, comma - from));
      from = comma + 1;
    }
    // Advanced before the skip below; moving it after the continue would repeat the same line
    // forever.
    start = end + 1;
    // Column 30 exists only from 31 cells on. Short lines, blank ones included, and lines without
    // a picture are passed over without an error.
    if (columns.size() <= 30 || columns[30].empty()) continue;
    // atoi gives 0 for text that is not a number, which selects the first colour, grey. A kind
    // outside 0 to 5 falls back to the same one below.
    int kind = std::atoi(columns[4].c_str());
    const Color4B fills[] = {{120, 120, 120, 255}, {200, 70, 60, 255}, {70, 120, 220, 255},
                             {70, 180, 90, 255},   {200, 160, 40, 255}, {160, 80, 200, 255}};
    // Kept in a variable of its own because the Plate holds a pointer into it while writePlate
    // runs.
    std::string name = "skill/" + columns[30] + ".jpg";
    if (!writePlate(out, Plate{name.c_str(), 96, 96, fills[kind >= 0 && kind <= 5 ? kind : 0], {240, 240, 240, 255}, 0}))
      return false;
  }
  return true;
}

// Writes the whole set of pictures and fonts in one run and stops at the first failure. It returns
// 2 for a wrong call, 1 for a failure and 0 when everything is written; files from before a
// failure stay. The order matters in places: folders come first, the plates before the shapes that
// share their folders, and the chapter texts before the titles.
int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr,
                 "usage: %s <output folder> <regular font> <bold font> <CJK font> <texts plist> [skill table]\n",
                 argv[0]);
    return 2;
  }
  std::string out = argv[1];
  FileUtils* fu = FileUtils::getInstance();
  // Needed for files that do not pass through the plate loop, which makes folders itself: the item
  // and skill pictures, the fonts and the lettered titles. A lettered plate in a new folder has to
  // have it listed here, unless a plain plate goes there too.
  for (const char* folder : {"UI/task_960", "UI/popup_960", "UI/main_960", "UI/cardset_960", "UI/common", "UI/font",
                             "UI/battlecard_960", "UI/battle_960", "UI/battlebar_960", "fonts", "scene", "skill",
                             "UI/friend_960", "UI/item_960", "UI/fragment_960", "UI/secretshop_960", "UI/pvp_960",
                             "UI/carddetail_960", "UI/shop_960", "UI/title_img", "UI/book_960", "UI/evolution_960",
                             "UI/settle_960", "UI/reward_960", "notice", "item", "UI/activity_960", "UI/helper_960",
                             "animation"}) {
    fu->createDirectory(out + "/" + folder);
  }
  // A copy, so that the header plates, whose number depends on kHubBigMaps, can be added to the
  // fixed table.
  std::vector<Plate> plates(std::begin(kPlates), std::end(kPlates));
  // One header and one title plate per big map, in a colour of its own; the
  // title names the chapter.
  static std::vector<std::string> names;
  // These two lists own the characters that the plates merely point to. They are filled completely
  // before a pointer is taken: when a vector grows, its strings move, and a short string carries
  // its characters inside itself, so an earlier c_str() would be left dangling.
  static std::vector<std::string> chapterTexts;
  std::vector<LetteredPlate> chapters;
  for (int big = 1; big <= kHubBigMaps; ++big) chapterTexts.push_back("第" + std::to_string(big) + "章");
  // Two names per map, header then title, so map big has them at 2 * (big - 1) and the place
  // after: map 3 uses 4 and 5. The loop below relies on this order.
  for (int big = 1; big <= kHubBigMaps; ++big) {
    names.push_back("UI/level_960/scene_head" + std::to_string(big) + ".png");
    names.push_back("UI/level_960/title_" + std::to_string(big) + ".png");
  }
  for (int big = 1; big <= kHubBigMaps; ++big) {
    // The colour drifts from map to map: map 1 gets red 73 and green 133, map 2 gets 86 and 126.
    // Red reaches 255 at map 15; a further map would pass the range of a byte and wrap to a dark
    // value, so more maps need smaller steps.
    unsigned char r = static_cast<unsigned char>(60 + 13 * big), g = static_cast<unsigned char>(140 - 7 * big);
    plates.push_back({names[2 * (big - 1)].c_str(), 960, 70, {r, g, 90, 255}, {242, 186, 41, 255}, 0});
    // The text is null for now. main sets it from chapterTexts just before the titles are drawn,
    // and the plate's border repeats the colour of its map's header.
    chapters.push_back({{names[2 * (big - 1) + 1].c_str(), 260, 50, {40, 20, 10, 230}, {r, g, 90, 255}, 16},
                        nullptr, 30, {242, 186, 41}});
  }
  // Written in table order, so where two rows share a path the later one is the picture that
  // remains.
  for (const Plate& p : plates) {
    // Each plate's folders, so a new folder needs no list of its own.
    const std::string name = p.name;
    // Goes through the path slash by slash and makes each folder from the outermost in:
    // "UI/pvp_960/rank1.png" makes "UI" and then "UI/pvp_960". The file name is not followed by a
    // slash and so is left out.
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
      fu->createDirectory(out + "/" + name.substr(0, slash));
    }
    if (!writePlate(out, p)) {
      std::fprintf(stderr, "cannot write %s\n", p.name);
      return 1;
    }
  }
  // The tutorial folder is not in the list above; it exists because the plate loop has already
  // written pictures there. The shapes below make no folders of their own, so they must stay after
  // that loop.
  if (!writeArrow(out, Plate{"UI/tutorial_960/teachingitemarrow.png", 40, 40, {255, 220, 60, 255},
                             {120, 80, 10, 255}, 0})) {
    std::fprintf(stderr, "cannot write the merge hint's arrow\n");
    return 1;
  }
  // The evolution screen's arrow from the card before to the card after.
  if (!writeArrow(out, Plate{"UI/evolution_960/arrow_big.png", 60, 44, {123, 213, 43, 255}, {60, 120, 20, 255}, 0})) {
    std::fprintf(stderr, "cannot write the evolution arrow\n");
    return 1;
  }
  // The town's fold button is the arrow itself, turned as the menu folds.
  if (!writeArrow(out, Plate{"UI/hub_960/arrow.png", 64, 64, {242, 186, 41, 255}, {106, 57, 6, 255}, 0})) {
    std::fprintf(stderr, "cannot write the town menu's arrow\n");
    return 1;
  }
  // The card lock: grey and open while the card is free, gold and closed once locked.
  if (!writePadlock(out, Plate{"UI/carddetail_960/iconlock.png", 44, 44, {170, 170, 170, 255}, {60, 60, 60, 255}, 0},
                    false) ||
      !writePadlock(out, Plate{"UI/carddetail_960/iconlock1.png", 44, 44, {242, 186, 41, 255}, {106, 57, 6, 255}, 0},
                    true)) {
    std::fprintf(stderr, "cannot write the card lock\n");
    return 1;
  }
  // The upgrade screen's empty fodder slots.
  if (!writeEmptySlot(out, Plate{"UI/upgrade_960/slot_add.png", 80, 80, {240, 240, 240, 255}, {60, 40, 20, 255}, 10})) {
    std::fprintf(stderr, "cannot write the empty slot\n");
    return 1;
  }
  // The deck editor's group arrows and the item dialog's scroll hints.
  if (!writeArrow(out, Plate{"UI/battle_960/arrow_left.png", 44, 44, {242, 186, 41, 255}, {106, 57, 6, 255}, 0},
                  Points::Left) ||
      !writeArrow(out, Plate{"UI/battle_960/arrow_right.png", 44, 44, {242, 186, 41, 255}, {106, 57, 6, 255}, 0},
                  Points::Right)) {
    std::fprintf(stderr, "cannot write the group arrows\n");
    return 1;
  }
  // The result's drop page arrows, dark while there is no page that way.
  if (!writeArrow(out, Plate{"UI/battle_960/button_up_dark.png", 36, 36, {110, 110, 120, 255}, {60, 60, 70, 255}, 0},
                  Points::Up) ||
      !writeArrow(out, Plate{"UI/battle_960/button_up_light.png", 36, 36, {242, 186, 41, 255}, {106, 57, 6, 255}, 0},
                  Points::Up)) {
    std::fprintf(stderr, "cannot write the drop page arrows\n");
    return 1;
  }
  // The recharge pages' arrows, grey while there is no page that way.
  const Color4B gold{242, 186, 41, 255}, grey{130, 126, 120, 255}, rim{106, 57, 6, 255}, greyRim{70, 68, 66, 255};
  // Four pictures: for each side one in gold and one in grey with "_off" added to its name.
  for (bool left : {true, false}) {
    const std::string stem = std::string("UI/shop_960/arrow_") + (left ? "left" : "right");
    // Named strings and not temporaries inside the call, since each Plate keeps a bare pointer to
    // its name until the picture is saved.
    const std::string off = stem + "_off.png", on = stem + ".png";
    const Points points = left ? Points::Left : Points::Right;
    if (!writeArrow(out, Plate{on.c_str(), 44, 90, gold, rim, 0}, points) ||
        !writeArrow(out, Plate{off.c_str(), 44, 90, grey, greyRim, 0}, points)) {
      std::fprintf(stderr, "cannot write the recharge pages' arrows\n");
      return 1;
    }
  }
  // Six passes, one for each entry of kClassColours, with 0 as the grey entry; the bound must
  // follow the table's length. A pass writes a round mark and a square one with rounded corners in
  // the same colour.
  for (int c = 0; c <= 5; ++c) {
    char name[48], bubbleName[48];
    const Color4B& colour = kClassColours[c];
    Color4B rim{255, 255, 255, 255};
    std::snprintf(name, sizeof name, "UI/battle_960/fight_job_%d.png", c);
    // A radius of 12 on 24 pixels makes a full disc, while the 30-pixel bubble mark below keeps
    // straight sides with its radius of 6.
    Plate job{name, 24, 24, colour, rim, 12};
    std::snprintf(bubbleName, sizeof bubbleName, "UI/battle_960/fight_job_c%d.png", c);
    Plate bubble{bubbleName, 30, 30, colour, rim, 6};
    // Independent of the classes: the condition on c lets the five power marks be written in the
    // first pass only.
    for (int power = 1; power <= 5 && c == 0; ++power) {
      char pow[48];
      std::snprintf(pow, sizeof pow, "UI/battlebar_960/pow%d.png", power);
      // Brightness by power: 146 for 1 up to 250 for 5, which still fits in a byte. With red and
      // green equal and blue fixed at 40, the marks go from dull to bright yellow.
      uint8_t level = static_cast<uint8_t>(120 + power * 26);
      if (!writePlate(out, Plate{pow, 36, 36, {level, level, 40, 255}, {60, 40, 10, 255}, 18})) return 1;
    }
    if (!writePlate(out, job) || !writePlate(out, bubble)) {
      std::fprintf(stderr, "cannot write the class marks\n");
      return 1;
    }
  }
  // Relies on the item folder from the list at the top, as writeAll makes none.
  if (!itemicons::writeAll(out)) {
    std::fprintf(stderr, "cannot write the item pictures\n");
    return 1;
  }
  // The skill table is optional: with six arguments in argv, program name included, the icons are
  // left out and the run still succeeds.
  if (argc == 7 && !writeSkillIcons(out, argv[6])) {
    std::fprintf(stderr, "cannot write the skill icons from %s\n", argv[6]);
    return 1;
  }
  TrueTypeFont* regular = TrueTypeFont::createWithFile(argv[2]);
  TrueTypeFont* bold = TrueTypeFont::createWithFile(argv[3]);
  TrueTypeFont* cjk = TrueTypeFont::createWithFile(argv[4]);
  // Collected once and shared by all fonts, so each of them can show the same captions.
  std::vector<uint32_t> extra = textCharacters(argv[5]);
  // Checked before the first use: the titles need the CJK face and the fonts need all three, so
  // one missing font ends the run here.
  if (!regular || !bold || !cjk) {
    std::fprintf(stderr, "cannot open the fonts\n");
    return 1;
  }
  // Fills in the pointers left null above, now that chapterTexts no longer grows. It has to come
  // before the chapters are copied into the list below, because a copy made earlier would keep the
  // null.
  for (size_t i = 0; i < chapters.size(); ++i) chapters[i].text = chapterTexts[i].c_str();
  std::vector<LetteredPlate> lettered(std::begin(kLetteredPlates), std::end(kLetteredPlates));
  lettered.insert(lettered.end(), chapters.begin(), chapters.end());
  // This loop makes no folders. The chapter titles go to UI/level_960, which the header plates of
  // the same maps have created.
  for (const LetteredPlate& l : lettered) {
    if (!writeLetteredPlate(out, l, cjk)) {
      std::fprintf(stderr, "cannot write %s\n", l.plate.name);
      return 1;
    }
  }
  for (const BitmapFont& f : kFonts) {
    // The flag selects the face for ASCII; the CJK face and the collected characters are the same
    // for each font.
    if (!writeFont(out, f, f.bold ? bold : regular, cjk, extra)) {
      std::fprintf(stderr, "cannot write %s\n", f.name);
      return 1;
    }
  }
  return 0;
}
