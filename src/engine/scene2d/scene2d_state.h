#pragma once
// The state of the engine's 2D scene drawing: the texture cache and the on-screen-size copies
// of sprites, the sorting layers, the registries of cameras, renderers and virtual cameras,
// the camera impulses that run. A member of the run's
// `EngineState` (src/engine/runtime/engine_state.h). Main thread only.
#include <glm/glm.hpp>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene2d/impulse_source.h"

namespace engine {

class Camera;
class Renderer;
class VirtualCamera;

// Copies of sprites at the size they are shown (SpriteScaleCache): the least recently used
// last, found by their key in constant time.
struct SpriteScaleState {
    static constexpr size_t kDefaultBudget = size_t{64} << 20;
    struct Key {
        int textureId;
        uint64_t version;
        int rx, ry, rw, rh;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            // Field by field (the struct's padding holds no value), mixed as splitmix64 does.
            uint64_t h = 0x9e3779b97f4a7c15ull;
            for (const uint64_t v :
                 {static_cast<uint64_t>(k.textureId), k.version, static_cast<uint64_t>(k.rx),
                  static_cast<uint64_t>(k.ry), static_cast<uint64_t>(k.rw),
                  static_cast<uint64_t>(k.rh), static_cast<uint64_t>(k.width),
                  static_cast<uint64_t>(k.height)}) {
                h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
                h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
                h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
                h ^= h >> 31;
            }
            return static_cast<size_t>(h);
        }
    };
    struct Entry {
        Key key;
        std::shared_ptr<Texture> texture;
        size_t bytes;
        std::weak_ptr<const Texture>
            source;            // a copy of a texture that is gone is never asked for again
        int64_t lastUsed = 0;  // frame
    };
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    size_t bytes = 0;
    size_t budget = kDefaultBudget;
    int64_t sweptFrame = -1;

    std::list<Entry>::iterator Erase(std::list<Entry>::iterator it) {
        bytes -= it->bytes;
        index.erase(it->key);
        return entries.erase(it);
    }
};

struct SortingLayerTable {
    std::vector<std::string> names{"Default"};  // by id
    std::vector<int> order{0};                  // by id: position in the drawing order
};

struct CameraRegistry {
    std::vector<Camera*> registry;
    Camera* currentCamera = nullptr;
    std::shared_ptr<RenderTexture> screenTarget;
    // A renderer a camera draws, with what sorts it (each camera keeps its list of these
    // from frame to frame).
    struct DrawItem {
        int layerValue;
        int order;
        float distance;
        int id;
        Renderer* renderer;
    };
};

struct VirtualCameraRegistry {
    uint64_t nextStamp = 0;
    std::vector<VirtualCamera*> registry;
};

// A camera impulse while it runs (ImpulseSource).
struct RunningImpulse {
    static constexpr int kWaves = 6;
    double start;
    float attack, sustain, decay;
    ImpulseSignal signal;
    float frequencyGain;
    glm::vec3 velocity;  // times the amplitude gain
    float phaseX[kWaves], phaseY[kWaves];

    float Envelope(float t) const {
        if (t < 0) return 0;
        auto smooth = [](float x) { return x * x * (3 - 2 * x); };
        if (t < attack) return smooth(t / attack);
        t -= attack;
        if (t < sustain) return 1;
        t -= sustain;
        if (t < decay) return 1 - smooth(t / decay);
        return 0;
    }
    bool Finished(double now) const { return now - start >= attack + sustain + decay; }
};

struct Scene2DState {
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;  // by data path
    SpriteScaleState spriteScales;
    SortingLayerTable sortingLayers;
    CameraRegistry cameras;
    std::vector<Renderer*> renderers;
    VirtualCameraRegistry virtualCameras;
    std::vector<RunningImpulse> impulses;

    Scene2DState();
    ~Scene2DState();
    Scene2DState(const Scene2DState&) = delete;
    Scene2DState& operator=(const Scene2DState&) = delete;

    // The 2D drawing state of the run. It lives as long as the run's EngineState.
    static Scene2DState& Current() {
        JOY_ASSERT(current, "no engine state: make an Application (or an EngineState) first");
        return *current;
    }

  private:
    static inline Scene2DState* current = nullptr;
};

}  // namespace engine
