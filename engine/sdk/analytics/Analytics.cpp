#include "engine/sdk/analytics/Analytics.h"

#include <array>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/sdk/analytics/TraceAnalytics.h"

namespace engine {

namespace {
struct AnalyticsSlot {
    std::unique_ptr<Analytics> service;
};
}  // namespace

Analytics::~Analytics() = default;

Analytics& Analytics::Of(World& world) {
    AnalyticsSlot& slot = world.GetState<AnalyticsSlot>();
    if (!slot.service) slot.service = std::make_unique<TraceAnalytics>(world);
    return *slot.service;
}

Analytics& Analytics::Install(World& world, std::unique_ptr<Analytics> analytics) {
    if (!analytics) throw std::invalid_argument("Analytics::Install needs a service");
    AnalyticsSlot& slot = world.GetState<AnalyticsSlot>();
    slot.service = std::move(analytics);
    return *slot.service;
}

std::span<const std::pair<Analytics::ProgressionStatus, std::string_view>> EnumNames<Analytics::ProgressionStatus>::Get() {
    using Status = Analytics::ProgressionStatus;
    static constexpr std::array<std::pair<Status, std::string_view>, 3> NAMES{{
        {Status::Start, "start"},
        {Status::Complete, "complete"},
        {Status::Fail, "fail"},
    }};
    return NAMES;
}

}  // namespace engine
