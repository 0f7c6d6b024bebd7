// Must not compile with what the battle rules see: a node in the rules.
#include "engine/Node.h"
