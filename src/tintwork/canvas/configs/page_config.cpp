/*
 * Serves a page's pictures from the data folder and keeps the user's work and icon beside them.
 * Pictures sit in lazies that load on first use or are filled ahead by ReadDataNow. The page's
 * size comes from those pictures, so reading the work, and saving work or icon, first asks
 * LeavesSavedWorkAlone whether there are any. FullPageConfig adds a start picture and puts it
 * first when the size is chosen.
 */
#include "tintwork/canvas/configs/page_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "tintwork/config.h"
#include "tintwork/utils/texture_util.h"
#include "tintwork/utils/vector_util.h"

namespace Tintwork::Canvas::Configs {

using Utils::TextureUtil;

TexturePtr PageConfig::Load(StreamingPath& path) {
    // A page goes without a missing image (no outline, no region clipping, a white start), but
    // a data folder that lacks one is damaged: say which file.
    if (!path.Exists())
        engine::Log::Warning("Page: " + path.LocalPath + " is missing from the data folder");
    return path.GetTexture(Config::Texture2DFormat, engine::FilterMode::Point, true);
}

// The order of the list matters, as the first picture present gives the size. The result is
// remembered in withoutImages: the first call that finds none still asks TextureUtil, later ones
// answer 1 x 1 at once, and a picture that turns up clears the flag.
glm::ivec2 PageConfig::SizeOf(std::initializer_list<TexturePtr> textures) {
    const bool none = std::none_of(textures.begin(), textures.end(),
                                   [](const TexturePtr& t) { return t != nullptr; });
    if (none && withoutImages) return {1, 1};
    withoutImages = none;
    return TextureUtil::GetSizeFromFirstNotNullTexture(textures);
}

// Size is called for its side effect of refreshing withoutImages; its result is not needed.
// Without pictures the true size is unknown, and work read or written at a fallback size would not
// match the page. The warning is given once per page object.
bool PageConfig::LeavesSavedWorkAlone() {
    Size();
    if (withoutImages && !toldWorkLeftAlone) {
        toldWorkLeftAlone = true;
        engine::Log::Warning("Page: " + pathInfo->BaseStreamingPath() +
                             " has no images; its saved work is left as it is");
    }
    return withoutImages;
}

// Holds a function rather than a path, so the path is looked up only when the picture is first
// needed.
std::unique_ptr<Utils::Lazy<TexturePtr>> PageConfig::LazyTexture(
    std::function<StreamingPath&()> path) {
    return std::make_unique<Utils::Lazy<TexturePtr>>([path] { return Load(path()); });
}

// The lambdas keep a plain pointer to the path info, which stays valid because pathInfo holds it;
// pathInfo must therefore be set before the lazies. The written reference return type matters, as
// a lambda would otherwise return a copy of the path.
PageConfig::PageConfig(std::shared_ptr<PageConfigPathInfo> info)
    : pathInfo(std::move(info)),
      defaultIcon([p = pathInfo.get()] { return Load(p->OriginalIconPath()); }),
      outlineTexture(
          LazyTexture([p = pathInfo.get()]() -> StreamingPath& { return p->OutlinePath(); })),
      regionTexture(
          LazyTexture([p = pathInfo.get()]() -> StreamingPath& { return p->RegionPath(); })) {}

TexturePtr PageConfig::OutlineTexture() {
    return outlineTexture ? outlineTexture->Value() : nullptr;
}
// The map before any check of its size. Size uses this one, so a map alone can still give the page
// its size.
TexturePtr PageConfig::RegionMapAsRead() {
    return regionTexture ? regionTexture->Value() : nullptr;
}

// The picture a region map has to match. When it is null the map is accepted as it is.
TexturePtr PageConfig::SizePicture() {
    return OutlineTexture();
}

// Hands the map out only if it fits the page: with an outline of 1024 x 768, a map of 512 x 384
// gives null and one warning. Null therefore means either no map or a map that does not fit.
TexturePtr PageConfig::RegionTexture() {
    TexturePtr map = RegionMapAsRead();
    const TexturePtr picture = map ? SizePicture() : nullptr;
    if (!picture || (map->Width() == picture->Width() && map->Height() == picture->Height()))
        return map;
    if (!toldRegionSize) {
        toldRegionSize = true;
        engine::Log::Warning("Page: " + pathInfo->RegionPath().LocalPath + " is " +
                             std::to_string(map->Width()) + " x " + std::to_string(map->Height()) +
                             ", not the page's " + std::to_string(picture->Width()) + " x " +
                             std::to_string(picture->Height()) +
                             "; the page is painted without its areas");
    }
    return nullptr;
}

glm::ivec2 PageConfig::Size() {
    return SizeOf({OutlineTexture(), RegionMapAsRead()});
}

glm::ivec2 PageConfig::IconSize() {
    return Utils::VectorUtil::ResizeToMaxDimension(Size(), MaxDimSize);
}

// Null covers both a page without pictures and whatever the read itself fails to give. The raw
// read is told the size of the page's pictures.
TexturePtr PageConfig::LoadUserChanges() {
    if (LeavesSavedWorkAlone()) return nullptr;
    return pathInfo->UserChangesPath().GetTexture(
        TextureSaveFormat::Raw, Size(), Config::Texture2DFormat, engine::FilterMode::Point, true);
}

void PageConfig::SaveUserChanges(const RenderTexturePtr& target) {
    if (LeavesSavedWorkAlone()) return;
    TextureUtil::SaveRenderTexture(target, pathInfo->UserChangesPath().FullPath(),
                                   TextureSaveFormat::Raw);
}

// Has no check for missing pictures, unlike the saves, because this read is not given a page size.
TexturePtr PageConfig::LoadUserIcon() {
    return pathInfo->UserIconPath().GetTexture(TextureSaveFormat::Png, Config::Texture2DFormat,
                                               engine::FilterMode::Point, true);
}

void PageConfig::SaveUserIcon(const RenderTexturePtr& target) {
    if (LeavesSavedWorkAlone()) return;
    TextureUtil::SaveRenderTexture(target, pathInfo->UserIconPath().FullPath(),
                                   TextureSaveFormat::Png);
}

void PageConfig::SaveUserIconOf(const RenderTexturePtr& painting, const TexturePtr& outline) {
    if (LeavesSavedWorkAlone()) return;
    TextureUtil::SaveIconOf(painting, outline, IconSize(), pathInfo->UserIconPath().FullPath());
}

// Nothing is awaited, so all reading is done within a single step of the sequence. ReadDataNow
// does the same for callers that run no sequence.
engine::Sequence PageConfig::DownloadData() {
    ReadDataNow();
    co_return;
}

void PageConfig::ReadDataNow() {
    // The files are local: each one is read at once into its lazy; a failed read leaves the
    // lazy as it was, so the next use reads the file itself.
    if (outlineTexture)
        TextureUtil::DownloadUrlInToTexture(
            pathInfo->OutlinePath().FullPath, true,
            [this](TexturePtr t) { outlineTexture->ReplaceValue(std::move(t)); });
    // Null after Dispose, in which case the picture is not read again.
    if (regionTexture)
        TextureUtil::DownloadUrlInToTexture(
            pathInfo->RegionPath().FullPath, true,
            [this](TexturePtr t) { regionTexture->ReplaceValue(std::move(t)); });
}

// Reads the default icon alone, leaving the outline and region map unloaded.
engine::Sequence PageConfig::DownloadIcon() {
    TextureUtil::DownloadUrlInToTexture(
        pathInfo->OriginalIconPath().FullPath, true,
        [this](TexturePtr t) { defaultIcon.ReplaceValue(std::move(t)); });
    co_return;
}

// Lets go of the lazies themselves, so the getters return null from here on instead of loading
// again. Size then finds no picture and the save methods return without writing: save before
// disposing. The default icon is kept.
void PageConfig::Dispose() {
    outlineTexture.reset();
    regionTexture.reset();
}

// `info` is copied to the base, not moved, because it is read again for the start picture. The
// base's copy keeps the captured pointer valid.
FullPageConfig::FullPageConfig(std::shared_ptr<FullPageConfigPathInfo> info)
    : PageConfig(info),
      startTexture(
          LazyTexture([p = info.get()]() -> StreamingPath& { return p->StartImagePath(); })) {}

TexturePtr FullPageConfig::StartTexture() {
    return startTexture ? startTexture->Value() : nullptr;
}

// With a start picture of 1000 x 800 and an outline of 500 x 400, the page is 1000 x 800.
glm::ivec2 FullPageConfig::Size() {
    return SizeOf({StartTexture(), OutlineTexture(), RegionMapAsRead()});
}

// Follows the same order as Size, so the region map is compared with the picture that set the
// page's size.
TexturePtr FullPageConfig::SizePicture() {
    if (TexturePtr start = StartTexture()) return start;
    return OutlineTexture();
}

engine::Sequence FullPageConfig::DownloadData() {
    ReadDataNow();
    co_return;
}

// The base reads the outline and region map first; this adds only the start picture.
void FullPageConfig::ReadDataNow() {
    PageConfig::ReadDataNow();
    if (startTexture)
        TextureUtil::DownloadUrlInToTexture(
            FullPathInfo().StartImagePath().FullPath, true,
            [this](TexturePtr t) { startTexture->ReplaceValue(std::move(t)); });
}

// The start picture must go too, or it would still give the disposed page a size.
void FullPageConfig::Dispose() {
    PageConfig::Dispose();
    startTexture.reset();
}

}  // namespace Tintwork::Canvas::Configs
