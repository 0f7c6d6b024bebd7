// ShaderProgram: what the renderer does with a textured quad's pixels. The
// software renderer knows the four programs by their kind; the mask program
// also reads the texture bound to its "u_mask" uniform. Every program
// multiplies its result by the vertex colour.
#pragma once
#include <map>
#include <string>

#include "engine/Ref.h"

namespace engine {

class Texture2D;

class ShaderProgram : public Ref {
 public:
  enum class Kind {
    PositionTextureColor,  // the texture as it is
    Grayscale,             // rgb replaced by its luminance, alpha kept
    Dark,                  // rgb times 0.6, alpha kept
    ControlSwitch,         // the texture times the mask's colour (all four channels)
  };

  static ShaderProgram* create(Kind kind, const std::string& key);
  ~ShaderProgram() override;

  Kind getKind() const { return m_kind; }
  const std::string& getKey() const { return m_key; }
  // Retained; a null texture removes the uniform.
  void setUniformTexture(const std::string& name, Texture2D* texture);
  Texture2D* getUniformTexture(const std::string& name) const;

 private:
  Kind m_kind = Kind::PositionTextureColor;
  std::string m_key;
  std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
