#include "data/config/SignInDat.h"

SignInDat::~SignInDat() = default;
