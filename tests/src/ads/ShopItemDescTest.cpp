#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/FieldContext.h"
#include "src/ads/ShopItemDesc.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ShopItemDesc, ReadsItemsByNameAndFindsTheFirstOfAType) {
    vintrel::test::TestWorld world;
    ShopItemDesc& desc = world->CreateObject("Shop").AddComponent<ShopItemDesc>();
    engine::FieldReadContext ctx("shop.json", nullptr);
    engine::ReadFields(nlohmann::json::parse(R"({"m_items": [
        {"m_name": "Coins", "m_type": "COINPACK2", "m_currency": "DOLLAR", "m_price": 0.99, "m_amount": 500},
        {"m_name": "Gun", "m_type": "GUN007", "m_currency": "COIN", "m_price": 300},
        {"m_name": "Gun again", "m_type": "GUN007", "m_currency": "DOLLAR"}]})"),
                       &desc, engine::FieldsOf<ShopItemDesc>(), ctx);

    bool found = false;
    const ShopItemCfg gun = desc.GetItem(SHOPITEM::GUN007, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(gun.m_name, "Gun");
    EXPECT_TRUE(gun.IsCoinCurrency());
    EXPECT_TRUE(desc.IsCurreny(SHOPITEM::GUN007, Currency::COIN));
    EXPECT_FALSE(desc.IsDollarCurrency(SHOPITEM::GUN007));
    EXPECT_TRUE(desc.IsDollarCurrency(SHOPITEM::COINPACK2));
    EXPECT_EQ(desc.GetItem(SHOPITEM::COINPACK2, found).m_amount, 500);

    const ShopItemCfg missing = desc.GetItem(SHOPITEM::HAT001, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(missing.m_name, "");
    EXPECT_EQ(missing.m_price, 0.0f);
    // A missing item has no currency, not the zero one.
    EXPECT_FALSE(desc.IsCurreny(SHOPITEM::HAT001, Currency::DOLLAR));
}

TEST(ShopItemDesc, ItemValuesRiseByOneWithinEachGroup) {
    // Group starts: the first value of each name stem, and how many items it has.
    const std::map<std::string, std::pair<int, int>> groups = {
        {"COINPACK", {1, 3}}, {"HAT", {4, 10}}, {"HAIR", {14, 10}}, {"CHARACTER", {30, 8}}, {"VEHICLE", {38, 5}},
    };
    std::map<std::string, std::vector<int>> seen;
    for (const auto& [value, name] : engine::EnumNames<SHOPITEM>::Get()) {
        std::string stem(name);
        while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
        seen[stem].push_back(static_cast<int>(value));
    }
    for (const auto& [stem, range] : groups) {
        SCOPED_TRACE(stem);
        std::vector<int> expected;
        for (int i = 0; i < range.second; ++i) expected.push_back(range.first + i);
        EXPECT_EQ(seen[stem], expected);
    }
    std::vector<int> guns;
    for (int i = 24; i <= 29; ++i) guns.push_back(i);
    for (int i = 43; i <= 48; ++i) guns.push_back(i);
    EXPECT_EQ(seen["GUN"], guns);
    EXPECT_EQ(static_cast<int>(SHOPITEM::START), static_cast<int>(SHOPITEM::NO_ADS));
    EXPECT_EQ(static_cast<int>(SHOPITEM::COUNT), 49);
}

}  // namespace
