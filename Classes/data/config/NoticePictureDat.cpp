/*
 * Defines the row's virtual destructor apart from its class.
 */
#include "data/config/NoticePictureDat.h"

NoticePictureDat::~NoticePictureDat() = default;
