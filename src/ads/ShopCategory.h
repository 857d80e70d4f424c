#pragma once

#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "src/ads/SHOPCATEGORY.h"
#include "src/ads/ShopItemCfg.h"

/// One tab of a shop with its items.
struct ShopCategory {
    std::string m_name;
    SHOPCATEGORY m_category = SHOPCATEGORY::BANK;
    std::vector<ShopItemCfg> m_items;
    VINTREL_FIELDS(ShopCategory, m_name, m_category, m_items)
};
