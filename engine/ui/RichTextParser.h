#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextRun.h"

namespace engine {

/// Splits marked-up text into styled runs. Understood tags: <b>, <i>, <size=N> (N in
/// units, or N% of the current size), <color=#RRGGBB>, <color=#RRGGBBAA> and the closing
/// forms; each closing tag ends the latest open tag of its kind. Anything else that looks
/// like a tag, and closers with nothing open, stay as literal text, so a stray '<' is
/// never lost. Tags left open run to the end.
class RichTextParser {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
};

}  // namespace engine
