/*
 * Connects the UI to the application's frame. UIModule registers the locator and adds
 * OverlayCanvases to the render module at startup, runs the event system when pointer events are
 * due, and undoes both registrations at shutdown. For each frame PrepareLayer has to run before
 * either draw call, because those use the context, canvases, parts and hiders it leaves behind.
 */
#include "engine/ui/ui_module.h"

#include "engine/scene2d/render_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

// The screen-space canvases as one layer of the frame: every graphic is a part, so a frame
// is drawn again only where a graphic appeared, went, moved or changed.
class OverlayCanvases : public FrameLayer {
  public:
    void PrepareLayer(const std::shared_ptr<RenderTexture>& frame, DamageRegion& damage,
                      std::vector<RectInt>& covers) override {
        context = Canvas::OverlayContext(frame);
        canvases = Canvas::Overlays();
        parts.Clear();
        // All canvases append to one list, so a part's index gives its place in the drawing order
        // across canvases too.
        for (Canvas* c : canvases) c->PrepareGraphics(context, &parts);
        // Only this copy is sorted, for matching with the last frame by id. `parts` must keep the
        // drawing order, as the hiders and each canvas's PreparedParts index into it.
        std::vector<DrawPart> now = parts.Parts();
        SortById(now);
        // Without an earlier frame there is nothing to compare with, so the whole frame counts as
        // damaged.
        if (!haveLast)
            damage.AddAll();
        else
            FindDamage(last, now, damage);
        last = std::move(now);
        haveLast = true;
        hiders.clear();
        const auto& all = parts.Parts();
        for (size_t i = 0; i < all.size(); ++i)
            if (!all[i].cover.Empty()) {
                hiders.push_back({i, all[i].cover});
                covers.push_back(all[i].cover);
            }
    }

    void DrawLayer(const std::shared_ptr<RenderTexture>& frame, const RectInt& rect,
                   const std::vector<RectInt>& above) override {
        // A copy, so the target and scissor of this call don't leak into the context kept for
        // later ones.
        RenderContext ctx = context;
        ctx.target = frame;
        ctx.scissor = rect;
        const auto& all = parts.Parts();
        for (Canvas* c : canvases) {
            const std::vector<int>& index = c->PreparedParts();
            // One flag for each entry of this canvas's index; assign also clears what the previous
            // canvas left.
            hidden.assign(index.size(), 0);
            for (size_t i = 0; i < index.size(); ++i) {
                const int p = index[i];
                if (p < 0) {
                    hidden[i] = 1;  // draws nothing
                    continue;
                }
                // Only the pixels inside the redrawn rectangle matter, so a graphic that is partly
                // visible elsewhere can still be skipped here.
                const RectInt reach = all[static_cast<size_t>(p)].screen.Intersect(rect);
                bool h = reach.Empty() || Hidden(reach, above);
                // Only parts drawn later can hide this one: part 5 may hide part 3, but neither
                // part 2 nor part 3 itself can. A single cover must contain the whole reach;
                // several that cover it together don't count.
                for (size_t k = 0; !h && k < hiders.size(); ++k)
                    h = hiders[k].first > static_cast<size_t>(p) &&
                        hiders[k].second.Contains(reach);
                hidden[i] = h;
            }
            c->DrawPrepared(ctx, hidden);
        }
    }

    void DrawLayerWhole(const std::shared_ptr<RenderTexture>& frame) override {
        RenderContext ctx = context;
        ctx.target = frame;
        for (Canvas* c : canvases) c->DrawPrepared(ctx);
    }

  private:
    RenderContext context;
    std::vector<Canvas*> canvases;
    DrawParts parts;
    std::vector<DrawPart> last;
    bool haveLast = false;
    std::vector<std::pair<size_t, RectInt>> hiders;  // part, the pixels it paints opaquely
    std::vector<char> hidden;
};

}  // namespace

std::vector<EngineModule::Use> UIModule::Uses() const {
    // The events-only module has no frames, hence nothing to depend on.
    if (!frames) return {};
    return {{frames, "the frames the canvases are drawn on"}};
}

void UIModule::Startup() {
    ObjectLocator::Register(&locator);
    if (!frames) return;
    overlayId = frames->AddOverlay(std::make_shared<OverlayCanvases>());
}

void UIModule::PointerEvents() {
    EventSystem* system = EventSystem::current();
    if (system && system->isActiveAndEnabled()) system->Process();
}

void UIModule::Shutdown() {
    // Another locator may have been registered since startup; that one is left in place.
    if (ObjectLocator::Current() == &locator) ObjectLocator::Register(nullptr);
    if (frames && overlayId) frames->RemoveOverlay(overlayId);
    // Zero stands for no overlay, so a second Shutdown removes nothing.
    overlayId = 0;
}

}  // namespace engine
