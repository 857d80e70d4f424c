#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine
class RadiusTouchUI;

/// The hit test of a toolkit page's canvas that forgives a fat finger: a touch hits a graphic
/// when it lands within a margin around its rectangle (RadiusTouchUI or the global margins),
/// and overlaps are settled by priority, by which real rectangle holds the finger and by the
/// distance to each rectangle. It yields at most one graphic per pointer event.
///
/// It does not register with the event system: RadiusRaycastHandler asks every enabled page
/// raycaster and reports the best proposal. Only without a handler does Raycast answer itself.
class RadiusRaycaster : public engine::BaseRaycaster {
public:
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    /// What the ordering needs to know of one graphic for one pointer position.
    struct Probe {
        const engine::Graphic* graphic = nullptr;
        const RadiusTouchUI* touch = nullptr;
        glm::vec4 rect{0.0f};   // local x, y, width, height
        glm::vec2 local{0.0f};  // the pointer in the graphic's local space
        int depth = -1;
    };

    static constexpr int kNoEventMaskSet = -1;

    /// Every graphic of the canvas gets the global margins, even without a RadiusTouchUI.
    bool m_globalRadiusOverload = false;
    /// Margins added on the left and right / top and bottom, in the graphic's own units.
    float m_globalRadiusOverloadX = 10.0f;
    float m_globalRadiusOverloadY = 10.0f;
    /// Authoring aid; no effect at run time.
    bool m_debugDrawTouchRadius = false;
    bool ignoreReversedGraphics = true;
    /// Kept for the templates; the engine has no scene ray casts yet, so nothing blocks.
    BlockingObjects blockingObjects = BlockingObjects::None;
    int m_BlockingMask = -1;
    /// The canvas on this object; found on first use when unset.
    engine::Ref<engine::Canvas> m_Canvas;
    VINTREL_FIELDS(RadiusRaycaster, m_globalRadiusOverload, m_globalRadiusOverloadX, m_globalRadiusOverloadY,
                   m_debugDrawTouchRadius, ignoreReversedGraphics, blockingObjects, m_BlockingMask, m_Canvas)

    /// This raycaster's hit of the last event (0 or 1 graphic).
    std::vector<const engine::Graphic*> m_RaycastResults;

    /// Answers only when no RadiusRaycastHandler exists (the handler asks RaycastManual itself).
    void Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;
    /// Appends this raycaster's hit, if any.
    void RaycastManual(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList);
    engine::Camera* GetEventCamera() const override;
    int GetSortOrderPriority() const override;
    int GetRenderOrderPriority() const override;
    engine::Canvas* GetCanvas() const;

    /// Adds the best candidate graphic of `canvas` under `pointerPosition` to `results`.
    /// `caster` gives the global margins; it may be null.
    static void Raycast(engine::Canvas& canvas, const engine::Camera* eventCamera, glm::vec2 pointerPosition,
                        std::vector<const engine::Graphic*>& results, const RadiusRaycaster* caster);
    /// Ordering of two candidates of one canvas: negative puts g1 first.
    static int CompareGraphics(const engine::Graphic* g1, const engine::Graphic* g2, const engine::Camera* eventCamera,
                               glm::vec2 pointerPosition, const RadiusRaycaster* caster);
    /// Whether the pointer lies in g's rectangle enlarged by its inner border offsets only;
    /// `bestDistances` gets the squared distance to that rectangle (1000000 without a graphic).
    static bool IsWithin(const engine::Graphic* g, const engine::Camera* eventCamera, glm::vec2 pointerPosition,
                         const RadiusRaycaster* caster, float& bestDistances);
    /// Screen rectangle (x, y, width, height) of a UI rectangle, y measured from the top.
    static glm::vec4 RectTransformToScreenSpace(const engine::RectTransform& transform);

    // The same rules on probes, for callers that already know the canvas entries.
    static int CompareProbes(const Probe& a, const Probe& b, const RadiusRaycaster* caster);
    static bool IsWithin(const Probe& p, float& bestDistances);
    /// The probe of the graphic this raycaster's canvas lists at `depth` (a result's depth);
    /// false when that entry is gone or no longer shows `object`.
    bool ProbeAt(int depth, const engine::SceneObject* object, const engine::Camera* eventCamera, glm::vec2 pointerPosition,
                 Probe& out) const;

protected:
    // Page raycasters join the handler's list instead of the event system's.
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The RadiusTouchUI of the canvas's entry `index`, from a list kept per tree change.
    const RadiusTouchUI* TouchOf(const engine::Canvas& canvas, std::size_t index) const;
    static bool MakeProbe(const engine::Canvas::GraphicEntry& entry, int depth, const engine::Camera* eventCamera,
                          glm::vec2 pointerPosition, const engine::Ray* ray, Probe& out);

    /// Candidates of the current call; shared by all raycasters and empty between calls.
    static std::vector<Probe> s_SortedGraphics;

    mutable std::vector<engine::Ref<RadiusTouchUI>> m_touchUIs;
    mutable engine::Ref<engine::Canvas> m_touchCanvas;
    mutable std::uint64_t m_touchStructure = ~std::uint64_t{0};
};

template <>
struct engine::EnumNames<RadiusRaycaster::BlockingObjects> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<RadiusRaycaster::BlockingObjects, std::string_view>> Get();
};
