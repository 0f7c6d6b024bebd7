// The machine's device facts that the Java stand-in (AppUtil) would otherwise
// read from files in interpreted Java at the launch, read natively before the
// VM exists and handed to it as system properties, as a phone's platform
// holds them ready.
#pragma once

#include <string>
#include <vector>

namespace host {

// "key=value" texts for -D options: zr.device.id (the machine id, when it is
// one), zr.device.name (the DMI product name, empty when there is none),
// zr.device.memory (MemTotal in MB) and zr.cpu.model (the first core's model
// name). A fact that cannot be read, or whose text is not plain printable
// ASCII, is left out; the stand-in then reads that one itself, with the same
// answer.
std::vector<std::string> deviceFactProperties();

}  // namespace host
