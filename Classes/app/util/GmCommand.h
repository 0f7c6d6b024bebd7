// GmCommand: the operator command hook on outgoing global chat lines. The
// game recognises no command on the client; the text goes on unchanged.
#pragma once
#include <string>

class GmCommand {
 public:
  static std::string processCmd(const std::string& text) { return text; }
};
