#pragma once

#include <string>

/// A tag and its text, as collected by theLocalizer's collect-only loading.
class LocalizerTemp {
public:
    LocalizerTemp() = default;
    LocalizerTemp(std::string tag, std::string text) : m_tag(std::move(tag)), m_text(std::move(text)) {}

    std::string m_tag;
    std::string m_text;
};
