#pragma once

#include <string_view>

/// The stored numbers that govern adverts: the on/off switch and the two interstitial
/// thresholds, in the preferences store so the last values received stay in force; refreshed
/// at most once per run from the analytics service's remote configuration.
class VaskAdsGARemoteCfgs {
public:
    /// Default of the switch (1 = adverts on).
    static constexpr int ad_on = 1;
    /// Default seconds before the first interstitial of a run.
    static constexpr int first_ad = 90;
    /// Default seconds between later interstitials.
    static constexpr int freq_ad = 75;
    /// Remote key and preferences key of each value.
    static constexpr std::string_view remote_ad_on = "ad_on";
    static constexpr std::string_view remote_first_ad = "first_ad";
    static constexpr std::string_view remote_freq_ad = "freq_ad";

    /// The remote values have been applied in this run (per world, false at its start).
    static bool& m_isUpdate();

    static int GetFirstAd();
    static void SetFirstAd(int v);
    static int GetFreqAd();
    static void SetFreqAd(int v);
    static bool IsAdOn();
    /// Stores the switch and pushes it into the orchestrator (banner and interstitials);
    /// switching off hides the banner. In the no-ads state both stay off whatever the switch.
    static void SetAdOn(bool isOn);
    /// Pushes the stored switch into the orchestrator.
    static void Init();
    /// Applies the remote values once per run, when they have arrived. A value that is not a
    /// whole number is logged and leaves everything as it was (a later call may try again).
    static void UpdateConfigs();
    static bool IsUpToDate() { return m_isUpdate(); }
};
