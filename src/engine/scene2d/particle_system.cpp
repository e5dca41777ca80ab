/*
 * Simulates short-lived particles and turns them into one mesh of quads. Update scales the frame
 * time for Simulate, which first ages and moves the live particles and then spawns new ones
 * through EmitFrom and SpawnOne. Two shared values steer this: state says whether time passes,
 * emitting whether the cycle still produces particles. Positions are stored in world or object
 * space after main.simulationSpace, and gravity, bounds and the mesh matrix follow the same
 * choice. Prepare must run before Draw, because it builds the mesh and material that Draw uses.
 */
#include "engine/scene2d/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/shader.h"

namespace engine {

namespace {

// A soft round dot, made once, for systems without a sprite.
const std::shared_ptr<Sprite>& DefaultDot() {
    static const std::shared_ptr<Sprite> dot = [] {
        constexpr int kSize = 32;
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres map to -1..1 across the image: x = 0 gives -0.969 and x = 31 gives
                // 0.969.
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to half the radius, then a linear fade to nothing at the edge: d =
                // 0.75 gives 0.5.
                float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
                image.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
            }
        return Sprite::Create(std::make_shared<Texture>(std::move(image), "ParticleDot"),
                              {0.5f, 0.5f}, kSize);
    }();
    return dot;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    mesh.name = "Particles";
    mesh.MarkDynamic();
}

ParticleSystem::~ParticleSystem() = default;

float ParticleSystem::Random01() {
    // xorshift64*: cheap, and the same sequence for the same seed everywhere.
    rng ^= rng >> 12;
    rng ^= rng << 25;
    rng ^= rng >> 27;
    // The shift keeps the top 24 bits, which a float holds exactly, so the result can be 0 but
    // never rounds up to 1.
    return static_cast<float>((rng * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

float ParticleSystem::Range(const MinMaxFloat& r) {
    // A constant draws no random number, so turning a range into a constant shifts the sequence
    // for every later value.
    return r.min == r.max ? r.max : r.min + (r.max - r.min) * Random01();
}

void ParticleSystem::Awake() {
    uint64_t a = static_cast<uint32_t>(Random::Range(0, 0x7fffffff));
    uint64_t b = static_cast<uint32_t>(Random::Range(0, 0x7fffffff));
    // The low bit is forced on because a zero state would make the generator return zero for ever.
    rng = (a << 32 | b) | 1u;
    // The clamp keeps a negative limit from becoming a huge size and a very large one from
    // reserving everything up front; the vector can still grow past it.
    particles.reserve(static_cast<size_t>(std::clamp(main.maxParticles, 0, 100000)));
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A pause taken while playing resumes with its cycle time and accumulator intact. One taken
    // while stopped falls through to a fresh start.
    if (state == State::Paused) {
        state = pausedFrom;
        if (state == State::Playing) return;
    }
    // Playing again during emission does not restart the cycle; after Stop it begins a new one
    // beside the particles still alive.
    if (state == State::Playing && emitting) return;
    state = State::Playing;
    emitting = true;
    firstTick = true;
    cycleTime = 0;
    emitAccumulator = 0;
    // Forgets the old position, so the first particles are not strewn along a move made before
    // this start.
    haveLastEmitter = false;
}

void ParticleSystem::Pause() {
    // Without this test a second Pause would store Paused as the state to return to.
    if (state == State::Paused) return;
    pausedFrom = state;
    state = State::Paused;
}

void ParticleSystem::Stop() {
    emitting = false;
    // The pause itself stays in force; only the state that Play will return to changes.
    if (state == State::Paused)
        pausedFrom = particles.empty() ? State::Stopped : State::Playing;
    else if (particles.empty())
        state = State::Stopped;
}

void ParticleSystem::Clear() {
    particles.clear();
    if (state == State::Playing && !emitting) state = State::Stopped;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // These particles start at age 0 at the current position. emitting is untouched, so on a
    // stopped system they play out without starting the cycle, and a paused one holds them still.
    const glm::vec3 here = transform()->Position();
    for (int i = 0; i < count; ++i) SpawnOne(here, 0);
    if (state == State::Stopped) state = State::Playing;  // the particles play out
}

void ParticleSystem::SpawnOne(const glm::vec3& emitterWorld, float preAge) {
    // At the limit new particles are dropped silently; live ones are not replaced.
    if (static_cast<int>(particles.size()) >= main.maxParticles) return;
    glm::vec3 pos(0.0f), dir(0, 1, 0);
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                float across = (Random01() * 2 - 1) * shape.radius;
                float spread = glm::radians((Random01() * 2 - 1) * shape.angle);
                pos = {across, 0, 0};
                dir = {-std::sin(spread), std::cos(spread), 0};
                break;
            }
            case ParticleSystemShapeType::Circle: {
                float angle = Random01() * glm::two_pi<float>();
                // The square root spreads points evenly over the area: half of them land beyond
                // 0.707 of the radius. A plain random radius would crowd the centre.
                float r = std::sqrt(Random01()) * shape.radius;
                dir = {std::cos(angle), std::sin(angle), 0};
                pos = dir * r;
                break;
            }
            case ParticleSystemShapeType::Box:
                // Braces evaluate from left to right, so x takes its random number before y and a
                // seeded run repeats.
                pos = {(Random01() - 0.5f) * shape.boxSize.x, (Random01() - 0.5f) * shape.boxSize.y,
                       0};
                break;
        }
    }
    Particle p;
    // The floor keeps the division by lifetime in BuildMesh away from zero.
    p.lifetime = std::max(1e-4f, Range(main.startLifetime));
    p.age = preAge;
    p.size = Range(main.startSize);
    p.rotation = glm::radians(Range(main.startRotation));
    glm::vec3 velocity = dir * Range(main.startSpeed);
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* t = transform();
        const glm::mat4& m = t->LocalToWorldMatrix();
        // w = 0 leaves out the translation, since emitterWorld already supplies the position,
        // perhaps one partway along the emitter's move.
        glm::vec3 offset = glm::vec3(m * glm::vec4(pos, 0));
        p.position = emitterWorld + offset;
        p.velocity = glm::vec3(m * glm::vec4(velocity, 0));
    } else {
        // The emitter's position is not used here: the matrix applied when drawing carries local
        // particles along with the object.
        p.position = pos;
        p.velocity = velocity;
    }
    // Particles emitted earlier in the step have moved already.
    p.position += p.velocity * preAge;
    if (p.age < p.lifetime) particles.push_back(p);
}

