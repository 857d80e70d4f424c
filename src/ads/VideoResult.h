#pragma once

#include "src/ads/VIDEO_AD_STATUS.h"

/// What the rewarded video being shown has come to. The one form its outcome takes on the way
/// to the game: the adapter reports each of the network's events as one (Rewarded(), Ended()),
/// the orchestrator folds the reports into the current video's result (With()) and the game
/// manager hands the collected result to the game's callback.
struct VideoResult {
    /// INVALID: no video is shown; WAITTING: shown, nothing reported yet; SUCCESS: the reward
    /// was earned; FAILED: reported without a reward so far.
    VIDEO_AD_STATUS status = VIDEO_AD_STATUS::INVALID;
    /// The video was closed or failed to show.
    bool finished = false;

    /// A video just started.
    static constexpr VideoResult Waiting() { return {VIDEO_AD_STATUS::WAITTING, false}; }
    /// The report of an earned reward.
    static constexpr VideoResult Rewarded() { return {VIDEO_AD_STATUS::SUCCESS, false}; }
    /// The report of a close or of a failure to show.
    static constexpr VideoResult Ended() { return {VIDEO_AD_STATUS::FAILED, true}; }

    /// `report` folded into this result: an earned reward stands whatever is reported after it,
    /// and so does the first end. A close that comes before the reward still ends as a success.
    constexpr VideoResult With(VideoResult report) const {
        const bool earned = IsShown() || report.IsShown();
        return {earned ? VIDEO_AD_STATUS::SUCCESS : VIDEO_AD_STATUS::FAILED, finished || report.finished};
    }

    /// The reward was earned.
    constexpr bool IsShown() const { return status == VIDEO_AD_STATUS::SUCCESS; }

    constexpr bool operator==(const VideoResult&) const = default;
};
