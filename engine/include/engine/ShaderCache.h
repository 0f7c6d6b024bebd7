// ShaderCache: the programs by key. It starts with the plain program and the
// three the game draws with; a game may add its own under new keys.
#pragma once
#include <map>
#include <string>

namespace engine {

class ShaderProgram;

class ShaderCache {
 public:
  static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
  static constexpr const char* kGrayscale = "ShaderPositionTextureColorGrayscale";
  static constexpr const char* kDark = "ShaderPositionTextureColorDark";
  static constexpr const char* kControlSwitch = "Shader_ControlSwitch";

  static ShaderCache* getInstance();
  // Null for an unknown key.
  ShaderProgram* programForKey(const std::string& key) const;
  void addProgram(ShaderProgram* program, const std::string& key);

 private:
  ShaderCache();
  std::map<std::string, ShaderProgram*> m_programs;
};

}  // namespace engine
