#include "engine/ui/RichTextParser.h"

#include <charconv>

#include "engine/assets/Fields.h"

namespace engine {

namespace {

struct State {
    std::vector<float> sizes;
    std::vector<glm::vec4> colors;
    int bold = 0;
    int italic = 0;
};

bool ParseNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

class Parser {
public:
    Parser(const TextRun& base) : m_base(base) {}

    std::vector<TextRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
        return std::move(m_runs);
    }

private:
    TextRun Current() const {
        TextRun run;
        run.size = m_state.sizes.empty() ? m_base.size : m_state.sizes.back();
        run.color = m_state.colors.empty() ? m_base.color : m_state.colors.back();
        run.bold = m_base.bold || m_state.bold > 0;
        run.italic = m_base.italic || m_state.italic > 0;
        return run;
    }

    void Append(char c) {
        TextRun style = Current();
        if (!m_runs.empty()) {
            TextRun& last = m_runs.back();
            if (last.size == style.size && last.color == style.color && last.bold == style.bold && last.italic == style.italic) {
                last.text += c;
                return;
            }
        }
        style.text = std::string(1, c);
        m_runs.push_back(std::move(style));
    }

    // Applies a tag's content (between '<' and '>'); false when it isn't one we read.
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") return ++m_state.bold, true;
        if (tag == "i") return ++m_state.italic, true;
        if (tag == "/b") return m_state.bold > 0 ? (--m_state.bold, true) : false;
        if (tag == "/i") return m_state.italic > 0 ? (--m_state.italic, true) : false;
        if (tag == "/size") return PopIfAny(m_state.sizes);
        if (tag == "/color") return PopIfAny(m_state.colors);
        if (tag.starts_with("size=")) return OpenSize(tag.substr(5));
        if (tag.starts_with("color=")) return OpenColor(tag.substr(6));
        return false;
    }

    template <class V>
    static bool PopIfAny(std::vector<V>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    bool OpenSize(std::string_view value) {
        const bool percent = !value.empty() && value.back() == '%';
        float n = 0;
        if (!ParseNumber(percent ? value.substr(0, value.size() - 1) : value, n) || n < 0) return false;
        const float current = m_state.sizes.empty() ? m_base.size : m_state.sizes.back();
        m_state.sizes.push_back(percent ? current * n / 100.0f : n);
        return true;
    }

    bool OpenColor(std::string_view value) {
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        glm::vec4 color;
        if (!detail::ParseHexColor(value, color)) return false;
        m_state.colors.push_back(color);
        return true;
    }

    const TextRun& m_base;
    State m_state;
    std::vector<TextRun> m_runs;
};

}  // namespace

std::vector<TextRun> RichTextParser::Parse(std::string_view text, const TextRun& base) { return Parser(base).Run(text); }

}  // namespace engine
