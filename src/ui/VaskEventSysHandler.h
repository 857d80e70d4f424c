#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

/// Answers questions about the event system's current selection (what the last press landed on).
class VaskEventSysHandler : public engine::Component {
public:
    static engine::Ref<VaskEventSysHandler> I;

    engine::Ref<engine::EventSystem> m_eventSys;

    bool IsClickedOn(const engine::SceneObject* obj) const;
    bool IsClickedOnObjectName(std::string_view name) const;
    /// The selected object carries a component of type T.
    template <class T>
    bool IsClickedOnObjectType() const {
        const engine::SceneObject* selected = GetClickedObj();
        return selected && selected->GetComponent<T>() != nullptr;
    }
    engine::SceneObject* GetClickedObj() const;
    bool IsDoNotClickedAnyObject() const { return GetClickedObj() == nullptr; }
    void ResetMe();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
