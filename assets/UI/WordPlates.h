// The small word tags and lettered marks of the screens (server states,
// "new" and claim marks, win and loss marks, battle status words and
// switches, card kinds, the tutorial's skip, the town's menu and side icons,
// the activity pictures, the enemy-view and friend-delete buttons,
// information buttons, the login notice pictures, the ladder rules' banner),
// a LetteredPlate list drawn by MakeUiAssets. The words are those of the
// game's texts where they have one.
#pragma once

// Dark outlines keep the small words readable on light plates and over the
// battle field.
#define ZR_WORD_OUTLINE_DARK {40, 20, 10, 220}
#define ZR_WORD_OUTLINE_NONE {0, 0, 0, 0}

#define ZR_WORD_PLATES                                                                                              \
  /* The login screen's server state. */                                                                            \
  {{"UI/login_960/text_recommended.png", 56, 30, {60, 170, 80, 255}, {20, 80, 30, 255}, 8}, "推荐", 18,             \
   {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                          \
      {{"UI/login_960/text_full.png", 56, 30, {200, 40, 40, 255}, {110, 20, 20, 255}, 8}, "爆满", 18,                \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* "New" marks of the town, the quests and the activity cells. */                                            \
      {{"UI/hub_960/text_new.png", 40, 20, {230, 40, 40, 255}, {255, 240, 200, 255}, 8}, "NEW", 13, {255, 255, 255}, \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      {{"UI/task_960/text_new.png", 40, 20, {244, 62, 43, 255}, {255, 255, 255, 255}, 8}, "NEW", 13,                 \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* The level screen's star tiers: claimable and claimed. */                                                   \
      {{"UI/hub_960/text_get.png", 46, 24, {255, 240, 120, 255}, {140, 90, 10, 255}, 6}, "领取", 16, {120, 60, 0},  \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      {{"UI/hub_960/owned.png", 52, 24, {60, 160, 60, 255}, {230, 255, 230, 255}, 6}, "已领取", 15, {255, 255, 255}, \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      /* The ladder's record marks: won and lost. */                                                                \
      {{"UI/pvp_960/text_sheng.png", 34, 24, {70, 180, 60, 255}, {230, 255, 230, 255}, 6}, "胜", 18,                \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/pvp_960/text_bai.png", 34, 24, {200, 50, 40, 255}, {255, 230, 230, 255}, 6}, "败", 18, {255, 255, 255}, \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      /* The ladder rules' banner above the player's rank. */                                                     \
      {{"UI/pvp_960/rule_pic.png", 520, 100, {84, 56, 30, 255}, {242, 186, 41, 255}, 12}, "排名越高 奖励越丰厚", 36,  \
       {255, 222, 0}, ZR_WORD_OUTLINE_DARK},                                                                        \
      {{"UI/pvp_960/report_win.png", 60, 60, {70, 180, 60, 255}, {230, 255, 230, 255}, 30}, "胜", 34,               \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/pvp_960/report_lose.png", 60, 60, {200, 50, 40, 255}, {255, 230, 230, 255}, 30}, "败", 34,              \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* Status words over a battle card (shown at twice their size). */                                            \
      {{"UI/battle_960/text_mianyi.png", 48, 24, {240, 240, 240, 255}, {60, 60, 60, 255}, 6}, "免疫", 16,           \
       {50, 50, 60}, ZR_WORD_OUTLINE_NONE},                                                                         \
      {{"UI/battle_960/text_daduan.png", 48, 24, {250, 170, 60, 255}, {90, 50, 10, 255}, 6}, "打断", 16,            \
       {80, 30, 0}, ZR_WORD_OUTLINE_NONE},                                                                          \
      {{"UI/battle_960/text_jinghua.png", 48, 24, {120, 220, 255, 255}, {20, 70, 100, 255}, 6}, "净化", 16,         \
       {10, 50, 90}, ZR_WORD_OUTLINE_NONE},                                                                         \
      /* The card detail page's kind by big type: battle, experience, skill, material and coin cards. */            \
      {{"UI/carddetail_960/text_cardtype1.png", 90, 30, {220, 90, 70, 255}, {250, 250, 250, 255}, 8}, "战斗卡", 20, \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/carddetail_960/text_cardtype2.png", 90, 30, {120, 160, 220, 255}, {250, 250, 250, 255}, 8}, "经验卡",    \
       20, {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                  \
      {{"UI/carddetail_960/text_cardtype3.png", 90, 30, {90, 190, 90, 255}, {250, 250, 250, 255}, 8}, "技能卡", 20, \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/carddetail_960/text_cardtype4.png", 90, 30, {200, 110, 230, 255}, {250, 250, 250, 255}, 8}, "材料卡",    \
       20, {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                  \
      {{"UI/carddetail_960/text_cardtype5.png", 90, 30, {150, 150, 150, 255}, {250, 250, 250, 255}, 8}, "金币卡",    \
       20, {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                  \
      /* The tutorial's skip word, clear around it: it lies on the auto button's plate. */                         \
      {{"UI/tutorial_960/text_skip.png", 70, 30, {0, 0, 0, 0}, {0, 0, 0, 0}, 0}, "跳过", 24, {242, 186, 41},        \
       ZR_WORD_OUTLINE_DARK},                                                                                       \
      /* The town's menu icons, each marked with what it opens. */                                                  \
      {{"UI/hub_960/menu_reward.png", 60, 60, {84, 120, 180, 255}, {242, 186, 41, 255}, 16}, "奖", 34,              \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/hub_960/menu_cardset.png", 60, 60, {84, 120, 180, 255}, {242, 186, 41, 255}, 16}, "卡", 34,             \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/hub_960/menu_item.png", 60, 60, {84, 120, 180, 255}, {242, 186, 41, 255}, 16}, "碎", 34,                \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/hub_960/menu_friend.png", 60, 60, {84, 120, 180, 255}, {242, 186, 41, 255}, 16}, "友", 34,              \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/hub_960/menu_other.png", 60, 60, {84, 120, 180, 255}, {242, 186, 41, 255}, 16}, "≡", 40,                \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      /* The side column's icons: a slot of 77 holds icon, caption and the gaps between them. */                   \
      {{"UI/hub_960/side_task.png", 48, 48, {84, 120, 180, 255}, {242, 186, 41, 255}, 14}, "任", 26,                \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/hub_960/side_activity.png", 48, 48, {84, 120, 180, 255}, {242, 186, 41, 255}, 14}, "活", 26,            \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/hub_960/side_chat.png", 48, 48, {84, 120, 180, 255}, {242, 186, 41, 255}, 14}, "聊", 26,                \
       {255, 255, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      /* The activity list's pictures, by the activity's picture name. */                                          \
      {{"UI/activity_960/act_gold.png", 264, 118, {214, 160, 40, 255}, {214, 160, 40, 255}, 0}, "金", 80,          \
       {255, 240, 170}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/activity_960/act_exp.png", 264, 118, {70, 140, 210, 255}, {70, 140, 210, 255}, 0}, "经", 80,           \
       {220, 240, 255}, ZR_WORD_OUTLINE_DARK},                                                                      \
      {{"UI/activity_960/act_tower.png", 264, 118, {130, 70, 170, 255}, {130, 70, 170, 255}, 0}, "塔", 80,         \
       {255, 222, 120}, ZR_WORD_OUTLINE_DARK},                                                                      \
      /* The battle screen's look at the enemy's cards. */                                                          \
      {{"UI/battle_960/eye.png", 56, 56, {240, 240, 240, 255}, {40, 40, 60, 255}, 28}, "敌阵", 20, {40, 40, 60},    \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      /* The friend row's delete button. */                                                                         \
      {{"UI/friend_960/delete_btn.png", 60, 34, {200, 60, 50, 255}, {90, 20, 20, 255}, 10}, "删除", 18,             \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* Information and help buttons. */                                                                           \
      {{"UI/map_960/button_information.png", 40, 40, {60, 120, 200, 255}, {240, 240, 255, 255}, 20}, "i", 28,       \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/activity_960/info.png", 44, 44, {51, 181, 223, 255}, {255, 255, 255, 255}, 22}, "i", 30,                \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/carddetail_960/info_btn.png", 34, 34, {50, 100, 190, 255}, {250, 250, 250, 255}, 17}, "i", 24,          \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/upgrade_960/tip_btn.png", 48, 48, {90, 150, 230, 255}, {240, 240, 255, 255}, 24}, "?", 32,              \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* A card's mark while it stands in the formation. */                                                         \
      {{"UI/main_960/battle_mark.png", 44, 24, {200, 40, 40, 255}, {250, 220, 200, 255}, 6}, "出战", 16,            \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* The sign-in tiles' double mark: the VIP level's tag (a child picture) at its left, the word at its right. */ \
      {{"UI/reward_960/sign_double.png", 76, 24, {244, 62, 43, 255}, {250, 220, 200, 255}, 6}, "双倍", 16,         \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE, 18},                                                                  \
      ZR_VIP_DOUBLE_PLATE(2, 210), ZR_VIP_DOUBLE_PLATE(3, 190), ZR_VIP_DOUBLE_PLATE(4, 170),                         \
      ZR_VIP_DOUBLE_PLATE(5, 150), ZR_VIP_DOUBLE_PLATE(7, 120),                                                     \
      /* The battle's speed and auto switches, on the field and in the formation. */                               \
      {{"UI/battle_960/speedx1.png", 60, 40, {70, 130, 200, 255}, {240, 240, 240, 255}, 10}, "x1", 24,             \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/battle_960/speedx2.png", 60, 40, {230, 140, 40, 255}, {240, 240, 240, 255}, 10}, "x2", 24,             \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/battle_960/auto.png", 60, 40, {80, 80, 90, 255}, {200, 200, 200, 255}, 10}, "自动", 20, {200, 200, 200}, \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      {{"UI/battle_960/auto1.png", 60, 40, {70, 170, 60, 255}, {240, 240, 240, 255}, 10}, "自动", 20,              \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/battle_960/speed_1.png", 40, 28, {120, 200, 255, 255}, {20, 60, 90, 255}, 6}, "x1", 18, {20, 60, 90},  \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      {{"UI/battle_960/speed_2.png", 40, 28, {255, 200, 80, 255}, {90, 60, 20, 255}, 6}, "x2", 18, {90, 60, 20},   \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      {{"UI/battle_960/auto_off.png", 40, 28, {160, 160, 160, 255}, {60, 60, 60, 255}, 6}, "自动", 15, {60, 60, 60}, \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      {{"UI/battle_960/auto_on.png", 40, 28, {90, 220, 90, 255}, {20, 80, 20, 255}, 6}, "自动", 15, {20, 80, 20},  \
       ZR_WORD_OUTLINE_NONE},                                                                                       \
      /* The unlocked features' pictures in the unlock notice (shown through a round mask). */                      \
      ZR_FEATURE_PLATE("sys_activity", "活动", 200, 110, 60), ZR_FEATURE_PLATE("sys_tower", "无尽之塔", 110, 70, 170), \
      ZR_FEATURE_PLATE("sys_ladder", "竞技场", 190, 70, 50), ZR_FEATURE_PLATE("sys_hard", "精英", 60, 110, 190),       \
      ZR_FEATURE_PLATE("sys_hell", "挑战", 150, 30, 40),                                                            \
      /* A drop level's mode in the item dialog: normal, elite, challenge. */                                       \
      {{"UI/level_960/difficult_1.png", 40, 26, {90, 170, 90, 255}, {30, 80, 30, 255}, 8}, "普通", 14,             \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/level_960/difficult_2.png", 40, 26, {200, 140, 50, 255}, {110, 70, 20, 255}, 8}, "精英", 14,           \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      {{"UI/level_960/difficult_3.png", 40, 26, {200, 60, 60, 255}, {100, 20, 20, 255}, 8}, "挑战", 14,            \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* The item tutorial's hints: how many items a merge takes and gives, and the merge itself. */              \
      {{"UI/tutorial_960/teachingitemx5.png", 44, 28, {255, 220, 60, 230}, {120, 80, 10, 255}, 8}, "x5", 18,       \
       {100, 50, 0}, ZR_WORD_OUTLINE_NONE},                                                                         \
      {{"UI/tutorial_960/teachingitemx1.png", 44, 28, {255, 220, 60, 230}, {120, 80, 10, 255}, 8}, "x1", 18,       \
       {100, 50, 0}, ZR_WORD_OUTLINE_NONE},                                                                         \
      {{"UI/tutorial_960/teachingitemcompose.png", 60, 40, {70, 170, 60, 240}, {30, 80, 30, 255}, 10}, "合成", 20, \
       {255, 255, 255}, ZR_WORD_OUTLINE_NONE},                                                                      \
      /* The share screens: the game's name, and the mark of a rank gained over a friend. */                      \
      {{"UI/share_960/sharelogo.png", 200, 70, {30, 50, 110, 255}, {242, 186, 41, 255}, 20}, "CARD LEGENDS", 24,   \
       {242, 186, 41}, ZR_WORD_OUTLINE_NONE},                                                                       \
      {{"UI/share_960/rankup.png", 160, 60, {230, 60, 40, 255}, {255, 230, 120, 255}, 16}, "排名上升", 28,          \
       {255, 240, 200}, ZR_WORD_OUTLINE_DARK},                                                                      \
      /* The manual battle's banner as the enemy comes on. */                                                       \
      {{"UI/battleselectcard_960/text_approach.png", 420, 90, {150, 30, 30, 230}, {255, 220, 120, 255}, 20},        \
       "敌军来袭", 52, {255, 220, 120}, ZR_WORD_OUTLINE_DARK},                                                      \
      /* The notice pictures shown at login: each names its event. */                                               \
      {{"notice/notice_launch.jpg", 800, 460, {60, 110, 170, 255}, {242, 186, 41, 255}, 0}, "开服庆典", 96,          \
       {242, 186, 41}, {40, 60, 100, 255}},                                                                         \
      {{"notice/notice_gold_rush.jpg", 800, 460, {170, 120, 40, 255}, {250, 230, 160, 255}, 0}, "黄金矿洞", 96,      \
       {250, 230, 160}, {90, 60, 10, 255}},                                                                         \
      {{"notice/notice_tower.jpg", 800, 460, {90, 60, 130, 255}, {200, 170, 240, 255}, 0}, "无尽之塔", 96,           \
       {200, 170, 240}, {40, 20, 70, 255}}

// One VIP level's tag on the sign-in double mark, deeper gold for higher levels.
#define ZR_VIP_DOUBLE_PLATE(level, green)                                                                          \
  {{"UI/reward_960/vip" #level "double.png", 36, 20, {250, green, 60, 255}, {170, 110, 10, 255}, 4}, "VIP" #level, \
   12, {110, 40, 0}, ZR_WORD_OUTLINE_NONE}

// A feature's picture: its name on a plate of its own colour, kept inside the
// notice's round mask.
#define ZR_FEATURE_PLATE(stem, word, r, g, b)                                                                        \
  {{"UI/activity_960/" stem ".png", 220, 220, {r, g, b, 255}, {r, g, b, 255}, 110}, word, 44, {255, 240, 200},     \
   ZR_WORD_OUTLINE_DARK}
