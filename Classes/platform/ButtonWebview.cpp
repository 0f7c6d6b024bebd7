/*
 * Builds the Java button from the name and the page address.
 */
#include "platform/ButtonWebview.h"

#include "platform/JavaObjectBuilder.h"

jobject ButtonWebview::getJavaObject() {
  return JavaObjectBuilder("com/varnel/pylk/pemba/BtnWeb").text("setmName", name()).text("setmUrl", m_url).take();
}
