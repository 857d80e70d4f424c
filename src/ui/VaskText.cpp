#include "src/ui/VaskText.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(VaskText)

std::optional<std::string> VaskText::GetText() const {
    if (m_text) return m_text->GetText();
    if (m_richText) return m_richText->GetText();
    return std::nullopt;
}

void VaskText::SetText(const std::string& s) {
    if (m_text) m_text->SetText(s);
    else if (m_richText) m_richText->SetText(s);
}

void VaskText::SetColor(const glm::vec4& c) {
    if (m_text) m_text->SetColor(c);
    else if (m_richText) m_richText->SetColor(c);
}

glm::vec4 VaskText::GetColor() const {
    if (m_text) return m_text->GetColor();
    if (m_richText) return m_richText->GetColor();
    return glm::vec4(1.0f);
}

bool VaskText::OnValidate() {
    if (!VaskValidation::OnValidate()) return false;
    m_text.Reset(GetComponent<engine::Text>());
    m_richText.Reset(GetComponent<engine::RichText>());
    return true;
}
