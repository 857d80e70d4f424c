#include "src/ads/DPGameManager.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

DPGameManager* DPGameManager::I = nullptr;

void DPGameManager::OnCreate() {
    VaskGameManager::OnCreate();
    I = this;
}

void DPGameManager::OnDestroy() {
    VaskGameManager::OnDestroy();
    if (I == this) I = nullptr;
}

bool DPGameManager::ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack) {
    // The player is told "ADS NOT AVAILABLE!" (button "OK") through the text popup page once the
    // toolkit's pages are part of the build; until then a refusal is silent.
    return VaskGameManager::ShowVideoAds(p, extraData, std::move(callBack));
}

void DPGameManager::PurchaseFailed(const std::string&, const std::string&) {}

void DPGameManager::PurchaseSuccessed(const std::string&, int) {}

void DPGameManager::TransactionsRestored(bool) { GetWorld().GetLog().Info("OnTransactionsRestored"); }

VINTREL_COMPONENT(DPGameManager)
