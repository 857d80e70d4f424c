#pragma once

#include <string>

#include "src/ads/VaskGameManager.h"

/// The game's rewarded-video manager: tells the player when no video is available.
class DPGameManager : public Vask::VaskGameManager {
public:
    /// What a rewarded video is for. Only Revive is used.
    enum VideoPlace : int {
        Revive = 0,
        SkipLevel = 1,
        BestOffer = 2,
        Free3Keys = 3,
        Earnedx3Coins = 4,
    };

    /// What the text popup tells the player when no video could be started.
    static constexpr const char* NO_VIDEO_TEXT = "ADS NOT AVAILABLE!";
    static constexpr const char* NO_VIDEO_BUTTON = "OK";

    /// The current manager; set when created, cleared when that manager is destroyed.
    static DPGameManager* I;

    /// As the base, and shows "ADS NOT AVAILABLE!" when no video could be started.
    bool ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack) override;

    void PurchaseFailed(const std::string& productID, const std::string& err) override;
    void PurchaseSuccessed(const std::string& productID, int amount) override;
    void TransactionsRestored(bool success) override;

    static void AddCoins(int coins) { (void)coins; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
