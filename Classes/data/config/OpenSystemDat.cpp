#include "data/config/OpenSystemDat.h"

// A feature counts as already announced until a screen says otherwise.
OpenSystemDat::OpenSystemDat() = default;
OpenSystemDat::~OpenSystemDat() = default;
