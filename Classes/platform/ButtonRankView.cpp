/*
 * Builds the Java counterpart of the button, handing each stored text to the setter meant for it.
 */
#include "platform/ButtonRankView.h"

#include "platform/JavaObjectBuilder.h"

jobject ButtonRankView::getJavaObject() {
  return JavaObjectBuilder("com/varnel/pylk/pemba/BtnRank")
      .text("setmName", name())
      .text("setmTitle", m_title)
      .text("setmRankViewButtonName", m_buttonName)
      .text("setmMessageExt", m_messageExt)
      .take();
}
