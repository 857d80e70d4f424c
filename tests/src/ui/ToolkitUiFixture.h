#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/RadiusRaycastHandler.h"
#include "src/ui/RadiusRaycaster.h"
#include "src/ui/RadiusTouchUI.h"
#include "src/ui/UIHandler.h"
#include "src/ui/UIPage.h"
#include "src/ui/UITextPopupMenu.h"
#include "src/ui/UIVaskMessageBox.h"
#include "src/ui/UIVaskRateMenu.h"
#include "src/ui/UIVaskRatePopup.h"
#include "tests/support/TestWorld.h"

namespace toolkit_ui_test {

/// A page that records what reached it.
class RecordingPage : public UIPage {
public:
    int backs = 0;
    std::vector<std::string> clicks;

protected:
    void OnBackButtonDown() override {
        UIPage::OnBackButtonDown();
        ++backs;
    }
    void OnButtonClicked(engine::Button* button) override {
        UIPage::OnButtonClicked(button);
        clicks.push_back(button ? button->GetObject().GetName() : "");
    }
};
/// A page that records the message-box answers it receives.
class ReceiverPage : public UIPage {
public:
    std::vector<std::pair<MB, std::string>> answers;
    void OnMessageReceiver(MB mbSent, const std::string& id) override { answers.emplace_back(mbSent, id); }
};

/// Clicks the first button named `name` under `page` that is active in the hierarchy, through
/// its click event (the page's own wiring). False when there is no such button.
inline bool ClickButton(UIPage& page, const std::string& name) {
    for (engine::Button* button : page.GetComponentsInChildren<engine::Button>(true))
        if (button->GetObject().GetName() == name && button->GetObject().IsActiveInHierarchy()) {
            button->OnClick().Invoke();
            return true;
        }
    return false;
}

/// A UI root made from a prefab; throws when the prefab does not load.
inline UIHandler& InstantiateRoot(engine::World& world, const std::string& prefab) {
    const auto prefab_load = engine::Resources::Of(world).LoadPrefab(prefab);
    if (!prefab_load.Ok()) throw std::runtime_error(prefab + ": " + prefab_load.Error());
    engine::SceneObject* loaded = prefab_load.Value();
    engine::SceneObject& root = world.Instantiate(*loaded);
    UIHandler* handler = root.GetComponent<UIHandler>();
    if (!handler) throw std::runtime_error(prefab + ": no UIHandler on the root");
    return *handler;
}

// Distinct classes: the handler finds pages by their exact class.
class PageA : public RecordingPage {};
class PageB : public RecordingPage {};
class PageC : public RecordingPage {};

struct PageSettings {
    /// Adds a "DarkPanel" child that catches touches, of this size at this position.
    bool modal = false;
    glm::vec2 darkPanelPosition{0.0f};
    glm::vec2 darkPanelSize{1000.0f, 1000.0f};
    bool dontUseRaycaster = false;
    bool dontChangeOrder = false;
    int sortingOrder = 0;
};

/// A headless world with an event system carrying the radius raycast handler, and a UI root
/// whose pages are overlay canvases in screen pixels (canvas unit = pixel, origin at the
/// screen centre 270, 480). Pages are added first, then MakeRoot adds the handler.
class ToolkitUiFixture : public ::testing::Test {
protected:
    static constexpr glm::vec2 CENTRE{270.0f, 480.0f};

    ToolkitUiFixture() {
        engine::SceneObject& es = world->CreateObject("EventSystem");
        events = &es.AddComponent<engine::EventSystem>();
        radiusHandler = &es.AddComponent<RadiusRaycastHandler>();
        root = &world->CreateObject("UIRoot");
    }

    /// A canvas (pixel units) with a group and a radius raycaster, not yet a page.
    engine::SceneObject& MakePageObject(const std::string& name, int sorting_order) {
        engine::SceneObject& object = world->CreateObject(name, root);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.m_scaleWithScreenSize = false;
        canvas.SetSortingOrder(sorting_order);
        object.AddComponent<engine::CanvasGroup>();
        object.AddComponent<RadiusRaycaster>();
        return object;
    }

    /// An image centred at `position` (pixels from the screen centre).
    engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        engine::SceneObject& object = world->CreateObject(name, &parent);
        auto& image = object.AddComponent<engine::Image>();
        auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return image;
    }

    engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        return MakeImage(parent, name, position, size).GetObject().AddComponent<engine::Button>();
    }

    /// A page of class T with one 100×100 button named "<name>Button" at `button_position`.
    template <class T>
    T& AddPage(const std::string& name, PageSettings settings = {}, glm::vec2 button_position = {0.0f, 0.0f}) {
        engine::SceneObject& object = MakePageObject(name, settings.sortingOrder);
        if (settings.modal) MakeImage(object, "DarkPanel", settings.darkPanelPosition, settings.darkPanelSize);
        MakeButton(object, name + "Button", button_position, {100.0f, 100.0f});
        // The template's editor flags are set before the page's creation step runs.
        auto page = std::make_unique<T>();
        page->m_dontUseRaycaster = settings.dontUseRaycaster;
        page->m_dontChangeOrder = settings.dontChangeOrder;
        T& ref = *page;
        object.AddComponent(std::move(page));
        return ref;
    }

    UIHandler& MakeRoot() {
        handler = &root->AddComponent<UIHandler>();
        return *handler;
    }

    /// The name of the object the event system finds at a screen point, or "".
    std::string HitAt(glm::vec2 screen) {
        const engine::RaycastResult hit = events->RaycastAt(screen);
        return hit.IsValid() ? hit.gameObject->GetName() : "";
    }

    vintrel::test::TestWorld world;
    engine::EventSystem* events = nullptr;
    RadiusRaycastHandler* radiusHandler = nullptr;
    engine::SceneObject* root = nullptr;
    UIHandler* handler = nullptr;
};

/// The ready-made pages from a small UI root prefab: a plain page "Below" (child 0), then the
/// message box, the rate popup, the rate menu and the text popup.
class PagesFixture : public ToolkitUiFixture {
protected:
    PagesFixture() {
        handler = &InstantiateRoot(*world, "Prefabs/Pages/PagesRoot");
        below = handler->m_menus.front().Get();
        box = UIVaskMessageBox::instance.Get();
        ratePopup = UIVaskRatePopup::_i.Get();
        rateMenu = UIVaskRateMenu::instance.Get();
        textPopup = UITextPopupMenu::instance.Get();
    }

    UIPage* below = nullptr;
    UIVaskMessageBox* box = nullptr;
    UIVaskRatePopup* ratePopup = nullptr;
    UIVaskRateMenu* rateMenu = nullptr;
    UITextPopupMenu* textPopup = nullptr;
};

}  // namespace toolkit_ui_test
