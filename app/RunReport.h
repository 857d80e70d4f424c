#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vintrel {

/// Figures for measurement scripts, asked for through the environment: with VINTREL_REPORT
/// set, a run writes to standard error when its first frame was presented (counted from
/// VINTREL_LAUNCH_NS, the CLOCK_REALTIME nanoseconds at which the script launched it) and,
/// at its end, its CPU time per frame of play, its peak memory and how its frames were paced
/// (late frames, percentiles of the interval between presents, frames a second held).
/// Lines start "report:".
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
    /// Whether the environment asks for the fragments shaded (VINTREL_COUNT_FRAGMENTS).
    bool CountsFragments() const { return m_countFragments; }
    /// Adds the fragments one shown frame wrote over a screen of `pixels`.
    void CountFragments(std::uint64_t fragments, std::int64_t pixels);
    /// Call as each frame is shown (windowed runs), for the pacing figures.
    void FramePresented();
    /// Prints the end-of-run line for `frames` frames, `late_frames` of which began late.
    void Finish(std::int64_t frames, std::int64_t late_frames = 0) const;

    /// The p-th percentile (0..100) of `values`, nearest rank; 0 when empty.
    static double Percentile(std::vector<double> values, double p);

private:
    RunReport(std::optional<std::int64_t> launch_ns, bool count_fragments)
        : m_launchNs(launch_ns), m_countFragments(count_fragments) {}

    std::optional<std::int64_t> m_launchNs;
    bool m_countFragments = false;
    double m_fragmentsPerPixel = 0;  // summed over the counted frames
    std::int64_t m_fragmentFrames = 0;
    double m_cpuAtFirstFrame = 0;
    std::int64_t m_drawCallFrames = 0;
    std::int64_t m_drawCalls = 0;
    int m_maxDrawCalls = 0;
    std::optional<std::chrono::steady_clock::time_point> m_firstPresent;
    std::chrono::steady_clock::time_point m_lastPresent;
    std::vector<double> m_intervalsMs;
    std::set<std::string> m_scenesSeen;
};

}  // namespace vintrel
