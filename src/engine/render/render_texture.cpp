/*
 * Keeps temporary render targets in a pool so that repeated requests for the same descriptor can
 * reuse a texture. GetTemporary leases a free match or adds a new entry, ReleaseTemporary clears
 * the lease flag, and CollectTemporaryPool drops the entries with no lease. The pool and the
 * active target both live in RenderState::Current(), so these static calls need a living
 * RenderState.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_state.h"

namespace engine {

namespace {

using PoolEntry = RenderTargets::PoolEntry;

std::vector<PoolEntry>& Pool() {
    return RenderState::Current().targets.pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat fmt,
                             std::string name)
    : RenderTexture(RenderTextureDescriptor{width, height, fmt, depthBufferBits}, std::move(name)) {
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc, std::string textureName)
    : Texture(std::max(0, desc.width), std::max(0, desc.height), TextureFormat::RGBA32,
              std::move(textureName)),
      descriptor(desc) {
    // The base class got sizes clamped to zero, so the descriptor follows the image. GetTemporary
    // clamps its request alike: asking for -5 x 10 stores 0 x 10, and the same request can match
    // it again once released.
    descriptor.width = image.width;
    descriptor.height = image.height;
    // Render targets are what the painting is copied through: no smoothing unless asked.
    filterMode = FilterMode::Point;
}

void RenderTexture::Clear(Color color) {
    image.Fill(color.ToColor32());
    Apply();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height,
                                                           int depthBufferBits,
                                                           RenderTextureFormat format) {
    return GetTemporary(RenderTextureDescriptor{width, height, format, depthBufferBits});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& desc) {
    RenderTextureDescriptor want = desc;
    want.width = std::max(0, want.width);
    want.height = std::max(0, want.height);
    for (PoolEntry& e : Pool()) {
        if (!e.leased && e.texture->descriptor == want) {
            e.leased = true;
            // A temporary is handed out with fresh sampling settings, whatever the last user set.
            e.texture->filterMode = FilterMode::Point;
            e.texture->wrapMode = WrapMode::Clamp;
            return e.texture;
        }
    }
    auto texture = std::make_shared<RenderTexture>(want, "TempBuffer");
    // The pool's own reference keeps the target alive, so a caller that merely drops its pointer
    // leaves the entry leased until ReleaseTemporary is called.
    Pool().push_back({texture, true});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (PoolEntry& e : Pool()) {
        // Requiring the lease makes a second release of the same target fall through to the error.
        if (e.texture == texture && e.leased) {
            e.leased = false;
            return;
        }
    }
    Log::Error("RenderTexture: ReleaseTemporary of a target that is not a leased temporary",
               texture.get());
}

void RenderTexture::CollectTemporaryPool() {
    auto& pool = Pool();
    pool.erase(
        std::remove_if(pool.begin(), pool.end(), [](const PoolEntry& e) { return !e.leased; }),
        pool.end());
}

int RenderTexture::PooledFreeCount() {
    return static_cast<int>(
        std::count_if(Pool().begin(), Pool().end(), [](const PoolEntry& e) { return !e.leased; }));
}

std::shared_ptr<RenderTexture>& RenderTexture::active() {
    return RenderState::Current().targets.active;
}

}  // namespace engine
