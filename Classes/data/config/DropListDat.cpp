/*
 * Copies a drop row field by field; m_CustomDropProp is left out and so starts at 0 in the copy.
 */
#include "data/config/DropListDat.h"

DropListDat::~DropListDat() = default;

DropListDat* DropListDat::clone() const {
  auto* copy = new DropListDat();
  copy->setDropId(m_DropId);
  copy->setDropObjGroupId(m_DropObjGroupId);
  copy->setDropObjId(m_DropObjId);
  copy->setDropObjNum(m_DropObjNum);
  copy->setDropProp(m_DropProp);
  copy->setDropPriority(m_DropPriority);
  return copy;
}
