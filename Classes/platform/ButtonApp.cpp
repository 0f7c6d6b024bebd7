/*
 * Builds the Java button by passing both texts to its setters.
 */
#include "platform/ButtonApp.h"

#include "platform/JavaObjectBuilder.h"

jobject ButtonApp::getJavaObject() {
  return JavaObjectBuilder("com/varnel/pylk/pemba/BtnApp")
      .text("setmName", name())
      .text("setmMessageExt", m_messageExt)
      .take();
}
