// Render targets, blits, read-back, raw uploads, command lists and materials.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Row 0 runs from black to red and row 1 from green to blue, all opaque, so a swapped axis or
// wrong texel shows as a different colour.
std::shared_ptr<Texture> Checker2x2() {
    Image img(2, 2);
    img.At(0, 0) = {0, 0, 0, 255};
    img.At(1, 0) = {255, 0, 0, 255};
    img.At(0, 1) = {0, 255, 0, 255};
    img.At(1, 1) = {0, 0, 255, 255};
    return std::make_shared<Texture>(img);
}

using RenderBlitTest = enginetest::EngineFixture;

TEST_F(RenderBlitTest, ScalesPointAndBilinearAndCopiesSameSize) {
    auto src = Checker2x2();
    auto dst = std::make_shared<RenderTexture>(4, 4);
    src->filterMode = FilterMode::Point;
    Graphics::Blit(src, dst);
    // Integer division gives the expected texel: target pixels 0 and 1 read texel 0, pixels 2 and
    // 3 read texel 1, on both axes.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst->GetImage().At(x, y), src->GetImage().At(x / 2, y / 2)) << x << "," << y;

    // Bilinear: centre 1.5 of 4 sits a quarter of the way from texel 0 to texel 1.
    src->filterMode = FilterMode::Bilinear;
    Graphics::Blit(src, dst);
    // The centre of pixel 0 lies a quarter texel before the centre of texel 0. Black means the
    // sample clamps at the edge; wrapping round would mix in a quarter of the red texel.
    EXPECT_EQ(dst->GetImage().At(0, 0), (Color32{0, 0, 0, 255}));
    // Weight 0.25 gives 255 * 0.25 = 63.75, rounded to 64. The next pixel has weight 0.75 and
    // gives 191.25, rounded to 191.
    EXPECT_EQ(dst->GetImage().At(1, 0), (Color32{64, 0, 0, 255}));
    EXPECT_EQ(dst->GetImage().At(2, 0), (Color32{191, 0, 0, 255}));

    // Down to 1 x 1 point-sampled: the centre picks texel (1, 1).
    auto tiny = std::make_shared<RenderTexture>(1, 1);
    // The filter is still bilinear from the step above and would average the four texels to grey.
    src->filterMode = FilterMode::Point;
    Graphics::Blit(src, tiny);
    EXPECT_EQ(tiny->GetImage().At(0, 0), (Color32{0, 0, 255, 255}));

    auto same = std::make_shared<RenderTexture>(2, 2);
    Graphics::Blit(src, same);
    EXPECT_TRUE(same->GetImage() == src->GetImage());
}

TEST_F(RenderBlitTest, ThroughAMaterialBindsTheSourceAndBlends) {
    auto src = std::make_shared<Texture>(Image(1, 1, Color32{255, 0, 0, 128}));
    auto dst = std::make_shared<RenderTexture>(2, 2);
    // The blend reads what the target already holds, so it needs a known opaque background.
    dst->Clear(Color::Blue());
    auto mat = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
    Graphics::Blit(src, dst, mat);
    EXPECT_EQ(mat->MainTexture(), src);
    // Alpha 128 leaves 127/255 of the blue: red is 255 * 128 / 255 = 128, blue 255 * 127 / 255 =
    // 127, and alpha 128 + 127 = 255.
    for (const Color32& p : dst->GetImage().pixels) EXPECT_EQ(p, (Color32{128, 0, 127, 255}));
}

using RenderReadBackTest = enginetest::EngineFixture;

