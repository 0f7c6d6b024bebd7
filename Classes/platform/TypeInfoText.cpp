/*
 * Builds a MsgText through JavaObjectBuilder, with no field set here.
 */
#include "platform/TypeInfoText.h"

#include "platform/JavaObjectBuilder.h"

jobject TypeInfoText::getJavaObject() { return JavaObjectBuilder("com/varnel/pylk/pemba/MsgText").take(); }
