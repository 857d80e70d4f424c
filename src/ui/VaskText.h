#pragma once

#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "src/presentation/VaskValidation.h"

/// A label that works with either kind of text element: reads and writes go to the basic
/// text when it is set, else to the rich-text element.
class VaskText : public VaskValidation {
public:
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::RichText> m_richText;
    VINTREL_FIELDS_EXTEND(VaskText, VaskValidation, m_text, m_richText)

    /// None when neither element is set.
    std::optional<std::string> GetText() const;
    /// Ignored when neither element is set.
    void SetText(const std::string& s);
    /// Ignored when neither element is set.
    void SetColor(const glm::vec4& c);
    /// White when neither element is set.
    glm::vec4 GetColor() const;

    /// Authoring: once, takes both elements from this object (either may be missing).
    bool OnValidate() override;
};
