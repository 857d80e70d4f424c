#include "app/RunReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace vintrel {

namespace {

double CpuSeconds(const rusage& usage) {
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

rusage Usage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

std::int64_t RealtimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

std::optional<RunReport> RunReport::FromEnvironment() {
    if (!std::getenv("VINTREL_REPORT")) return std::nullopt;
    std::optional<std::int64_t> launch;
    if (const char* text = std::getenv("VINTREL_LAUNCH_NS")) {
        char* end = nullptr;
        const long long value = std::strtoll(text, &end, 10);
        if (end != text && *end == '\0') launch = value;
    }
    return RunReport(launch, std::getenv("VINTREL_COUNT_FRAGMENTS") != nullptr);
}

void RunReport::FirstFramePresented() {
    m_cpuAtFirstFrame = CpuSeconds(Usage());
    if (m_launchNs) std::fprintf(stderr, "report: startup_ms=%.1f\n", static_cast<double>(RealtimeNs() - *m_launchNs) / 1e6);
}

void RunReport::ScenePresented(const std::string& name) {
    if (!m_launchNs || !m_scenesSeen.insert(name).second) return;
    std::fprintf(stderr, "report: scene_%s_ms=%.1f\n", name.c_str(), static_cast<double>(RealtimeNs() - *m_launchNs) / 1e6);
}

void RunReport::CountDrawCalls(int calls) {
    ++m_drawCallFrames;
    m_drawCalls += calls;
    m_maxDrawCalls = std::max(m_maxDrawCalls, calls);
}

void RunReport::CountFragments(std::uint64_t fragments, std::int64_t pixels) {
    if (pixels <= 0) return;
    m_fragmentsPerPixel += static_cast<double>(fragments) / static_cast<double>(pixels);
    ++m_fragmentFrames;
}

void RunReport::FramePresented() {
    const auto now = std::chrono::steady_clock::now();
    if (m_firstPresent) m_intervalsMs.push_back(std::chrono::duration<double, std::milli>(now - m_lastPresent).count());
    else m_firstPresent = now;
    m_lastPresent = now;
}

double RunReport::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

void RunReport::Finish(std::int64_t frames, std::int64_t late_frames) const {
    const rusage usage = Usage();
    const double cpu = CpuSeconds(usage);
    // The first frame carries the loading; play is every frame after it.
    const double play_ms = frames > 1 ? (cpu - m_cpuAtFirstFrame) * 1000.0 / static_cast<double>(frames - 1) : 0.0;
    std::string draws;
    if (m_drawCallFrames > 0)
        draws = " draw_calls_mean=" + std::to_string(static_cast<double>(m_drawCalls) / static_cast<double>(m_drawCallFrames)) +
                " draw_calls_max=" + std::to_string(m_maxDrawCalls);
    if (m_fragmentFrames > 0)
        draws += " fragments_per_pixel=" + std::to_string(m_fragmentsPerPixel / static_cast<double>(m_fragmentFrames));
    std::string pacing;
    if (!m_intervalsMs.empty()) {
        const double span_s = std::chrono::duration<double>(m_lastPresent - *m_firstPresent).count();
        char text[256];
        std::snprintf(
            text, sizeof text,
            " late_frames=%lld interval_p50_ms=%.2f interval_p90_ms=%.2f interval_p99_ms=%.2f interval_max_ms=%.2f fps=%.2f",
            static_cast<long long>(late_frames), Percentile(m_intervalsMs, 50), Percentile(m_intervalsMs, 90),
            Percentile(m_intervalsMs, 99), Percentile(m_intervalsMs, 100),
            span_s > 0 ? static_cast<double>(m_intervalsMs.size()) / span_s : 0.0);
        pacing = text;
    }
    std::fprintf(stderr, "report: frames=%lld cpu_s=%.3f play_cpu_ms_per_frame=%.3f max_rss_kib=%ld%s%s\n",
                 static_cast<long long>(frames), cpu, play_ms, usage.ru_maxrss, draws.c_str(), pacing.c_str());
}

}  // namespace vintrel
