/*
 * Fills a MsgLink with the icon from first() and the page from m_url.
 */
#include "platform/TypeInfoLink.h"

#include "platform/JavaObjectBuilder.h"

jobject TypeInfoLink::getJavaObject() {
  return JavaObjectBuilder("com/varnel/pylk/pemba/MsgLink").text("setmIconUrl", first()).text("setmUrl", m_url).take();
}
