#pragma once

#include <cstdint>

namespace engine {

/// Frame timing as the game sees it. Game time and frame time are scaled by the time scale;
/// the unscaled values are not. All in seconds.
class Time {
public:
    float DeltaTime() const { return m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double GameTime() const { return m_gameTime; }
    double UnscaledTime() const { return m_unscaledTime; }
    float TimeScale() const { return m_timeScale; }
    /// 0 freezes game time; negative values are refused.
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    std::int64_t FrameCount() const { return m_frameCount; }

    int TargetFrameRate() const { return m_targetFrameRate; }
    /// Frames per second the loop aims for; -1 means as fast as the platform allows.
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    /// The fixed frame time of headless runs; 0 means measured frames.
    float FixedFrameTime() const { return m_fixedFrameTime; }

    /// Longest frame a measured run accepts, so a stall does not jump the game ahead.
    static constexpr float MAX_FRAME_TIME = 0.1f;

private:
    friend class World;
    void Advance(float unscaled_dt) {
        m_unscaledDeltaTime = unscaled_dt;
        m_deltaTime = unscaled_dt * m_timeScale;
        m_unscaledTime += unscaled_dt;
        m_gameTime += m_deltaTime;
    }

    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    double m_gameTime = 0;
    double m_unscaledTime = 0;
    float m_timeScale = 1;
    std::int64_t m_frameCount = 0;
    int m_targetFrameRate = -1;
    float m_fixedFrameTime = 1.0f / 60.0f;
};

}  // namespace engine
