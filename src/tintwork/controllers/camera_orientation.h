#pragma once
namespace Tintwork::Controllers {

// Rotation of the canvas camera about its view axis.
enum class CameraOrientation : int {
    Horizontal = 0,
    Horizontal180 = 1,
    Vertical90 = 2,
    VerticalMinus90 = 3
};

}  // namespace Tintwork::Controllers
