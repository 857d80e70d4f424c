#include "src/ads/DPGameManager.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/ui/UITextPopupMenu.h"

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
    const bool started = VaskGameManager::ShowVideoAds(p, extraData, std::move(callBack));
    if (!started)
        if (UITextPopupMenu* popup = UITextPopupMenu::instance.Get()) popup->ShowText(NO_VIDEO_TEXT, NO_VIDEO_BUTTON, nullptr);
    return started;
}

void DPGameManager::PurchaseFailed(const std::string&, const std::string&) {}

void DPGameManager::PurchaseSuccessed(const std::string&, int) {}

void DPGameManager::TransactionsRestored(bool) { GetWorld().GetLog().Info("OnTransactionsRestored"); }

VINTREL_COMPONENT(DPGameManager)
