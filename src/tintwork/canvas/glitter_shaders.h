#pragma once
// The two passes of the canvas sparkle:
//   "Tintwork/Glitter": writes a sparkle mask of "_MainTex" (the camera's image) into a small
//     target: bright twinkling points on painted pixels (coloured ones; the white paper and the
//     grey-to-black outline stay dark). Which target pixels sparkle, and when, depends only on
//     the pixel and "_Time" (seconds), so a frame is the same on every run. "_Density" is the
//     share of pixels that are sparkle points (0..1), "_Speed" twinkles per second.
//     The mask is written to red (and green and blue), alpha 255, opaque.
//   "Tintwork/MixGlitters": "_MainTex" plus "_GlitterMaskTex"'s red times "_GlitterColor"
//     times "_Intensity", added and clamped, opaque. Where the mask is 0 the image is unchanged.
#include <cstdint>

namespace Tintwork::Canvas {

// Registers both shaders with the engine (again replaces them).
void RegisterGlitterShaders();

// The mask value (0..255) of target pixel (x, y) at `time` for a source pixel of that colour;
// the glitter pass writes exactly this.
uint8_t GlitterMaskValue(int x, int y, float time, uint8_t r, uint8_t g, uint8_t b, float density,
                         float speed);

}  // namespace Tintwork::Canvas
