/*
 * Checks a buffer one sequence at a time, stopping at the first bad one.
 */
#include "app/util/Encode.h"

namespace encode {

bool isUtf8(const unsigned char* data, unsigned length) {
  if (!data) return length == 0;
  for (unsigned i = 0; i < length;) {
    unsigned char lead = data[i];
    unsigned extra;
    if (lead <= 0x7F) {
      extra = 0;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    // As i < length, this cannot wrap. E4 B8 alone needs 2 more bytes but has 1, so it fails.
    if (extra > length - i - 1) return false;
    for (unsigned k = 1; k <= extra; ++k) {
      if ((data[i + k] & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace encode