TEST_F(RenderReadBackTest, ReadsRectanglesOfTheActiveTargetBottomRowFirst) {
    auto target = std::make_shared<RenderTexture>(3, 2);
    // Each pixel stores its own x and y in red and green, so a copied pixel tells where it came
    // from.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            target->MutableImage().At(x, y) = Color32{uint8_t(x), uint8_t(y), 7, 255};
    // ReadPixels takes no source argument: it reads the active target, which stays selected until
    // the reset below.
    RenderTexture::active() = target;
    Texture whole(3, 2);
    whole.ReadPixels({0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(whole.GetPixels().front(),
              (Color32{0, 0, 7, 255}));  // first stored row is the bottom row
    EXPECT_TRUE(whole.GetImage() == target->GetImage());

    // A rectangle partly outside the target, placed at (1, 0): only the overlap is copied.
    Texture part(3, 3, TextureFormat::RGB24);
    // The target has columns 0 to 2 and rows 0 to 1, so from (1, 1) on just two pixels overlap.
    // They land at (1, 0) and (2, 0).
    part.ReadPixels({1, 1, 5, 5}, 1, 0);
    EXPECT_EQ(part.GetPixel(1, 0), (Color32{1, 1, 7, 255}));
    EXPECT_EQ(part.GetPixel(2, 0), (Color32{2, 1, 7, 255}));
    EXPECT_EQ(part.GetPixel(1, 1),
              (Color32{0, 0, 0, 255}));  // untouched, RGB24 starts opaque black

    RenderTexture::active().reset();
    LogCapture log;
    whole.ReadPixels({0, 0, 1, 1}, 0, 0);
    EXPECT_TRUE(log.Contains("Texture: ReadPixels without an active render target"));
}

using RenderTextureDataTest = enginetest::EngineFixture;

TEST_F(RenderTextureDataTest, RawUploadChecksItsSize) {
    Texture t(2, 1);
    const std::vector<uint8_t> raw = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(t.LoadRawTextureData(raw));
    EXPECT_EQ(t.GetPixel(1, 0), (Color32{5, 6, 7, 8}));
    EXPECT_EQ(t.GetRawTextureData(), raw);
    LogCapture log;
    // One byte short, and all zeros, so even a partial copy would change the pixel read back
    // below.
    EXPECT_FALSE(t.LoadRawTextureData(std::vector<uint8_t>(7)));
    EXPECT_TRUE(log.Contains("Texture: raw data size mismatch (7 bytes, expected 8)"));
    EXPECT_EQ(t.GetPixel(1, 0), (Color32{5, 6, 7, 8}));
}

TEST_F(RenderTextureDataTest, AlphaPlaneFollowsApply) {
    Texture t(Image(2, 1, Color32{0, 0, 0, 10}));
    // Reading the plane before the edit matters: if it were built once and kept, the check after
    // Apply would still find 10.
    EXPECT_EQ(t.AlphaPlane()[1], 10);
    t.SetPixel(1, 0, {0, 0, 0, 99});
    t.Apply();
    EXPECT_EQ(t.AlphaPlane()[1], 99);
}

TEST_F(RenderTextureDataTest, TemporaryPoolReusesByDescriptor) {
    // Starts from an empty pool, so idle targets left by earlier tests cannot be handed out here.
    RenderTexture::CollectTemporaryPool();
    auto a = RenderTexture::GetTemporary(8, 4);
    // The first target is still on lease, so an equal request has to yield a different one.
    auto b = RenderTexture::GetTemporary(8, 4);
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 4), a);
    EXPECT_NE(RenderTexture::GetTemporary(8, 4, 24), a);  // another depth is another descriptor
    RenderTexture::ReleaseTemporary(a);
    LogCapture log;
    RenderTexture::ReleaseTemporary(a);  // twice
    // This target never came from the pool, so its release is reported too, which makes two
    // messages with the repeated release above.
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(1, 1));
    EXPECT_EQ(
        log.Count("RenderTexture: ReleaseTemporary of a target that is not a leased temporary"), 2);
    RenderTexture::CollectTemporaryPool();
    EXPECT_EQ(RenderTexture::PooledFreeCount(), 0);
}

using RenderCommandsTest = enginetest::EngineFixture;

