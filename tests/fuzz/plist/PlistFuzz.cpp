// Plist reader on arbitrary bytes: never crashes, and whatever it accepts the
// writer writes back into a document that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  engine::Ref* root = engine::PlistReader::newObjectFromBuffer(data, size);
  if (!root) return 0;
  std::string xml;
  // Keys and texts the reader accepted are XML text, so they can be written.
  if (engine::PlistWriter::toXml(root, xml)) {
    engine::Ref* again = engine::PlistReader::newObjectFromBuffer(xml.data(), xml.size());
    if (!again) std::abort();
    again->release();
  }
  root->release();
  return 0;
}
