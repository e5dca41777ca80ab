#pragma once
// A render target: a texture the rasteriser draws into. There is no GPU, so colour is always
// stored as RGBA8 whatever the requested format; the depth value is remembered for callers that
// compare descriptors, but drawing is in submission order (2D) and uses no depth buffer.
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

enum class RenderTextureFormat { Default, ARGB32, R8 };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    int depthBufferBits = 0;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, int depthBufferBits = 0,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32, std::string name = {});
    explicit RenderTexture(const RenderTextureDescriptor& descriptor, std::string name = {});

    const RenderTextureDescriptor& Descriptor() const { return descriptor; }
    void Clear(Color color);  // fills every pixel (straight alpha, rounded to 8 bits)

    // Temporary targets: a pool keyed by descriptor. A released target is handed out again
    // for the same descriptor (its old contents are kept, callers clear when they need to).
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, int depthBufferBits = 0,
        RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    // Releasing something that is not a leased temporary logs
    // "RenderTexture: ReleaseTemporary of a target that is not a leased temporary" and does
    // nothing.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Frees the pooled targets that are not leased (scene change, tests).
    static void CollectTemporaryPool();
    static int PooledFreeCount();

    // The target ReadPixels reads and immediate draws default to. Empty: none.
    static std::shared_ptr<RenderTexture>& active();

  private:
    RenderTextureDescriptor descriptor;
};

}  // namespace engine
