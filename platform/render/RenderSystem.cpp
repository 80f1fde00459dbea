#include "platform/render/RenderSystem.h"

#include "platform/render/OverlayLayer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"

namespace brasvel {

namespace {

// In creation order, which is the draw order of equal sorting keys.
template <class Fn>
void ForEachLiveRenderer(World& world, Fn&& fn) {
    for (WorldRenderer* r : world.All<WorldRenderer>())
        if (!r->GetEntity().IsDestroying()) fn(*r);
}

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::LateFrame(World& world) {
    const FrameClock& clock = world.Time();
    ForEachLiveRenderer(world, [&](WorldRenderer& r) { r.LateUpdate(clock); });
}

void RenderSystem::BuildWorldList(World& world, DrawList& out, Renderer* renderer) {
    out.Clear();
    ForEachLiveRenderer(world, [&](WorldRenderer& r) { r.Draw(out, renderer); });
}

PostProcessImage RenderSystem::CollectPostProcess(World& world, int width, int height) {
    PostProcessImage image;
    image.width = width;
    image.height = height;
    Engine(world).Scheduling().ForEachLiveBehaviour([&](Behaviour& b) {
        Engine(world).Scheduling().CallHook(b, "OnPostProcess", [&] { b.OnPostProcess(image); });
    });
    return image;
}

void RenderSystem::RenderFrame(World& world, Renderer& renderer) {
    const Camera* camera = Camera::Main(world);
    const Camera fallback;  // no camera: the default view around the origin
    const Color clear = camera ? camera->BackgroundColor : fallback.BackgroundColor;
    const Vec2 center = camera ? camera->ViewCentre() : Vec2{};
    const float size = camera ? camera->ViewSize() : fallback.OrthographicSize;

    const PostProcessImage image =
        CollectPostProcess(world, renderer.PixelWidth(), renderer.PixelHeight());
    renderer.BeginFrame(clear, image.effect);
    // The view of this frame's output size, known to the components before they draw.
    const ViewTransform view = renderer.CameraView(center, size);
    renderer.SetWorldView(view);
    BuildWorldList(world, world_, &renderer);
    renderer.DrawWorld(world_, view);
    renderer.ComposeWorld();
    DrawUi(world, renderer);
}

void RenderSystem::DrawUi(World& world, Renderer& renderer) {
    // Text textures belong to one renderer.
    if (!text_ || textOwner_ != &renderer) {
        text_.reset();
        text_ = std::make_unique<TextRenderer>(renderer, &world.Log());
        textOwner_ = &renderer;
    }
    overlay_.Clear();
    // The UI is drawn over the effect, so a ripple never bends the buttons.
    for (System* system : Engine(world).Systems())
        if (auto* layer = dynamic_cast<OverlayLayer*>(system))
            layer->BuildOverlay(world, overlay_, *text_, renderer);
    renderer.DrawOverlay(overlay_);
    text_->EndFrame();
}

}  // namespace brasvel
