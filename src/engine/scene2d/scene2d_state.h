#pragma once
// The state of the engine's 2D scene drawing: the texture cache and the on-screen-size copies
// of sprites, the sorting layers, the registries of cameras, renderers and virtual cameras,
// the camera impulses that run and the camera's draw scratch. A member of the run's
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

// Area-averaged copies of textures at the size they are shown (SpriteScaleCache).
struct SpriteScaleState {
    struct Key {
        int textureId;
        uint64_t version;
        int rx, ry, rw, rh;
        int width, height;
        bool operator==(const Key&) const = default;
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
    size_t bytes = 0;
    size_t budget = 64u << 20;
    int64_t sweptFrame = -1;
};

struct SortingLayerTable {
    std::vector<std::string> names{"Default"};  // by id
    std::vector<int> order{0};                  // by id: position in the drawing order
};

struct CameraRegistry {
    std::vector<Camera*> registry;
    Camera* currentCamera = nullptr;
    std::shared_ptr<RenderTexture> screenTarget;
    // What one camera draws, sorted, reused from frame to frame.
    struct DrawItem {
        int layerValue;
        int order;
        float distance;
        int id;
        Renderer* renderer;
    };
    std::vector<DrawItem> drawScratch;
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
