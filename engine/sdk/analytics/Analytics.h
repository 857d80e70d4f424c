#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

class World;

/// The analytics service the game reports to: progression events of a level run, design
/// events, and remote configuration values by key.
///
/// - One service per world, reached through Of(world); a world that never installed one gets
///   the default (events written to the world's trace, no remote values).
/// - Events may be sent before Initialize; services keep them as if initialised.
/// - Remote values arrive some time after start-up: ask IsRemoteConfigsReady before reading
///   them, as a value read earlier is the default given.
/// - Call from the frame loop's thread.
class Analytics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };

    virtual ~Analytics();

    /// The world's service; installs the default one on first use.
    static Analytics& Of(World& world);
    /// Replaces the world's service and returns it.
    static Analytics& Install(World& world, std::unique_ptr<Analytics> analytics);

    /// Starts the service; later calls do nothing.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    /// A level run's progression: `id` names what progressed ("Level-3").
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view id) = 0;
    /// A one-off happening named by `id` ("IAP_NO_ADS").
    virtual void AddDesignEvent(std::string_view id) = 0;

    /// Remote configuration values have arrived.
    virtual bool IsRemoteConfigsReady() const = 0;
    /// The remote value of `key`, or `default_value` when there is none (or none yet).
    virtual std::string GetRemoteConfigsStringValue(std::string_view key, std::string_view default_value) const = 0;

    /// "start", "complete", "fail".
};

/// "start", "complete", "fail": the names stored and traced.
template <>
struct EnumNames<Analytics::ProgressionStatus> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<Analytics::ProgressionStatus, std::string_view>> Get();
};

}  // namespace engine
