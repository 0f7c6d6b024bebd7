/*
 * Chains the picture URL and both sizes into a new MsgImage, which take() hands over.
 */
#include "platform/TypeInfoImage.h"

#include "platform/JavaObjectBuilder.h"

jobject TypeInfoImage::getJavaObject() {
  return JavaObjectBuilder("com/varnel/pylk/pemba/MsgImage")
      .text("setmPicUrl", first())
      .integer("setmHeight", m_height)
      .integer("setmWidth", m_width)
      .take();
}
