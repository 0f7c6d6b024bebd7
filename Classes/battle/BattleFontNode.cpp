/*
 * Draws the bitmap-font labels found two levels down, sorted so that labels sharing a font picture
 * are drawn together. visit replaces the normal child traversal, so holders and their other
 * children are not drawn here.
 */
#include "battle/BattleFontNode.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/BMFontConfiguration.h"
#include "engine/LabelBMFont.h"

namespace {

// The page picture a font file names; read once per font file.
const std::string& pictureOfFont(const std::string& fntFile) {
  // Keeps the answer for the life of the program. A font file that fails to load is cached as an
  // empty name, so it is not tried again on each comparison of the sort.
  static std::map<std::string, std::string> cache;
  auto it = cache.find(fntFile);
  if (it != cache.end()) return it->second;
  std::string picture;
  if (engine::BMFontConfiguration* config = engine::BMFontConfiguration::createWithFile(fntFile)) {
    picture = config->getAtlasName();
  }
  return cache.emplace(fntFile, picture).first->second;
}

}  // namespace

BattleFontNode* BattleFontNode::create() {
  auto* node = new BattleFontNode();
  node->autorelease();
  return node;
}

bool BattleFontNode::sorter_fontnode(engine::LabelBMFont* a, engine::LabelBMFont* b) {
  int byPicture = pictureOfFont(a->getFntFile()).compare(pictureOfFont(b->getFntFile()));
  if (byPicture != 0) return byPicture < 0;
  if (a->getParent()->getZOrder() != b->getParent()->getZOrder())
    return a->getParent()->getZOrder() < b->getParent()->getZOrder();
  return a->getZOrder() < b->getZOrder();
}

void BattleFontNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) {
  if (!isVisible()) return;
  m_worldTransform = parentTransform.concat(nodeToParentTransform());
  std::vector<engine::LabelBMFont*> labels;
  for (engine::Node* holder : getChildren()) {
    for (engine::Node* child : holder->getChildren()) {
      if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) labels.push_back(label);
    }
  }
  std::sort(labels.begin(), labels.end(), sorter_fontnode);
  for (engine::LabelBMFont* label : labels) {
    engine::Node* holder = label->getParent();
    // Holders are not visited themselves, so their visibility has to be checked here.
    if (!holder->isVisible()) continue;
    // The holder's transform is added by hand for the same reason; without it labels would be
    // drawn at the layer's origin.
    label->visit(renderer, m_worldTransform.concat(holder->nodeToParentTransform()));
  }
}
