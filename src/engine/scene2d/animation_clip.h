#pragma once
// A frame animation: sprites shown one after another at frameRate frames a second, from the
// first again when it loops, or holding the last frame when it does not.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene2d/sprite.h"

namespace engine {

class AnimationClip {
  public:
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float frameRate = 12.0f;
    bool loop = true;

    static std::shared_ptr<AnimationClip> Create(std::string name,
                                                 std::vector<std::shared_ptr<Sprite>> frames,
                                                 float frameRate = 12.0f, bool loop = true);

    // Seconds for one pass over the frames (0 without frames or with a frame rate <= 0).
    float length() const;
    // The frame shown `seconds` after the clip started; null without frames.
    const std::shared_ptr<Sprite>& FrameAt(float seconds) const;
};

}  // namespace engine
