#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/VaskTextPopup.h"

/// A pool of floating texts: hands out an idle popup, or restarts the first when all are busy.
class VaskTextPopupHandler : public engine::Component {
public:
    /// The instance while it lives.
    static VaskTextPopupHandler* I;

    std::vector<engine::Ref<VaskTextPopup>> m_texts;
    VINTREL_FIELDS(VaskTextPopupHandler, m_texts)

    /// Shows `text` at a world position without delay; nullptr when the pool is empty.
    VaskTextPopup* ShowText(const glm::vec3& pos, const std::string& text, const glm::vec4& c, float speed);
    /// The first idle popup, else the first popup; nullptr when the pool is empty.
    VaskTextPopup* GetText() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
