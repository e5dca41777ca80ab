#pragma once
// A small self-contained scene that shows this layer's pieces together, headless or in a
// window: a camera, a full-screen background, ground, three round characters (one animated,
// one flipped, on different sorting orders), a falling-star particle system and, when a font
// can be loaded, a screen-space label. Tests and the frame benchmark build it.
#include <string>

namespace engine {

class Scene;
class RenderModule;

class SampleScene {
  public:
    // Objects: "Main Camera" (tagged MainCamera, orthographic size 5 at z = -10, clear colour
    // kSky), "Background", "Ground", "Red", "Yellow", "Purple" (animated), "Stars".
    static void Build(Scene& scene);
    // Draws `text` in the upper left corner of the frame (white, 48 px) on every frame.
    // Returns the overlay id, or 0 when the font cannot be loaded (the font logs why).
    static int AddLabel(RenderModule& render, const std::string& fontPath, const std::string& text);
};

}  // namespace engine
