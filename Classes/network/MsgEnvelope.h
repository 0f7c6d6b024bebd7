// The message envelope: a JSON message travels as {"data": Base64 of its
// ciphered compact JSON text}, in both directions.
#pragma once
#include <jansson.h>

// A new envelope object the caller releases, or null when the message is null
// or cannot be ciphered: a message that cannot be ciphered is never sent in
// the clear.
json_t* msgEncryption(const json_t* message);

// A new tree with the deciphered message, or the body itself (not a new
// reference) when it carries no usable envelope: the server framework answers
// some errors in plain JSON. Null for null.
json_t* msgDecryption(json_t* body);
