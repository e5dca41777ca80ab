/*
 * Registers the one living AudioState as the current one and clears it on destruction.
 */
#include "engine/audio/audio_state.h"

#include "engine/audio/audio_clip.h"

namespace engine {

AudioState::AudioState() {
    JOY_ASSERT(!current, "a second engine state while one lives");
    current = this;
}

AudioState::~AudioState() {
    current = nullptr;
}

}  // namespace engine