TEST_F(RenderCommandsTest, ListDrawsIntoItsTargetsInOrder) {
    auto painting = std::make_shared<RenderTexture>(4, 4);
    auto other = std::make_shared<RenderTexture>(2, 2);
    auto quad = std::make_shared<Mesh>("q");
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    auto red = std::make_shared<Material>(Shader::Find("UI/Image"));
    red->SetMainColor(Color::Red());

    // The outcome depends on the order of the commands: a blit before the draw would leave the
    // second target without red, and a clear after the draw would wipe the quad.
    CommandBuffer list("BackLayer commandBuffer");
    list.SetRenderTarget(painting);
    list.ClearRenderTarget(Color::Blue());
    // World units 0..4 map onto the target; the quad covers the left half.
    list.SetViewProjectionMatrices(glm::mat4(1.0f),
                                   glm::ortho(0.0f, 4.0f, 0.0f, 4.0f, -100.0f, 100.0f));
    // The scale applies first, then the move: x from -1..1 becomes 0..2 and y becomes 0..4, which
    // is columns 0 and 1 at full height.
    list.DrawMesh(quad, glm::scale(glm::translate(glm::mat4(1.0f), {1, 2, 0}), {1, 2, 1}), red);
    list.Blit(painting, other);
    Graphics::ExecuteCommandBuffer(list);

    EXPECT_EQ(painting->GetImage().At(0, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(painting->GetImage().At(1, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(painting->GetImage().At(2, 0), (Color32{0, 0, 255, 255}));
    // Each pixel here covers two source columns of one colour, 0 and 1 red or 2 and 3 blue, so
    // point and bilinear filtering agree.
    EXPECT_EQ(other->GetImage().At(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(other->GetImage().At(1, 1), (Color32{0, 0, 255, 255}));

    Graphics::DrawMesh(quad, glm::mat4(1.0f), red, 3);
    // A count of one also shows that the draw made through the command list is not among the
    // frame's draws. The assert guards the index below.
    ASSERT_EQ(Graphics::FrameDraws().size(), 1u);
    EXPECT_EQ(Graphics::FrameDraws()[0].layer, 3);
    Graphics::ClearFrameDraws();
    EXPECT_TRUE(Graphics::FrameDraws().empty());
}

TEST(RenderMaterial, CopiesAreIndependentAndReadShaderDefaults) {
    Material original(Shader::Find("MaskStamp"), "brush");
    auto tex = std::make_shared<Texture>(2, 2);
    original.SetTexture("_TileTex", tex);
    original.SetTextureScale("_TileTex", {2, 3});
    original.SetTextureOffset("_TileTex", {0.25f, 0.5f});
    original.SetFloat("_OriginX", 0.4f);
    original.SetVector("_Dir", {1, 2, 3, 4});

    // The copy is taken after the values are set and changed afterwards, so both directions show:
    // it inherits the values, and its edits leave the original alone.
    Material copy(original);
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());
    EXPECT_EQ(copy.name, "brush");
    copy.SetFloat("_OriginX", 0.9f);
    copy.SetTextureOffset("_TileTex", {0, 0});
    EXPECT_FLOAT_EQ(original.GetFloat("_OriginX"), 0.4f);
    EXPECT_EQ(original.GetTextureOffset("_TileTex"), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(copy.GetTextureScale("_TileTex"), glm::vec2(2, 3));
    // The texture itself is shared, not duplicated: both materials hold the same pointer.
    EXPECT_EQ(copy.GetTexture("_TileTex"), tex);
    EXPECT_EQ(copy.GetVector("_Dir"), glm::vec4(1, 2, 3, 4));

    // Declared by the shader though never set; unknown names are absent.
    EXPECT_TRUE(original.HasProperty("_Opacity"));
    EXPECT_FLOAT_EQ(original.GetFloat("_Opacity"), 1.0f);
    EXPECT_EQ(original.MainColor(), Color::White());
    EXPECT_FALSE(original.HasProperty("_ClippingMask"));
    // An unknown texture name still reads as the neutral scale of 1, so callers need no check
    // first.
    EXPECT_EQ(original.GetTextureScale("_ClippingMask"), glm::vec2(1, 1));
    EXPECT_EQ(original.GetTexture("_MainTex"), nullptr);

    LogCapture log;
    // A failed lookup returns null and logs the name; no substitute shader is returned, so callers
    // must handle null.
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_TRUE(log.Contains("Shader: not found (No/Such)"));
}

}  // namespace
