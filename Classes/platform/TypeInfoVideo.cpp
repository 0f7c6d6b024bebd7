/*
 * Fills a MsgVideo with the inherited picture and size fields, plus the media URL it adds itself.
 */
#include "platform/TypeInfoVideo.h"

#include "platform/JavaObjectBuilder.h"

jobject TypeInfoVideo::getJavaObject() {
  return JavaObjectBuilder("com/varnel/pylk/pemba/MsgVideo")
      .text("setmPicUrl", first())
      .text("setmMediaUrl", m_mediaUrl)
      .integer("setmHeight", m_height)
      .integer("setmWidth", m_width)
      .take();
}
