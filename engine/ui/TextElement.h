#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextStyle.h"

namespace engine {

/// What the two kinds of UI text share: the text, its font, size, style and alignment.
/// The text is split into styled runs once per change, so drawing never parses.
class TextElement : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    const std::string& GetFont() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }
    float GetLineSpacing() const { return m_lineSpacing; }
    bool GetWordWrap() const { return m_wordWrap; }

    /// The text in styled runs (one run when markup is off). Colours in the runs are the
    /// markup's own; runs without a colour tag carry the element's colour.
    const std::vector<TextRun>& GetRuns() const;
    /// The text without markup.
    std::string GetPlainText() const;

    void OnFieldsChanged() override { m_runsValid = false; }
    bool MakeDraw(const glm::vec4& rect, UiDraw& draw) const override;

    std::string m_text;
    /// A font name the backend resolves; empty for the game's default face.
    std::string m_font;
    float m_fontSize = 36.0f;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAlignment m_alignment = TextAlignment::MiddleCenter;
    float m_lineSpacing = 1.0f;
    bool m_wordWrap = true;
    VINTREL_FIELDS_EXTEND(TextElement, Graphic, m_text, m_font, m_fontSize, m_fontStyle, m_alignment, m_lineSpacing, m_wordWrap)

protected:
    /// Whether the text's markup is read.
    virtual bool ReadsMarkup() const = 0;

private:
    mutable std::vector<TextRun> m_runs;
    mutable bool m_runsValid = false;
    mutable glm::vec4 m_runsColor{-1.0f};
};

}  // namespace engine
