#include "engine/render/text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

struct Item {
    char32_t codepoint;
    std::size_t run;
    GlyphMetrics metrics;
};

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;    // exclusive; the '\n' that ended the line is not part of it
    std::size_t style = 0;  // the run whose size an empty line takes
    float width = 0.0f;
    LineMetrics metrics;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

std::vector<Item> MeasureItems(std::span<const TextRun> runs, GlyphSource& glyphs) {
    std::vector<Item> items;
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (char32_t c : TextLayout::DecodeUtf8(runs[r].text)) {
            const GlyphMetrics m = c == U'\n' ? GlyphMetrics{} : glyphs.GetGlyph(c, runs[r].size, runs[r].bold);
            // Pairs of one run are kerned: the earlier glyph's advance takes the adjustment.
            if (!items.empty() && items.back().run == r && c != U'\n' && items.back().codepoint != U'\n')
                items.back().metrics.advance += glyphs.GetKerning(items.back().codepoint, c, runs[r].size, runs[r].bold);
            items.push_back({c, r, m});
        }
    return items;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, bool wrap, float width) {
    std::vector<Line> lines;
    std::size_t start = 0;
    std::size_t after_space = 0;  // where the line may end; 0 or <= start: nowhere yet
    float x = 0.0f;
    // An empty line takes the size of the run it sits in.
    auto style = [&](std::size_t at) { return items.empty() ? 0 : items[std::min(at, items.size() - 1)].run; };
    auto close = [&](std::size_t end) {
        Line line;
        line.begin = start;
        line.end = end;
        line.style = style(start);
        lines.push_back(line);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.codepoint == U'\n') {
            close(i);
            start = i + 1;
            x = 0.0f;
            continue;
        }
        if (wrap && i > start && !IsSpace(item.codepoint) && x + item.metrics.advance > width) {
            const std::size_t end = after_space > start ? after_space : i;
            close(end);
            start = end;
            x = 0.0f;
            for (std::size_t k = start; k < i; ++k) x += items[k].metrics.advance;
        }
        x += item.metrics.advance;
        if (IsSpace(item.codepoint)) after_space = i + 1;
    }
    close(items.size());
    return lines;
}

void MeasureLine(Line& line, const std::vector<Item>& items, std::span<const TextRun> runs, GlyphSource& glyphs) {
    std::size_t end = line.end;
    while (end > line.begin && IsSpace(items[end - 1].codepoint)) --end;  // trailing blanks take no room
    line.width = 0.0f;
    for (std::size_t i = line.begin; i < end; ++i) line.width += items[i].metrics.advance;
    auto take = [&](std::size_t run) {
        const LineMetrics m = glyphs.GetLineMetrics(runs[run].size, runs[run].bold);
        line.metrics.ascent = std::max(line.metrics.ascent, m.ascent);
        line.metrics.descent = std::min(line.metrics.descent, m.descent);
        line.metrics.lineGap = std::max(line.metrics.lineGap, m.lineGap);
    };
    if (line.begin == line.end) take(line.style);
    for (std::size_t i = line.begin; i < line.end; ++i) take(items[i].run);
}

float HorizontalOffset(TextAlignment a, float free_width) {
    switch (a) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter: return free_width * 0.5f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight: return free_width;
        default: return 0.0f;
    }
}

float BlockTop(TextAlignment a, const glm::vec4& rect, float block_height) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight: return rect.y + rect.w;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight: return rect.y + block_height;
        default: return rect.y + (rect.w + block_height) * 0.5f;
    }
}

}  // namespace

std::vector<PlacedGlyph> TextLayout::Layout(std::span<const TextRun> runs, const TextLayoutOptions& options,
                                            GlyphSource& glyphs) {
    std::vector<PlacedGlyph> placed;
    if (runs.empty()) return placed;
    const std::vector<Item> items = MeasureItems(runs, glyphs);
    std::vector<Line> lines = BreakLines(items, options.wordWrap, options.rect.z);
    float block = 0.0f;
    for (Line& line : lines) {
        MeasureLine(line, items, runs, glyphs);
        block += line.metrics.Height() * options.lineSpacing;
    }
    float top = BlockTop(options.alignment, options.rect, block);
    for (const Line& line : lines) {
        const float baseline = top - line.metrics.ascent;
        float x = options.rect.x + HorizontalOffset(options.alignment, options.rect.z - line.width);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            const TextRun& run = runs[item.run];
            if (item.metrics.box.z > item.metrics.box.x && item.metrics.box.w > item.metrics.box.y)
                placed.push_back({item.codepoint, {x, baseline}, item.metrics.box, run.size, run.bold, run.color});
            x += item.metrics.advance;
        }
        top -= line.metrics.Height() * options.lineSpacing;
    }
    return placed;
}

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) cp = lead;
        else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size()) {
                ok = false;
                break;
            }
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
