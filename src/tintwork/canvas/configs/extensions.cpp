/*
 * Finds out at run time which optional interfaces a page implements, by dynamic_cast, and uses
 * them where present. A null page casts to null, so it counts as a page without abilities. The Has
 * queries all go through one template that fetches the texture, while the Require queries test the
 * type alone.
 */
#include "tintwork/canvas/configs/extensions.h"

#include <filesystem>

#include "engine/core/object.h"

namespace Tintwork::Canvas::Configs {

namespace {
// `get` is the interface method that fetches the texture. The output is cleared first, so a failed
// query never leaves the caller's earlier texture in place. Asking is not free: the getter runs
// each time and may read a file.
template <class I>
bool Has(IPageConfig* page, TexturePtr& texture, TexturePtr (I::*get)()) {
    texture = nullptr;
    if (auto* ability = dynamic_cast<I*>(page)) texture = (ability->*get)();
    return texture != nullptr;
}
}  // namespace

bool Extensions::HasStartTexture(IPageConfig* p, TexturePtr& t) {
    return Has<IStartTexture>(p, t, &IStartTexture::StartTexture);
}
bool Extensions::HasOutlineTexture(IPageConfig* p, TexturePtr& t) {
    return Has<IOutlineTexture>(p, t, &IOutlineTexture::OutlineTexture);
}
bool Extensions::HasRegionTexture(IPageConfig* p, TexturePtr& t) {
    return Has<IRegionTexture>(p, t, &IRegionTexture::RegionTexture);
}
bool Extensions::HasDefaultIcon(IPageConfig* p, TexturePtr& t) {
    return Has<IDefaultIcon>(p, t, &IDefaultIcon::DefaultIcon);
}
bool Extensions::HasUserSavedIcon(IPageConfig* p, TexturePtr& t) {
    return Has<ISaveUserIcon>(p, t, &ISaveUserIcon::LoadUserIcon);
}
// The default icon is asked for only when the user's is missing, and that second query sets the
// texture afresh.
bool Extensions::HasUserOrDefaultIcon(IPageConfig* p, TexturePtr& t) {
    return HasUserSavedIcon(p, t) || HasDefaultIcon(p, t);
}
bool Extensions::HasSavedUserChanges(IPageConfig* p, TexturePtr& t) {
    return Has<ISaveUserChanges>(p, t, &ISaveUserChanges::LoadUserChanges);
}

// True for a page that can save, even if nothing has been saved yet; no file is read.
bool Extensions::RequireSaveUserChanges(IPageConfig* p) {
    return dynamic_cast<ISaveUserChanges*>(p) != nullptr;
}
// The pointer handed out is the page itself seen through another interface. It is null on false,
// and must not be used after the page is gone or be deleted separately.
bool Extensions::RequireSaveUserChanges(IPageConfig* p, ISaveUserChanges*& out) {
    out = dynamic_cast<ISaveUserChanges*>(p);
    return out != nullptr;
}
bool Extensions::RequireSaveUserIcon(IPageConfig* p) {
    return dynamic_cast<ISaveUserIcon*>(p) != nullptr;
}
bool Extensions::RequireSaveUserIcon(IPageConfig* p, ISaveUserIcon*& out) {
    out = dynamic_cast<ISaveUserIcon*>(p);
    return out != nullptr;
}

// A page that cannot save is passed over silently; callers that need to know ask
// RequireSaveUserChanges first.
void Extensions::SaveUserChanges(IPageConfig* p, const RenderTexturePtr& rt) {
    if (auto* s = dynamic_cast<ISaveUserChanges*>(p)) s->SaveUserChanges(rt);
}
void Extensions::SaveUserIcon(IPageConfig* p, const RenderTexturePtr& rt) {
    if (auto* s = dynamic_cast<ISaveUserIcon*>(p)) s->SaveUserIcon(rt);
}

int Extensions::GetIconWidth(IPageConfig* p) {
    auto* s = dynamic_cast<ISaveUserIcon*>(p);
    return s ? s->IconSize().x : -1;
}
int Extensions::GetIconHeight(IPageConfig* p) {
    auto* s = dynamic_cast<ISaveUserIcon*>(p);
    return s ? s->IconSize().y : -1;
}

// The name belongs to engine::Object, not to IPageConfig, so this casts across to the page's other
// base.
std::string Extensions::GetName(IPageConfig* p) {
    auto* o = dynamic_cast<engine::Object*>(p);
    return o ? o->name : std::string();
}

// Missing work gives false, since there is nothing to make an icon from. With work present, a
// missing icon gives true, as does work written at 10:05 beside an icon from 10:03; equal times
// count as up to date.
bool Extensions::IsUserIconBehindChanges(IPageConfig* p) {
    auto* files = dynamic_cast<IUserFiles*>(p);
    if (!files || !dynamic_cast<ISaveUserIcon*>(p)) return false;
    std::error_code ec;
    const auto work = std::filesystem::last_write_time(files->UserChangesFile(), ec);
    if (ec) return false;
    const auto icon = std::filesystem::last_write_time(files->UserIconFile(), ec);
    return ec || icon < work;
}

}  // namespace Tintwork::Canvas::Configs
