// encode: byte-level checks of texts from outside (nicknames, chat, files).
#pragma once

namespace encode {

// Whether the bytes are UTF-8 by lead byte and continuation count (lead
// 0x00-0x7F alone, 0xC0-0xDF one continuation, 0xE0-0xEF two, 0xF0-0xF4
// three; continuations 0x80-0xBF). Over-long forms and surrogates pass; a
// sequence cut short by the end does not. Empty input is valid; null data is
// valid only with length 0.
bool isUtf8(const unsigned char* data, unsigned length);

}  // namespace encode