void ParticleSystem::EmitFrom(int count, float dt) {
    const glm::vec3 now = transform()->Position();
    const glm::vec3 from = haveLastEmitter ? lastEmitterWorld : now;
    // A moving emitter leaves its particles along the way it went, not in clumps.
    for (int i = 0; i < count; ++i) {
        // With count 4 and dt 0.02, f runs 0.25, 0.5, 0.75, 1 and the ages are 0.015, 0.01, 0.005,
        // 0, so the last particle starts exactly at the current position.
        float f = (i + 1.0f) / count;
        SpawnOne(from + (now - from) * f, (1.0f - f) * dt);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime() * main.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    // A step of 0 is let through and can still fire the bursts due at time 0.
    if (state != State::Playing || dt < 0) return;

    // Age, move and drop the particles that are already alive.
    const glm::vec3 gravity(0, -kGravity * main.gravityModifier * main.gravityModifierMultiplier,
                            0);
    glm::vec3 g = gravity;
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
        // Gravity pulls down in the world; express it in the emitter's frame.
        g = glm::vec3(glm::inverse(transform()->LocalToWorldMatrix()) * glm::vec4(gravity, 0));
    }
    // Survivors are packed towards the front in their old order; alive never passes i, so no
    // unread particle is overwritten.
    size_t alive = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        particles[alive++] = p;
    }
    particles.resize(alive);

    if (emitting) {
        int due = 0;
        const float prev = cycleTime;
        float next = cycleTime + dt;
        const float duration = std::max(main.duration, 1e-3f);
        // The window leaves out lo and includes hi, so a burst on the border of two steps fires
        // once. includeLo admits time 0, which no earlier window could have covered.
        auto burstsIn = [&](float lo, float hi, bool includeLo) {
            for (const ParticleBurst& b : emission.bursts)
                if ((b.time > lo || (includeLo && b.time >= lo)) && b.time <= hi) due += b.count;
        };
        bool ended = false;
        // With duration 5, a step of 0.3 from 4.9 fires bursts in (4.9, 5], wraps to 0.2 and, when
        // looping, fires those in [0, 0.2].
        if (next >= duration) {
            if (emission.enabled) burstsIn(prev, duration, firstTick);
            if (main.looping) {
                next = std::fmod(next - duration, duration);
                if (emission.enabled) burstsIn(0, next, true);
            } else {
                next = duration;
                ended = true;
            }
        } else if (emission.enabled) {
            burstsIn(prev, next, firstTick);
        }
        firstTick = false;
        cycleTime = next;
        if (emission.enabled) {
            // The fraction is carried over: at 10 a second and steps of 0.016 each adds 0.16, so
            // the seventh reaches 1.12, emits one particle and keeps 0.12.
            emitAccumulator +=
                std::max(0.0f, emission.rateOverTime * emission.rateOverTimeMultiplier) * dt;
            int fromRate = static_cast<int>(emitAccumulator);
            emitAccumulator -= static_cast<float>(fromRate);
            due += fromRate;
        }
        if (due > 0) EmitFrom(due, dt);
        // Cleared only after spawning, so the last step of a single cycle still emits its share.
        if (ended) emitting = false;
    }
    // Recorded on steps without emission too, so particles that come later do not trail back to an
    // old position.
    lastEmitterWorld = transform()->Position();
    haveLastEmitter = true;
    if (!emitting && particles.empty()) state = State::Stopped;
}

