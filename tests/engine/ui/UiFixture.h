#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

/// A headless world with an overlay canvas designed for 1080×1920 on a 540×960 screen
/// (so one canvas unit is half a screen pixel), its raycaster and an event system.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::SceneObject& es = world->CreateObject("EventSystem");
        events = &es.AddComponent<engine::EventSystem>();
        canvas = MakeCanvas("Canvas", 0);
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sorting_order, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world->CreateObject(name, parent);
        auto& c = object.AddComponent<engine::Canvas>();
        c.SetSortingOrder(sorting_order);
        object.AddComponent<engine::GraphicRaycaster>();
        return &c;
    }

    /// An image centred at `position` (canvas units from the canvas centre) of `size`.
    engine::Image& MakeImage(const std::string& name, glm::vec2 position, glm::vec2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world->CreateObject(name, parent ? parent : &canvas->GetObject());
        auto& image = object.AddComponent<engine::Image>();
        auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return image;
    }

    engine::Button& MakeButton(const std::string& name, glm::vec2 position, glm::vec2 size,
                               engine::SceneObject* parent = nullptr) {
        engine::Image& image = MakeImage(name, position, size, parent);
        return image.GetObject().AddComponent<engine::Button>();
    }

    /// The name of the topmost UI object at a screen point, or "" for none.
    std::string HitAt(glm::vec2 screen) {
        const engine::RaycastResult hit = events->RaycastAt(screen);
        return hit.IsValid() ? hit.gameObject->GetName() : "";
    }

    vintrel::test::TestWorld world;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
