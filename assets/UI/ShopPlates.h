// The pictures of the shop screens (draws, recharge, VIP, goods), the item
// shops and the shortage dialogs, drawn as plates by MakeUiAssets.
#pragma once

// Expands to a comma-separated run of brace initialisers with no comma after the last, so a list
// that joins it to another must supply that comma. Each entry gives path, width, height, two RGBA
// colours and a corner size; half the side makes a round piece, as 28 does for the 56 by 56 moon
// card. Overlays must keep the size and corner of what they cover: cover.png repeats iap_bg's 230,
// 190 and 16, and mask.png repeats item_bg's 296, 136 and 14. The VIP bar is 296 by 18 against a
// 300 by 22 trough, leaving 2 on each side when centred.
#define ZR_SHOP_PLATES                                                                                   \
  {"UI/shop_960/shop_bg.png", 930, 500, {62, 44, 70, 240}, {242, 186, 41, 255}, 18},                     \
      {"UI/shop_960/tab_btn.png", 130, 50, {150, 100, 50, 255}, {242, 186, 41, 255}, 12},                \
      {"UI/shop_960/tab_btn_on.png", 130, 50, {242, 186, 41, 255}, {255, 240, 190, 255}, 12},            \
      {"UI/shop_960/draw_bg_gem.png", 420, 330, {60, 90, 150, 255}, {120, 200, 250, 255}, 20},          \
      {"UI/shop_960/draw_bg_coin.png", 420, 330, {130, 60, 100, 255}, {240, 150, 190, 255}, 20},        \
      {"UI/shop_960/draw_btn.png", 180, 70, {200, 120, 40, 255}, {255, 220, 120, 255}, 16},             \
      {"UI/shop_960/lucky_tip.png", 380, 36, {30, 20, 40, 200}, {230, 90, 200, 255}, 12},               \
      {"UI/shop_960/show_card_btn.png", 110, 44, {84, 56, 30, 255}, {242, 186, 41, 255}, 12},           \
      {"UI/shop_960/iap_bg.png", 230, 190, {84, 56, 90, 255}, {242, 186, 41, 255}, 16},                \
      {"UI/shop_960/iap_add.png", 64, 32, {230, 60, 40, 255}, {255, 230, 120, 255}, 8},                 \
      {"UI/shop_960/moon_card.png", 56, 56, {250, 220, 90, 255}, {150, 110, 10, 255}, 28},              \
      {"UI/shop_960/price_btn.png", 160, 44, {250, 200, 60, 255}, {150, 90, 10, 255}, 12},              \
      {"UI/shop_960/iapicon1.png", 70, 70, {90, 200, 250, 255}, {20, 90, 160, 255}, 14},                \
      {"UI/shop_960/iapicon2.png", 76, 76, {90, 190, 250, 255}, {20, 90, 160, 255}, 14},                \
      {"UI/shop_960/iapicon3.png", 82, 82, {80, 170, 250, 255}, {20, 80, 160, 255}, 14},                \
      {"UI/shop_960/iapicon4.png", 86, 86, {70, 150, 240, 255}, {20, 70, 150, 255}, 14},                \
      {"UI/shop_960/iapicon5.png", 90, 90, {60, 130, 230, 255}, {20, 60, 140, 255}, 14},                \
      {"UI/shop_960/iapicon6.png", 90, 90, {50, 110, 220, 255}, {20, 50, 130, 255}, 14},                \
      {"UI/shop_960/iapicon7.png", 80, 80, {250, 220, 90, 255}, {150, 110, 10, 255}, 40},               \
      {"UI/shop_960/vipbg.png", 930, 276, {84, 56, 30, 240}, {160, 120, 60, 255}, 18},                  \
      {"UI/shop_960/vipbg_light.png", 930, 276, {120, 80, 30, 240}, {255, 216, 0, 255}, 18},            \
      {"UI/shop_960/gain_btn.png", 130, 50, {70, 170, 60, 255}, {230, 255, 230, 255}, 12},              \
      {"UI/shop_960/vip_bar_bg.png", 300, 22, {30, 30, 30, 255}, {140, 140, 140, 255}, 11},             \
      {"UI/shop_960/vip_bar.png", 296, 18, {123, 213, 43, 255}, {60, 120, 20, 255}, 9},                 \
      {"UI/shop_960/cover.png", 230, 190, {0, 0, 0, 150}, {0, 0, 0, 150}, 16},                          \
      {"UI/shop_960/shop_othericon1.png", 80, 80, {240, 120, 160, 255}, {140, 40, 80, 255}, 16},        \
      {"UI/shop_960/shop_othericon2.png", 80, 80, {150, 110, 70, 255}, {90, 60, 30, 255}, 16},          \
      {"UI/shop_960/shop_othericon3.png", 80, 80, {250, 210, 40, 255}, {170, 120, 10, 255}, 40},        \
      {"UI/secretshop_960/shop_bg.png", 660, 440, {50, 40, 70, 240}, {160, 120, 220, 255}, 18},         \
      {"UI/secretshop_960/item_bg.png", 296, 136, {242, 219, 174, 255}, {106, 57, 6, 255}, 14},         \
      {"UI/secretshop_960/buy_btn.png", 130, 48, {250, 200, 60, 255}, {150, 90, 10, 255}, 12},          \
      {"UI/secretshop_960/mask.png", 296, 136, {0, 0, 0, 140}, {0, 0, 0, 140}, 14},                     \
      {"UI/secretshop_960/allsold_bg.png", 180, 44, {150, 30, 30, 230}, {255, 200, 200, 255}, 10},      \
      {"UI/popup_960/messageicon_mines.png", 56, 56, {150, 110, 70, 255}, {250, 210, 40, 255}, 12},     \
      {"UI/popup_960/reward_frame.png", 580, 150, {220, 190, 140, 255}, {106, 57, 6, 255}, 14},         \
      {"UI/settle_960/icon_friendship.png", 36, 36, {240, 120, 160, 255}, {140, 40, 80, 255}, 18},      \
      {"card/big/mag1101.png", 220, 300, {90, 70, 160, 255}, {200, 180, 255, 255}, 24},                 \
      {"card/big/arc1102.png", 220, 300, {60, 130, 80, 255}, {180, 240, 190, 255}, 24},                 \
      {"card/big/pri1102.png", 220, 300, {170, 150, 80, 255}, {255, 240, 190, 255}, 24}

