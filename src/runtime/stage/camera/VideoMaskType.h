#pragma once

namespace runtime {

/// The shape that the camera's picture is cut to.
enum class VideoMaskType { None = 0, Ellipse = 1, Rectangle = 2 };

}
