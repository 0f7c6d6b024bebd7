// The network manager's two chat requests, as the native chat window needs
// them: the line is filtered and goes out as the Base64 of its UTF-8 bytes.
#include "app/util/WordsFilter.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "network/NetManager.h"

namespace {
engine::Dictionary* chatParams(const std::string& message) {
  engine::Dictionary* params = engine::Dictionary::create();
  params->setObject(engine::String::create(engine::Base64::encode(WordsFilter::filter(message))), "chat");
  return params;
}
}  // namespace

int NetManager::requestGlobalChat(const std::string& message) {
  return request("gamelogic.chatHandler.globalChat", chatParams(message));
}

int NetManager::requestPrivateChat(const std::string& message, const std::string& target) {
  engine::Dictionary* params = chatParams(message);
  params->setObject(engine::String::create(target), "target");
  return request("gamelogic.chatHandler.privateChat", params);
}
