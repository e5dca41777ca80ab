/*
 * Builds sprite clips and turns elapsed seconds into a frame by multiplying them with the frame
 * rate.
 */
#include "engine/scene2d/animation_clip.h"

#include <cmath>

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name,
                                                     std::vector<std::shared_ptr<Sprite>> frames,
                                                     float frameRate, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->frames = std::move(frames);
    clip->frameRate = frameRate;
    clip->loop = loop;
    return clip;
}

float AnimationClip::length() const {
    if (frames.empty() || !(frameRate > 0)) return 0;
    return static_cast<float>(frames.size()) / frameRate;
}

const std::shared_ptr<Sprite>& AnimationClip::FrameAt(float seconds) const {
    // Static, so the reference returned for an empty clip outlives the call.
    static const std::shared_ptr<Sprite> none;
    if (frames.empty()) return none;
    const long count = static_cast<long>(frames.size());
    // Written as negations so that NaN also gives the first frame instead of reaching the integer
    // cast.
    if (!(frameRate > 0) || !(seconds > 0)) return frames.front();
    // A hair of slack so that a time landing on a frame boundary shows the new frame.
    long index = static_cast<long>(std::floor(seconds * frameRate + 1e-4));
    // With 4 frames at 12 a second, 0.5 s gives index 6: frame 2 when looping, otherwise the last
    // one, 3.
    index = loop ? index % count : std::min(index, count - 1);
    return frames[static_cast<size_t>(index)];
}

}  // namespace engine
