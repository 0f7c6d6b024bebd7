// LayoutReader: builds widget trees from layout files, "UI/" + stem +
// ".json" in the schema of docs/layout-format.md. createNode gives the form
// the screens expect: a plain node whose first child is a touch group whose
// root widget holds the file's top widget. Pictures and fonts named in a
// file are looked up as given, then under the base path.
#pragma once
#include <string>

namespace engine {
class Node;
namespace ui {

class Widget;

class LayoutReader {
 public:
  // Nesting deeper than this is refused (a hostile file must not exhaust the stack).
  static constexpr int kMaxDepth = 64;

  static LayoutReader* getInstance();
  void setFilePath(const std::string& basePath) { m_basePath = basePath; }
  const std::string& getFilePath() const { return m_basePath; }

  // Null (with the reason logged and kept in getLastError) when the file is
  // missing, is not JSON, or breaks the schema.
  Node* createNode(const std::string& file);
  Widget* widgetFromFile(const std::string& file);
  Widget* widgetFromText(const std::string& json);
  const std::string& getLastError() const { return m_lastError; }

  // A file name as the reader resolves it (given, else under the base path).
  std::string resolve(const std::string& name) const;

 private:
  std::string m_basePath;
  std::string m_lastError;
};

}  // namespace ui
}  // namespace engine