Bounds ParticleSystem::GetBounds() const {
    const Transform* t = transform();
    if (particles.empty()) return Bounds(t->Position(), glm::vec3(0));
    glm::vec3 lo(1e30f), hi(-1e30f);
    float biggest = 0;
    for (const Particle& p : particles) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        biggest = std::max(biggest, std::abs(p.size));
    }
    // Sizes shrink or grow over life; the largest start size times the curve's largest key
    // bounds them.
    float curveMax = 1;
    if (sizeOverLifetime.enabled)
        for (const glm::vec2& k : sizeOverLifetime.size.keys)
            curveMax = std::max(curveMax, std::abs(k.y));
    // A square quad of size 1 reaches 0.707 from its centre when turned, which the pad of 1
    // contains.
    const float pad = biggest * curveMax;
    lo -= glm::vec3(pad), hi += glm::vec3(pad);
    if (main.simulationSpace == ParticleSystemSimulationSpace::World)
        return Bounds::FromMinMax(lo, hi);
    const glm::mat4& m = t->LocalToWorldMatrix();
    glm::vec3 wlo(1e30f), whi(-1e30f);
    // The bits of corner pick the low or high side per axis: 5 gives hi.x, lo.y, hi.z. All eight
    // are needed because rotation can make any of them the extreme.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 c((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                    (corner & 4) ? hi.z : lo.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(c, 1));
        wlo = glm::min(wlo, w);
        whi = glm::max(whi, w);
    }
    return Bounds::FromMinMax(wlo, whi);
}

