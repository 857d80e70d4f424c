#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

/// A floating text: after its delay it pops in over 0.1 s, rises and fades out about a second
/// later, then switches its object off.
class VaskTextPopup : public engine::Component {
public:
    /// When missing at authoring validation: the rich text on the popup's first child.
    engine::Ref<engine::RichText> m_text;
    glm::vec4 m_color{1.0f};
    float m_stateTimer = 0.0f;
    float m_speed = 1.0f;
    /// Scaled seconds before the popup starts moving.
    float m_delayTimer = -1.0f;
    VINTREL_FIELDS(VaskTextPopup, m_text, m_color, m_stateTimer, m_speed, m_delayTimer)

    /// Starts the popup at a world position, popping in from scale 0.
    void ShowText(const std::string& text, const glm::vec3& pos, const glm::vec4& c, float speed, float delay);
    /// Starts the popup where it stands, at its current scale.
    void ShowText(const std::string& text, const glm::vec4& c, float speed, float delay);

    /// Authoring validation: fills a missing m_text.
    void OnValidate();

protected:
    void OnUpdate() override;
};
