#pragma once
// A source of camera shake. Each GenerateImpulse starts one impulse: a signal shaped by an
// envelope that rises over attackTime, holds for sustainTime and fades over decayTime, scaled
// by amplitudeGain and the impulse's velocity (defaultVelocity x force). Every CameraBrain
// adds the sum of the running impulses to its live view.
//
// Signals: Bump pushes once along the velocity and back; Shake swings along it at 8 Hz x
// frequencyGain; Noise is a sum of six sines of different frequencies in x and y, phases
// drawn from engine::Random per impulse (so a seeded run repeats).
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

enum class ImpulseSignal { Bump, Shake, Noise };

class ImpulseSource : public Component {
  public:
    float attackTime = 0.0f;
    float sustainTime = 0.2f;
    float decayTime = 0.7f;
    ImpulseSignal signal = ImpulseSignal::Noise;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    glm::vec3 defaultVelocity{0, -1, 0};

    void GenerateImpulse() { GenerateImpulseWithVelocity(defaultVelocity); }
    void GenerateImpulse(float force) { GenerateImpulseWithVelocity(defaultVelocity * force); }
    void GenerateImpulseWithVelocity(const glm::vec3& velocity);

    // The summed offset of every impulse at scaled time `time`; finished impulses are dropped.
    static glm::vec3 SignalAt(double time);
    static int ActiveImpulses();
    static void ClearAll();
};

}  // namespace engine
