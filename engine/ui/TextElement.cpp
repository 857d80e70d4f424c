#include "engine/ui/TextElement.h"

#include <array>

#include "engine/render/RenderFrame.h"

namespace engine {

bool TextElement::MakeDraw(const glm::vec4& rect, UiDraw& draw) const {
    draw.kind = UiDraw::Kind::Text;
    TextDraw& text = draw.text;
    text.runs = GetRuns();
    text.font = m_font;
    text.layout = {rect, m_alignment, m_wordWrap, m_lineSpacing};
    // Runs carry their own colours; the tint and the canvas groups' fade still apply.
    text.tint = GetTint();
    const float own_alpha = GetDrawColor().w;
    text.fade = own_alpha > 0.0f ? draw.color.w / own_alpha : 0.0f;
    return true;
}

std::span<const std::pair<TextAlignment, std::string_view>> EnumNames<TextAlignment>::Get() {
    static constexpr std::array<std::pair<TextAlignment, std::string_view>, 9> NAMES{{
        {TextAlignment::UpperLeft, "UpperLeft"},
        {TextAlignment::UpperCenter, "UpperCenter"},
        {TextAlignment::UpperRight, "UpperRight"},
        {TextAlignment::MiddleLeft, "MiddleLeft"},
        {TextAlignment::MiddleCenter, "MiddleCenter"},
        {TextAlignment::MiddleRight, "MiddleRight"},
        {TextAlignment::LowerLeft, "LowerLeft"},
        {TextAlignment::LowerCenter, "LowerCenter"},
        {TextAlignment::LowerRight, "LowerRight"},
    }};
    return NAMES;
}

std::span<const std::pair<FontStyle, std::string_view>> EnumNames<FontStyle>::Get() {
    static constexpr std::array<std::pair<FontStyle, std::string_view>, 4> NAMES{{
        {FontStyle::Normal, "Normal"},
        {FontStyle::Bold, "Bold"},
        {FontStyle::Italic, "Italic"},
        {FontStyle::BoldItalic, "BoldItalic"},
    }};
    return NAMES;
}

void TextElement::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_runsValid = false;
}

void TextElement::SetFontSize(float size) {
    m_fontSize = size;
    m_runsValid = false;
}

void TextElement::SetFontStyle(FontStyle style) {
    m_fontStyle = style;
    m_runsValid = false;
}

const std::vector<TextRun>& TextElement::GetRuns() const {
    if (m_runsValid && m_runsColor == GetColor()) return m_runs;
    TextRun base;
    base.size = m_fontSize;
    base.color = GetColor();
    base.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldItalic;
    base.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldItalic;
    if (ReadsMarkup()) {
        m_runs = RichTextParser::Parse(m_text, base);
    } else {
        m_runs.clear();
        base.text = m_text;
        if (!base.text.empty()) m_runs.push_back(std::move(base));
    }
    m_runsValid = true;
    m_runsColor = GetColor();
    return m_runs;
}

std::string TextElement::GetPlainText() const {
    std::string out;
    for (const TextRun& run : GetRuns()) out += run.text;
    return out;
}

}  // namespace engine
