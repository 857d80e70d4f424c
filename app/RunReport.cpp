#include "app/RunReport.h"

#include <sys/resource.h>

#include <algorithm>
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
    return RunReport(launch);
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

void RunReport::Finish(std::int64_t frames) const {
    const rusage usage = Usage();
    const double cpu = CpuSeconds(usage);
    // The first frame carries the loading; play is every frame after it.
    const double play_ms = frames > 1 ? (cpu - m_cpuAtFirstFrame) * 1000.0 / static_cast<double>(frames - 1) : 0.0;
    std::string draws;
    if (m_drawCallFrames > 0)
        draws = " draw_calls_mean=" + std::to_string(static_cast<double>(m_drawCalls) / static_cast<double>(m_drawCallFrames)) +
                " draw_calls_max=" + std::to_string(m_maxDrawCalls);
    std::fprintf(stderr, "report: frames=%lld cpu_s=%.3f play_cpu_ms_per_frame=%.3f max_rss_kib=%ld%s\n",
                 static_cast<long long>(frames), cpu, play_ms, usage.ru_maxrss, draws.c_str());
}

}  // namespace vintrel
