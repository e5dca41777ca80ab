#pragma once
// A particle emitter drawn as camera-facing sprites (one draw for the whole system).
//
// Emission: rateOverTime x rateOverTimeMultiplier particles a second while playing and
// emission.enabled, plus bursts at given times of each cycle of `duration` seconds (cycles
// repeat when looping; otherwise emission ends after one). Each particle starts with values
// drawn from the start ranges, from a point of the shape, moving along the shape's direction;
// it falls with 9.81 x gravityModifier x gravityModifierMultiplier units/s^2, and its size and
// colour follow the over-lifetime curves (times the start values) when those are enabled.
// Time is scaled time x simulationSpeed.
//
// States: Play starts (or resumes after Pause); Pause freezes everything; Stop ends emission
// while live particles play out (isPlaying stays true until the last one dies, then
// isStopped); Clear removes the live particles. Randomness comes from a per-system source
// seeded from engine::Random when the system wakes, so runs with a seed repeat.
//
// Shapes (in the object's local space, the direction is local +y unless said):
//   Cone:   from a point on a segment of `radius` across x, spreading up to `angle` degrees
//           either side of +y.
//   Circle: from a point inside a circle of `radius`, moving outwards.
//   Box:    from a point inside a box of `boxSize`, moving along +y.
// With the shape module disabled particles start at the origin moving along +y.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene2d/curve.h"
#include "engine/scene2d/gradient.h"
#include "engine/scene2d/renderer.h"
#include "engine/scene2d/sprite.h"

namespace engine {

// A value drawn uniformly from [min, max] for each particle; a single number is a constant.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant)
        : min(constant), max(constant) {}  // NOLINT: a number reads as a constant
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float constant() const { return max; }
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 30;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Circle, Box };

class ParticleSystem : public Renderer {
  public:
    static constexpr float kGravity = 9.81f;

    struct MainModule {
        float duration = 5;
        bool looping = true;
        MinMaxFloat startLifetime{5};
        MinMaxFloat startSpeed{5};
        MinMaxFloat startSize{1};
        MinMaxFloat startRotation{0};  // degrees, counter-clockwise
        Color startColor = Color::White();
        float gravityModifier = 0;
        float gravityModifierMultiplier = 1;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        float rateOverTimeMultiplier = 1;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;
        float radius = 1;
        glm::vec2 boxSize{1, 1};
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        Curve size;  // times startSize
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // times startColor
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    // What each particle shows; empty: a soft white dot. The particle's size is its height.
    std::shared_ptr<Sprite> sprite;

    ParticleSystem();
    ~ParticleSystem() override;

    void Play();
    void Pause();
    void Stop();
    void Clear();
    // Emits `count` particles now (also while stopped or with emission disabled).
    void Emit(int count);

    bool isPlaying() const { return state == State::Playing; }
    bool isPaused() const { return state == State::Paused; }
    bool isStopped() const { return state == State::Stopped; }
    bool isEmitting() const { return state == State::Playing && emitting; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime; }
    // True while emitting or while particles live.
    bool IsAlive() const { return isEmitting() || !particles.empty(); }

    // Advances the simulation by `seconds` (Update does this with the frame's time).
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;
    Bounds GetBounds() const override;
    void Prepare(const RenderContext& context, DrawParts& parts) override;
    void Draw(const RenderContext& context) override;

  private:
    // The particles as quads into `mesh`; false when there is nothing to draw.
    bool BuildMesh();
    glm::mat4 MeshMatrix() const;
    enum class State { Stopped, Playing, Paused };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age, lifetime, size, rotation;
    };

    void EmitFrom(int count, float dt);
    void SpawnOne(const glm::vec3& emitterWorld, float preAge);
    float Random01();
    float Range(const MinMaxFloat& r);

    State state = State::Stopped;
    State pausedFrom = State::Stopped;
    bool emitting = false;
    bool firstTick = false;  // bursts at time 0 are due on the first step after Play
    float cycleTime = 0;
    float emitAccumulator = 0;
    uint64_t rng = 0x9E3779B97F4A7C15ull;
    glm::vec3 lastEmitterWorld{0.0f};
    bool haveLastEmitter = false;
    std::vector<Particle> particles;

    Mesh mesh;
    std::shared_ptr<Material> material;
};

}  // namespace engine
