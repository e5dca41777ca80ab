/*
 * Turns fired impulses into one summed offset. GenerateImpulseWithVelocity copies a source's
 * settings into a record on a list in the current Scene2DState, which all sources share; SignalAt
 * drops finished records and sums what the rest give at the asked time. CameraBrain asks in each
 * LateUpdate and adds the x and y to the camera's position.
 */
#include "engine/scene2d/impulse_source.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene2d/scene2d_state.h"

namespace engine {

namespace {

constexpr int kWaves = RunningImpulse::kWaves;
constexpr float kFrequencies[kWaves] = {2.3f, 3.7f, 5.9f, 8.1f, 11.3f, 13.7f};
constexpr float kWeights[kWaves] = {0.3f, 0.24f, 0.18f, 0.13f, 0.09f, 0.06f};  // sum 1
constexpr float kShakeHz = 8.0f;

using Impulse = RunningImpulse;

std::vector<Impulse>& Running() {
    return Scene2DState::Current().impulses;
}

}  // namespace

void ImpulseSource::GenerateImpulseWithVelocity(const glm::vec3& velocity) {
    Impulse i;
    i.start = Time::time();
    i.attack = std::max(0.0f, attackTime);
    i.sustain = std::max(0.0f, sustainTime);
    i.decay = std::max(0.0f, decayTime);
    i.signal = signal;
    i.frequencyGain = frequencyGain;
    i.velocity = velocity * amplitudeGain;
    // Random phases per wave and axis keep impulses with equal settings from moving alike.
    for (int k = 0; k < kWaves; ++k) {
        i.phaseX[k] = Random::value() * glm::two_pi<float>();
        i.phaseY[k] = Random::value() * glm::two_pi<float>();
    }
    // With all three times zero or negative, nothing is stored.
    if (i.attack + i.sustain + i.decay > 0) Running().push_back(i);
}

// Reading also prunes: an impulse finished at `time` is gone for later calls, even for an earlier
// time.
glm::vec3 ImpulseSource::SignalAt(double time) {
    auto& running = Running();
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [time](const Impulse& i) { return i.Finished(time); }),
                  running.end());
    glm::vec3 sum(0.0f);
    for (const Impulse& i : running) {
        const float t = static_cast<float>(time - i.start);
        const float env = i.Envelope(t);
        if (env == 0) continue;
        switch (i.signal) {
            case ImpulseSignal::Bump:
                sum += i.velocity * env;
                break;
            case ImpulseSignal::Shake:
                sum += i.velocity *
                       (env * std::sin(glm::two_pi<float>() * kShakeHz * i.frequencyGain * t));
                break;
            case ImpulseSignal::Noise: {
                float x = 0, y = 0;
                for (int k = 0; k < kWaves; ++k) {
                    const float w = glm::two_pi<float>() * kFrequencies[k] * i.frequencyGain * t;
                    x += kWeights[k] * std::sin(w + i.phaseX[k]);
                    y += kWeights[k] * std::sin(w + i.phaseY[k]);
                }
                // Only the velocity's length counts, not its direction. The weights sum to 1, so
                // velocity (3, 4, 0) at env 0.5 moves each axis by at most 2.5.
                sum += glm::vec3(x, y, 0) * (glm::length(i.velocity) * env);
                break;
            }
        }
    }
    return sum;
}

// Finished impulses still count until the next SignalAt drops them.
int ImpulseSource::ActiveImpulses() {
    return static_cast<int>(Running().size());
}
void ImpulseSource::ClearAll() {
    Running().clear();
}

}  // namespace engine
