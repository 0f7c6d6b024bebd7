// HeadIcon: a card's head picture drawn through the round head mask, as the
// sell dialog, the upgrade panel and the card book show it.
#pragma once
#include <string>

class MaskSprite;

namespace HeadIcon {
constexpr const char* kMask = "UI/friend_960/friend_touxiangdi_mask.png";
// An empty masked head (autoreleased).
MaskSprite* create();
void show(MaskSprite* head, const std::string& picture);
}  // namespace HeadIcon
