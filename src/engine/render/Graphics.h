#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Frame.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/System.h"

namespace veil {

class Camera;
class Enclosure;
class Light;
class Renderer;
class ParticleSystem;

/// The drawing: in each frame's drawing step it gathers the running cameras, lights, renderers
/// and canvases into a Frame and hands it to the device. Without a device of its own it uses the
/// null one, so everything runs headless.
class Graphics : public System {
public:
    Frame::Ambient ambient;
    /// False leaves drawing to DrawNow, for tools that draw only the frames they read.
    bool drawEachFrame = true;

    Graphics();
    ~Graphics() override;

    void SetDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& Device() { return *_device; }

    /// Builds the frame and draws it now.
    void DrawNow();
    /// Builds the frame without drawing it.
    const Frame& Collect();
    const Frame& LastFrame() const { return _frame; }
    /// The pixels of the last frame drawn, through the device.
    Picture ReadPixels(const PixelRect& rect, const Texture* target = nullptr) {
        return _device->ReadPixels(rect, target);
    }

    void AddCanvasSource(CanvasSource& source);
    void RemoveCanvasSource(CanvasSource& source);

    // Kept up to date by the components themselves while they run.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Enclosure& enclosure);
    void Remove(Enclosure& enclosure);
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    /// Draws the camera in the next drawing even while it does not run.
    void RequestRender(Camera& camera);

    void OnLateUpdatesDone(float dt) override;
    void OnDraw() override;

private:
    void CollectQuality();
    void CollectLights();
    void CollectCanvases();
    void AddView(Camera& camera, const class FrameBuilder& builder);
    /// Whether the whole of the camera's near plane lies inside an enclosure.
    bool Enclosed(const Camera& camera) const;
    void AddShadow(Frame::View& view, const Camera& camera);
    /// Surface `index`, or a copy that draws its middle or coarse mesh where the view sees it
    /// small.
    std::uint32_t InDetailFor(const Frame::View& view, std::uint32_t index);
    /// In the sun's space, the box round what receives shadows in the view within the corners of
    /// the part of it that gets them; none when nothing there receives one.
    std::optional<Bounds> ShadowedArea(const Frame::View& view, const Mat4& lightView,
                                       const std::array<Vec3, 8>& slice) const;
    /// Marks what in view lies where a caster's shadow may fall, `margin` beside it included,
    /// and nearer the eye than `distance`, where shadows have faded out; the boxes are in the
    /// sun's space.
    void MarkShadowed(const Frame::View& view, const Mat4& lightView,
                      const std::vector<Bounds>& casters, float margin, float distance);
    /// Texels along a side of the part of the shadow map that holds `needed`.
    int ShadowTexels(int needed) const;

    std::unique_ptr<RenderDevice> _device;
    Frame _frame;
    float _lodBias = 1;      ///< Of the quality settings: above 1, coarse meshes show nearer.
    bool _coarsest = false;  ///< The quality settings allow no finest level of detail.
    std::vector<Renderer*> _renderers;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<class TrailRenderer*> _trails;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<Enclosure*> _enclosures;
    std::vector<CanvasSource*> _canvasSources;
    std::vector<Ref<Camera>> _requested;
};

}  // namespace veil
