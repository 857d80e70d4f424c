#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

/// A piece of text in one style.
struct TextRun {
    std::string text;
    float size = 36.0f;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

/// Where lines sit in a text's rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Where a text's runs are laid out: plain data, so a frame can carry it to any backend.
struct TextLayoutOptions {
    glm::vec4 rect{0.0f};  // x, y, width, height; lines are aligned inside it
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wordWrap = true;
    float lineSpacing = 1.0f;
};

}  // namespace engine
