/*
 * Lends render targets from the front of a queue and takes them back at its end. A fetched target
 * leaves the queue altogether, so it must come back through Release to be lent again.
 */
#include "tintwork/canvas/history/render_texture_pool.h"

#include <string>

#include "engine/core/log.h"

namespace Tintwork::Canvas::History {

RenderTexturePool::RenderTexturePool(int poolSize,
                                     const engine::RenderTextureDescriptor& rtDescriptor)
    : descriptor(rtDescriptor) {
    for (int i = 0; i < poolSize; ++i) AddNewTextureToPool();
}

std::shared_ptr<engine::RenderTexture> RenderTexturePool::Fetch() {
    if (texturePool.empty()) {
        engine::Log::Error(
            "Don't have textures in pool, something did wrong. Will create new texture but it can "
            "lead to the memory leack");
        // The queue was empty, so the new target is the front taken below.
        AddNewTextureToPool();
    }
    auto rt = std::move(texturePool.front());
    texturePool.pop_front();
    return rt;
}

void RenderTexturePool::Release(std::shared_ptr<engine::RenderTexture> rt) {
    // A null is dropped here, so Fetch never hands one out.
    if (rt) texturePool.push_back(std::move(rt));
}

void RenderTexturePool::AddNewTextureToPool() {
    auto rt = std::make_shared<engine::RenderTexture>(
        descriptor, "RTPoolItem_" + std::to_string(texturePool.size()));
    rt->filterMode = engine::FilterMode::Point;
    texturePool.push_back(std::move(rt));
    ++created;
}

}  // namespace Tintwork::Canvas::History
