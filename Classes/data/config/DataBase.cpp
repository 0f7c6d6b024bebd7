/*
 * Holds the virtual destructor that lets rows be deleted through DataBase pointers.
 */
#include "data/config/DataBase.h"

DataBase::~DataBase() = default;
