// The words written on the generated title plates of the card and shop
// screens (a title picture is the screen's name drawn on a plate), in the
// game's own words. Included by the UI asset generator only.
#pragma once

struct TitleCaption {
  const char* picture;
  const char* caption;
};

// clang-format off
#define ZR_TITLE_CAPTIONS                                              \
  {"UI/title_img/text_card.png", "卡牌"},                              \
  {"UI/title_img/text_cardsell.png", "出售卡牌"},                      \
  {"UI/title_img/text_selectcard.png", "选择卡牌"},                    \
  {"UI/title_img/text_sendcard.png", "赠送卡牌"},                      \
  {"UI/title_img/text_secretshop.png", "神秘商店"},                    \
  {"UI/title_img/text_gemmart.png", "宝石商城"},                       \
  {"UI/title_img/text_pvpshop.png", "竞技场商店"},                     \
  {"UI/title_img/text_towershop.png", "无尽塔商店"},                   \
  {"UI/title_img/text_darkdoorshop.png", "黑暗之门商店"},              \
  {"UI/title_img/text_guildshop.png", "公会商店"}
// clang-format on
