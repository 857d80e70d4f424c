#pragma once

namespace engine {

/// The drawable area in pixels, origin at the bottom-left. Headless runs keep the size of
/// the default portrait window so scripted touches mean the same with and without one.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    float Aspect() const { return m_height > 0 ? static_cast<float>(m_width) / static_cast<float>(m_height) : 1.0f; }
    /// Sizes below one pixel are taken as one.
    void SetSize(int width, int height) {
        m_width = width < 1 ? 1 : width;
        m_height = height < 1 ? 1 : height;
    }

private:
    int m_width = DEFAULT_WIDTH;
    int m_height = DEFAULT_HEIGHT;
};

}  // namespace engine
