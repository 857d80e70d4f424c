#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class RectTransform;
class Ray;

/// The root of a UI tree: draws the graphics below it (down to nested canvases, which
/// draw their own) as one pass in its sorting order.
///
/// A root canvas in screen space lays itself out over the whole screen: its rectangle is the
/// screen size divided by the scale factor, so designs for the reference resolution keep
/// their proportions on any screen. Overlay canvases live in screen pixels; camera canvases
/// stand at the plane distance in front of their camera, filling its view (without a camera
/// they behave as overlays); world-space canvases are placed like any object.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    /// An object of the canvas's subtree (down to nested canvases), parents before children.
    struct Node {
        Transform* transform;
        const RectTransform* rect;  // nullptr for a plain transform
        const CanvasGroup* group;   // the object's canvas group, if any
        int parent;                 // index in the node list, -1 for the canvas itself
    };
    /// A graphic of this canvas with what drawing and the hit test need.
    struct GraphicEntry {
        Graphic* graphic;
        int node;
        glm::mat4 localToWorld;
        glm::mat4 worldToLocal;
        glm::vec4 rect;  // local x, y, width, height
        // Screen pixels to local x, y for a ray straight into the screen (overlays):
        // local = x * screenX + y * screenY + screenOrigin. Unusable when edge-on.
        glm::vec2 screenX, screenY, screenOrigin;
        bool faceOn;
        std::uint64_t worldStamp;  // of the matrices above
    };

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    Camera* GetWorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { m_worldCamera.Reset(camera); }
    /// Screen space with a camera, laid out in front of it (a nested canvas asks its root).
    bool IsScreenSpaceCamera() const;
    /// Screen pixels: overlays and camera canvases without a camera.
    bool IsOverlay() const;
    /// The camera that turns screen points into rays for this canvas: none for overlays.
    Camera* GetEventCamera() const;

    /// Canvas units per screen pixel (from the reference resolution or the constant factor).
    float GetScaleFactor() const;
    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    /// Index in this frame's drawing order of all canvases (set when the frame is collected).
    int GetRenderOrder() const { return m_renderOrder; }
    void SetRenderOrder(int order) { m_renderOrder = order; }

    /// Lays a root screen-space canvas over the screen when the screen or its camera changed.
    void UpdateLayout();
    /// The graphics this canvas draws, in drawing order, inactive ones included; refreshed
    /// when objects or poses changed since the last call.
    const std::vector<GraphicEntry>& GetGraphicEntries();
    /// The subtree's objects, as listed with the entries (call GetGraphicEntries first).
    const std::vector<Node>& GetNodes() const { return m_nodes; }
    /// The ray through a screen point for this canvas (straight into the screen for overlays).
    Ray ScreenPointToRay(glm::vec2 screen_point) const;
    /// Where `ray` crosses the entry's plane, in its local space; false when it runs parallel or away.
    static bool LocalPoint(const GraphicEntry& entry, const Ray& ray, glm::vec2& local);
    /// The same for an overlay's straight ray through a screen point, from the precomputed mapping.
    static bool OverlayLocalPoint(const GraphicEntry& entry, glm::vec2 screen_point, glm::vec2& local) {
        local = entry.screenX * screen_point.x + entry.screenY * screen_point.y + entry.screenOrigin;
        return entry.faceOn;
    }
    static bool RectContains(const glm::vec4& rect, glm::vec2 p) {
        return p.x >= rect.x && p.y >= rect.y && p.x <= rect.x + rect.z && p.y <= rect.y + rect.w;
    }

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    bool m_scaleWithScreenSize = true;
    glm::vec2 m_referenceResolution{1080.0f, 1920.0f};
    /// 0 scales with the width, 1 with the height, between the two in proportion.
    float m_matchWidthOrHeight = 0.5f;
    /// The scale factor when not scaling with the screen size.
    float m_scaleFactor = 1.0f;
    VINTREL_FIELDS(Canvas, m_renderMode, m_sortingOrder, m_worldCamera, m_planeDistance, m_scaleWithScreenSize,
                   m_referenceResolution, m_matchWidthOrHeight, m_scaleFactor)

protected:
    void OnAttached() override;
    void OnEnable() override { UpdateLayout(); }

private:
    /// The root canvas above, or this one: nested canvases draw and take touches as their root does.
    const Canvas& Root() const;
    void ApplyScreenLayout();
    void ListNodes(SceneObject& object, int parent, bool is_root);
    void RefreshPoses();

    std::vector<Node> m_nodes;
    std::vector<GraphicEntry> m_entries;
    std::vector<glm::vec4> m_nodeRect;  // scratch for RefreshPoses
    std::uint64_t m_entriesStructure = 0;
    std::uint64_t m_entriesEpoch = 0;
    std::uint64_t m_posesKey = 0;  // what the poses were refreshed for
    // What the last layout was made for (pose versions and stamps), so an unchanged frame costs a comparison.
    std::uint64_t m_layoutPoseKey = 0;
    std::uint64_t m_layoutStructure = 0;
    RenderMode m_layoutMode = RenderMode::ScreenSpaceOverlay;
    int m_layoutWidth = 0;
    int m_layoutHeight = 0;
    int m_renderOrder = 0;
};

template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<Canvas::RenderMode, std::string_view>> Get();
};

}  // namespace engine