// The draw buttons' bitmap fonts: green for a free draw (ringed in dark green,
// so it reads on the orange plate), yellow for a paid one (ringed in dark
// brown, so it also reads on a yellow plate).
#define ZR_SHOP_FONTS {"UI/font/hanti_green24", true, 24, {123, 213, 43}, {20, 60, 10, 255}}, {"UI/font/yellowbtn", true, 24, {255, 220, 80}, {106, 57, 6, 255}}

// The item shops' titles, each shop's name on its plate (a LetteredPlate list).
#define ZR_SHOP_LETTERED_PLATES \
  {{"UI/title_img/text_secretshop.png", 240, 56, {160, 90, 200, 255}, {255, 230, 255, 255}, 14}, "神秘商店", 32, {255, 230, 255}}, \
  {{"UI/title_img/text_gemmart.png", 240, 56, {80, 170, 230, 255}, {230, 245, 255, 255}, 14}, "宝石商城", 32, {230, 245, 255}}, \
  {{"UI/title_img/text_pvpshop.png", 240, 56, {200, 80, 60, 255}, {255, 230, 220, 255}, 14}, "竞技场商店", 32, {255, 230, 220}}, \
  {{"UI/title_img/text_towershop.png", 240, 56, {110, 80, 170, 255}, {240, 230, 255, 255}, 14}, "无尽塔商店", 32, {240, 230, 255}}, \
  {{"UI/title_img/text_darkdoorshop.png", 240, 56, {60, 60, 70, 255}, {200, 200, 210, 255}, 14}, "黑暗之门商店", 32, {200, 200, 210}}, \
  {{"UI/title_img/text_guildshop.png", 240, 56, {70, 150, 80, 255}, {230, 255, 230, 255}, 14}, "公会商店", 32, {230, 255, 230}}
