#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/render/Sprite.h"
#include "src/ads/Currency.h"
#include "src/ads/SHOPITEM.h"

/// One item of a shop as configured in the scene.
struct ShopItemCfg {
    std::string m_name;
    SHOPITEM m_type = SHOPITEM::START;
    Currency m_currency = Currency::DOLLAR;
    float m_price = 0;
    int m_amount = 0;
    engine::SpritePtr m_icon;
    VINTREL_FIELDS(ShopItemCfg, m_name, m_type, m_currency, m_price, m_amount, m_icon)

    bool IsCoinCurrency() const { return m_currency == Currency::COIN; }
    bool IsDollarCurrency() const { return m_currency == Currency::DOLLAR; }
};
