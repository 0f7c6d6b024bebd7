// ZRContentType: what a keyframe shows: nothing, a sprite frame or a nested animation.
#pragma once

namespace zr::animation {

enum ZRContentType { kContentNone = 0, kContentImage = 1, kContentAnima = 2 };

}  // namespace zr::animation
