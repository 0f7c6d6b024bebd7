/*
 * Wraps a message for sending and unwraps a received body. msgEncryption() prints the JSON,
 * ciphers the text and puts it under "data"; msgDecryption() runs the same steps backwards.
 */
#include "network/MsgEnvelope.h"

#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "network/DataCryptoUtil.h"
#include "pc_json.h"

json_t* msgEncryption(const json_t* message) {
  if (!message) return nullptr;
  char* text = json_dumps(message, JSON_COMPACT | JSON_ENCODE_ANY);
  if (!text) return nullptr;
  unsigned cipheredLength = 0;
  char* ciphered = DataCryptoUtil::encrypt(text, static_cast<unsigned>(std::strlen(text)), cipheredLength);
  // The dump goes back through pc_jsonp_free(), while the cipher's buffer is malloc'ed and goes to
  // std::free().
  pc_jsonp_free(text);
  if (!ciphered) {
    engine::log("msgEncryption: the message could not be ciphered and is not sent");
    return nullptr;
  }
  json_t* envelope = json_object();
  json_object_set_new(envelope, "data", json_stringn(ciphered, cipheredLength));
  std::free(ciphered);
  return envelope;
}

json_t* msgDecryption(json_t* body) {
  if (!body) return nullptr;
  json_t* data = json_object_get(body, "data");
  if (!json_is_string(data)) return body;
  unsigned plainLength = 0;
  unsigned char* plain = DataCryptoUtil::decrypt(json_string_value(data),
                                                 static_cast<unsigned>(json_string_length(data)), plainLength);
  if (!plain) return body;
  json_error_t error;
  json_t* message = json_loadb(reinterpret_cast<const char*>(plain), plainLength, JSON_DECODE_ANY, &error);
  std::free(plain);
  // The caller must compare the result with body: a different pointer is a second tree to release
  // as well.
  return message ? message : body;
}
