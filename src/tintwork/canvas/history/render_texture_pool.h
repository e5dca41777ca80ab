#pragma once
// The render targets of the history's snapshots, made once (first in, first out). The pool
// owns them: dropping the pool frees every target it holds.
#include <deque>
#include <memory>

#include "engine/render/render_texture.h"

namespace Tintwork::Canvas::History {

class RenderTexturePool {
  public:
    RenderTexturePool(int poolSize, const engine::RenderTextureDescriptor& rtDescriptor);

    bool HasItems() const { return !texturePool.empty(); }
    // The head of the queue; an empty pool logs "Don't have textures in pool, something did
    // wrong. Will create new texture but it can lead to the memory leack" and makes one more.
    std::shared_ptr<engine::RenderTexture> Fetch();
    void Release(std::shared_ptr<engine::RenderTexture> rt);
    void AddNewTextureToPool();

    const engine::RenderTextureDescriptor& Descriptor() const { return descriptor; }
    int Count() const { return static_cast<int>(texturePool.size()); }
    // Render targets this pool has made since it was created.
    int CreatedCount() const { return created; }

  private:
    engine::RenderTextureDescriptor descriptor;
    std::deque<std::shared_ptr<engine::RenderTexture>> texturePool;
    int created = 0;
};

}  // namespace Tintwork::Canvas::History
