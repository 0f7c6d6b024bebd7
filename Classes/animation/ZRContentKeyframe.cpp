/*
 * Keeps a content key's name as a counted engine reference, swapped by the setter and dropped on
 * destruction.
 */
#include "animation/ZRContentKeyframe.h"

#include "engine/String.h"

namespace zr::animation {

ZRContentKeyframe::~ZRContentKeyframe() { engine::safeRelease(m_contentName); }

void ZRContentKeyframe::setContentName(engine::String* name) { engine::safeAssign(m_contentName, name); }

}  // namespace zr::animation
