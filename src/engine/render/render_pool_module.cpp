/*
 * Drops released pool targets at each scene load; leased ones stay.
 */
#include "engine/render/render_pool_module.h"

#include "engine/render/render_texture.h"

namespace engine {

void RenderPoolModule::OnSceneLoaded(Scene& /*scene*/) {
    RenderTexture::CollectTemporaryPool();
}

}  // namespace engine