bool ParticleSystem::BuildMesh() {
    if (particles.empty()) return false;
    const std::shared_ptr<Sprite>& look = sprite && sprite->texture ? sprite : DefaultDot();
    // Made on first use; while the shader cannot be found nothing is built, and the next call
    // tries again.
    if (!material) {
        auto shader = Shader::Find("Sprite");
        if (!shader) return false;
        material = std::make_shared<Material>(shader, "Particles");
    }
    if (material->MainTexture() != look->texture) material->SetMainTexture(look->texture);

    const size_t n = particles.size();
    // The buffers only grow; a frame with fewer particles reuses them.
    mesh.vertices.resize(n * 4);
    mesh.colors.resize(n * 4);
    mesh.uv[0].resize(n * 4);
    const size_t oldIndices = mesh.indices.size();
    mesh.indices.resize(n * 6);
    // Indices depend only on the quad's number, so those kept from before stay valid. Quad 1 gets
    // 4, 5, 6 and 4, 6, 7.
    for (size_t q = oldIndices / 6; q < n; ++q) {
        const uint32_t b = static_cast<uint32_t>(q * 4);
        uint32_t* ix = &mesh.indices[q * 6];
        ix[0] = b, ix[1] = b + 1, ix[2] = b + 2, ix[3] = b, ix[4] = b + 2, ix[5] = b + 3;
    }

    const Rect uv = look->UVRect();
    const float aspect = look->rect.height > 0 ? look->rect.width / look->rect.height : 1.0f;
    // Same corner order as corners below, because one k indexes both.
    const glm::vec2 uvs[4] = {{uv.xMin(), uv.yMin()},
                              {uv.xMax(), uv.yMin()},
                              {uv.xMax(), uv.yMax()},
                              {uv.xMin(), uv.yMax()}};
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        const float life = p.age / p.lifetime;
        const float size =
            p.size * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(life) : 1.0f);
        const Color color =
            main.startColor *
            (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(life) : Color::White());
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        for (int k = 0; k < 4; ++k) {
            const float x = corners[k].x * size * aspect, y = corners[k].y * size;
            // Turning comes after the aspect scaling, so a wide sprite keeps its shape at any
            // angle.
            mesh.vertices[i * 4 + k] = p.position + glm::vec3(x * c - y * s, x * s + y * c, 0);
            mesh.colors[i * 4 + k] = color;
            mesh.uv[0][i * 4 + k] = uvs[k];
        }
    }
    return true;
}

glm::mat4 ParticleSystem::MeshMatrix() const {
    return main.simulationSpace == ParticleSystemSimulationSpace::World
               ? glm::mat4(1.0f)
               : transform()->LocalToWorldMatrix();
}

void ParticleSystem::Prepare(const RenderContext& context, DrawParts& parts) {
    if (!BuildMesh()) {
        mesh.indices.clear();  // Draw draws nothing
        return;
    }
    const glm::mat4 matrix = MeshMatrix();
    DrawPart part;
    part.id = GetInstanceID();
    part.screen = PixelsOf(context, matrix, mesh.vertices.data(), particles.size() * 4);
    if (part.screen.Empty()) return;
    DrawKey key;
    key.Add(matrix);
    key.Add(particles.size());
    key.AddBytes(mesh.vertices.data(), particles.size() * 4 * sizeof(glm::vec3));
    key.AddBytes(mesh.colors.data(), particles.size() * 4 * sizeof(Color));
    key.AddBytes(mesh.uv[0].data(), particles.size() * 4 * sizeof(glm::vec2));
    // BuildMesh returned true, so the material exists here.
    material->AddTo(key);
    part.key = key.Value();
    parts.Add(part);
}

void ParticleSystem::Draw(const RenderContext& context) {
    // The mesh Prepare built for this frame (the buffers only grow: the index count says how
    // many particles it holds).
    if (particles.empty() || !material || mesh.indices.size() < particles.size() * 6) return;
    // The matrix is computed afresh, so a local-space system must not move between Prepare and
    // Draw, or it lands outside the area reported.
    Graphics::DrawMeshNow(mesh, MeshMatrix(), *material, context);
}

}  // namespace engine
