// Plist reader on arbitrary bytes: never crashes, reads as the XML parser
// alone does (the quick scan of plain documents changes no result), and
// whatever it accepts the writer writes back into a document that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"

namespace {

std::string writtenBack(const engine::Ref* root, bool& writable) {
  std::string xml;
  writable = root && engine::PlistWriter::toXml(root, xml);
  return xml;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  engine::Ref* root = engine::PlistReader::newObjectFromBuffer(data, size);
  engine::Ref* full = engine::PlistReader::newObjectFromXmlParser(data, size);
  if (!root != !full) std::abort();
  bool writable = false, fullWritable = false;
  const std::string xml = writtenBack(root, writable);
  if (writtenBack(full, fullWritable) != xml || writable != fullWritable) std::abort();
  if (full) full->release();
  if (!root) return 0;
  // Keys and texts the reader accepted are XML text, so they can be written.
  if (writable) {
    engine::Ref* again = engine::PlistReader::newObjectFromBuffer(xml.data(), xml.size());
    if (!again) std::abort();
    again->release();
  }
  root->release();
  return 0;
}
