#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

using engine::RichTextParser;
using engine::TextRun;

TextRun MakeRun(std::string text, float size, glm::vec4 color = glm::vec4(1), bool bold = false) {
    TextRun r;
    r.text = std::move(text);
    r.size = size;
    r.color = color;
    r.bold = bold;
    return r;
}

TEST(RichTextParserTest, SplitsMarkupIntoStyledRuns) {
    TextRun base;
    base.size = 40;
    const glm::vec4 red{1, 0, 0, 1}, half_green{0, 1, 0, 128.0f / 255.0f};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {MakeRun("plain", 40)}},
        {"<size=20>Level\n</size>12", {MakeRun("Level\n", 20), MakeRun("12", 40)}},
        {"<size=15>TUTORIAL</size>", {MakeRun("TUTORIAL", 15)}},
        {"<size=50%>a<size=200%>b</size></size>", {MakeRun("a", 20), MakeRun("b", 40)}},
        {"<color=#FF0000>hot</color> <b>bold</b>",
         {MakeRun("hot", 40, red), MakeRun(" ", 40), MakeRun("bold", 40, glm::vec4(1), true)}},
        {"<color=#00FF0080>x", {MakeRun("x", 40, half_green)}},
        {"<b><b>a</b>b</b>c", {MakeRun("ab", 40, glm::vec4(1), true), MakeRun("c", 40)}},
        // What isn't markup stays as text.
        {"a < b > c", {MakeRun("a < b > c", 40)}},
        {"<u>x</u>", {MakeRun("<u>x</u>", 40)}},
        {"</b>x</size>", {MakeRun("</b>x</size>", 40)}},
        {"<size=big>x", {MakeRun("<size=big>x", 40)}},
        {"<color=red>x", {MakeRun("<color=red>x", 40)}},
        {"tail <", {MakeRun("tail <", 40)}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichTextParser::Parse(c.text, base), c.runs) << c.text;
}

TEST(TextElementTest, MarkupIsReadByRichTextAndOptionallyByBasicText) {
    vintrel::test::TestWorld world;
    auto& rich = world->CreateObject("Rich").AddComponent<engine::RichText>();
    auto& basic = world->CreateObject("Basic").AddComponent<engine::Text>();
    for (engine::TextElement* t : {static_cast<engine::TextElement*>(&rich), static_cast<engine::TextElement*>(&basic)}) {
        t->SetText("<size=20>Level\n</size>7");
        EXPECT_EQ(t->GetPlainText(), "Level\n7");
        EXPECT_EQ(t->GetRuns().size(), 2u);
    }
    basic.SetSupportRichText(false);
    EXPECT_EQ(basic.GetPlainText(), "<size=20>Level\n</size>7");
    // Runs follow the element's colour and text changes.
    rich.SetColor({0, 0, 1, 1});
    EXPECT_EQ(rich.GetRuns().back().color, glm::vec4(0, 0, 1, 1));
    rich.SetText("Level 8");
    EXPECT_EQ(rich.GetPlainText(), "Level 8");
}

TEST(ImageTest, FillSpriteAndNativeSize) {
    vintrel::test::TestWorld world;
    auto& image = world->CreateObject("Icon").AddComponent<engine::Image>();
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.GetFillAmount(), out);
    }
    image.SetNativeSize();  // no sprite: nothing happens
    EXPECT_EQ(image.GetRectTransform().GetSize(), glm::vec2(100, 100));

    auto texture = engine::Texture::FromBitmap(engine::Bitmap(64, 32), "atlas");
    auto sprite = std::make_shared<engine::Sprite>(texture);
    auto pile = std::make_shared<engine::Sprite>(texture);
    pile->SetRect({0, 0, 16, 32});
    pile->SetPixelsPerUnit(200);  // a dense sprite shows at half its pixel size
    image.SetSprite(sprite);
    EXPECT_EQ(image.GetActiveSprite(), sprite);
    image.SetOverrideSprite(pile);
    EXPECT_EQ(image.GetActiveSprite(), pile);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().GetSize(), glm::vec2(8, 16));
    image.SetOverrideSprite(nullptr);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().GetSize(), glm::vec2(64, 32));

    auto& raw = world->CreateObject("Video").AddComponent<engine::RawImage>();
    raw.SetTexture(texture);
    raw.SetUvRect({0, 0, 0.5f, 1});
    raw.SetNativeSize();
    EXPECT_EQ(raw.GetRectTransform().GetSize(), glm::vec2(32, 32));
}

}  // namespace ui_test
