#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "src/ads/ShopItemCfg.h"

/// The shop's item list as set in the scene. The game has no shop; nothing reads it.
class ShopItemDesc : public engine::Component {
public:
    std::vector<ShopItemCfg> m_items;
    VINTREL_FIELDS(ShopItemDesc, m_items)

    /// The first entry of type `item` (`ret` true), or an empty entry (`ret` false).
    ShopItemCfg GetItem(SHOPITEM item, bool& ret) const;
    /// The item exists and is paid in `c`.
    bool IsCurreny(SHOPITEM item, Currency c) const;
    bool IsDollarCurrency(SHOPITEM item) const;
};
