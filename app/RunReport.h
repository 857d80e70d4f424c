#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace vintrel {

/// Figures for measurement scripts, asked for through the environment: with VINTREL_REPORT
/// set, a run writes to standard error when its first frame was presented (counted from
/// VINTREL_LAUNCH_NS, the CLOCK_REALTIME nanoseconds at which the script launched it) and,
/// at its end, its CPU time per frame of play and its peak memory. Lines start "report:".
class RunReport {
public:
    /// A report when the environment asks for one.
    static std::optional<RunReport> FromEnvironment();

    /// Call once the first frame is shown.
    void FirstFramePresented();
    /// Call after every shown frame with each loaded scene: the first time a scene is seen,
    /// writes scene_<name>_ms, its first frame counted from the launch.
    void ScenePresented(const std::string& name);
    /// Adds the draw calls of one presented frame (windowed runs).
    void CountDrawCalls(int calls);
    /// Prints the end-of-run line for `frames` frames.
    void Finish(std::int64_t frames) const;

private:
    explicit RunReport(std::optional<std::int64_t> launch_ns) : m_launchNs(launch_ns) {}

    std::optional<std::int64_t> m_launchNs;
    double m_cpuAtFirstFrame = 0;
    std::int64_t m_drawCallFrames = 0;
    std::int64_t m_drawCalls = 0;
    int m_maxDrawCalls = 0;
    std::set<std::string> m_scenesSeen;
};

}  // namespace vintrel
