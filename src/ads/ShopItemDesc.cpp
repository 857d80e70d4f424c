#include "src/ads/ShopItemDesc.h"

#include "engine/assets/ComponentRegistry.h"

ShopItemCfg ShopItemDesc::GetItem(SHOPITEM item, bool& ret) const {
    for (const ShopItemCfg& cfg : m_items) {
        if (cfg.m_type == item) {
            ret = true;
            return cfg;
        }
    }
    ret = false;
    return ShopItemCfg{};
}

bool ShopItemDesc::IsCurreny(SHOPITEM item, Currency c) const {
    bool found = false;
    const ShopItemCfg cfg = GetItem(item, found);
    return found && cfg.m_currency == c;
}

bool ShopItemDesc::IsDollarCurrency(SHOPITEM item) const { return IsCurreny(item, Currency::DOLLAR); }

VINTREL_COMPONENT(ShopItemDesc)
