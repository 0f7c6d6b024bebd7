// TypeInfoText: a text-only game-center message body.
#pragma once
#include <string>

#include "platform/RVMessageTypeInfo.h"

class TypeInfoText : public RVMessageTypeInfo {
 public:
  TypeInfoText() : RVMessageTypeInfo("") {}
  jobject getJavaObject() override;
};
