#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/World.h"
#include "src/app/theLocalizer.h"
#include "tests/support/TestWorld.h"

namespace {

// A world whose assets folder holds only the given "Text/Eng/Menu" (or nothing).
class LocalizerWorld {
public:
    explicit LocalizerWorld(const std::string* menu)
        : m_root(std::filesystem::temp_directory_path() / ("localizer-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_root / "Text/Eng");
        if (menu) Write("Text/Eng/Menu", *menu);
        m_world = std::make_unique<vintrel::test::TestWorld>(m_root.string());
    }
    ~LocalizerWorld() {
        m_world.reset();
        std::filesystem::remove_all(m_root);
    }
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(m_root / (path + ".txt"), std::ios::binary) << text;
    }
    engine::World& World() { return m_world->Get(); }

private:
    std::filesystem::path m_root;
    std::unique_ptr<vintrel::test::TestWorld> m_world;
};

class TheLocalizerTest : public ::testing::Test {
protected:
    void SetUp() override { theLocalizer::m_bUseDictionary = true; }
    void TearDown() override { theLocalizer::m_bUseDictionary = true; }
};

}  // namespace

TEST_F(TheLocalizerTest, GameTableHasTheMessageBoxLabelsAndPageTexts) {
    vintrel::test::TestWorld world(VINTREL_ASSETS);
    theLocalizer::Initialize();
    ASSERT_NE(theLocalizer::I, nullptr);
    EXPECT_EQ(theLocalizer::I->GetObject().GetName(), "theLocalizer");
    for (const char* tag :
         {"MB_YES", "MB_NO", "MB_OK", "MB_CANCEL", "MB_QUIT", "MB_CONTINUE", "MB_RETRY", "MB_LATER", "MB_RATE", "MB_WATCH"})
        EXPECT_NE(theLocalizer::I->GetText(tag), "") << tag;
    EXPECT_EQ(theLocalizer::I->GetText("MB_WATCH"), "WATCH");
    std::vector<std::string> texts;
    for (const auto& [tag, text] : theLocalizer::I->m_dTags) texts.push_back(text);
    for (const char* text : {"Tap and hold to drive", "Level complete", "Try again", "Revive?", "Watch video", "No thanks",
                             "Restart", "Tap to continue", "Tap to retry", "ADS NOT AVAILABLE!", "OK"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

TEST_F(TheLocalizerTest, TableRules) {
    const std::string menu =
        "Menu\n{\n"
        "  HELLO \"Hello\"\n"
        "  TWO_LINES \"first\\nsecond\\n\"\n"
        "  HELLO \"Hello again\"\n"
        "  BARE\n"
        "  Nested\n  {\n    INNER x\n  }\n"
        "}\n";
    LocalizerWorld world(&menu);
    theLocalizer::Initialize();
    theLocalizer& table = *theLocalizer::I;
    EXPECT_EQ(table.GetText("HELLO"), "Hello again");
    EXPECT_EQ(table.GetText("TWO_LINES"), "first\nsecond\n");
    EXPECT_EQ(table.GetText("BARE"), "");
    EXPECT_EQ(table.GetText("INNER"), "");
    EXPECT_EQ(table.GetText("MISSING"), "");
    EXPECT_EQ(table.m_dTags.size(), 3u);
    EXPECT_TRUE(table.m_hTags.empty());

    table.SetUseDictionary(false);
    EXPECT_FALSE(theLocalizer::m_bUseDictionary);
    EXPECT_EQ(table.GetText("HELLO"), "");
    table.AddText("HELLO", "hashed");
    EXPECT_EQ(table.GetText("HELLO"), "hashed");
    table.SetUseDictionary(true);
    EXPECT_EQ(table.GetText("HELLO"), "Hello again");
}

TEST_F(TheLocalizerTest, AddAnswersWhetherLinesWereRead) {
    LocalizerWorld world(nullptr);
    world.Write("Text/Eng/Extra", "Extra\n{\n  A \"a\\nb\"\n  B b\n}\n");
    world.Write("Text/Eng/Empty", "Empty\n{\n  Sub\n  {\n    A x\n  }\n}\n");
    world.Write("Text/Eng/Broken", "\nExtra\n{\n  A a\n}\n");
    theLocalizer::Initialize();
    theLocalizer& table = *theLocalizer::I;
    EXPECT_TRUE(table.m_dTags.empty());

    EXPECT_TRUE(table.Add("Text/Eng/Extra", true));
    ASSERT_EQ(table.m_tempList.size(), 2u);
    EXPECT_EQ(table.m_tempList[0].m_tag, "A");
    EXPECT_EQ(table.m_tempList[0].m_text, "a\\nb");  // collected as written
    EXPECT_EQ(table.m_tempList[1].m_text, "b");
    EXPECT_TRUE(table.m_dTags.empty());

    EXPECT_TRUE(table.Add("Text/Eng/Extra", false));
    EXPECT_EQ(table.GetText("A"), "a\nb");
    EXPECT_FALSE(table.Add("Text/Eng/Empty", false));
    EXPECT_FALSE(table.Add("Text/Eng/Broken", false));
    EXPECT_FALSE(table.Add("Text/Eng/Missing", false));
    EXPECT_EQ(table.m_dTags.size(), 2u);
}

TEST_F(TheLocalizerTest, UnparsableMenuLeavesTheTableEmpty) {
    const std::string broken = "// no header\nMenu\n{\n  MB_YES YES\n}\n";
    LocalizerWorld world(&broken);
    theLocalizer::Initialize();
    ASSERT_NE(theLocalizer::I, nullptr);
    EXPECT_TRUE(theLocalizer::I->m_dTags.empty());
    EXPECT_EQ(theLocalizer::I->GetText("MB_YES"), "");
}

TEST_F(TheLocalizerTest, FirstInstanceStaysInChargeAcrossScenes) {
    const std::string menu = "Menu\n{\n  MB_OK OK\n}\n";
    LocalizerWorld world(&menu);
    engine::World& w = world.World();
    theLocalizer::Initialize();
    theLocalizer* first = theLocalizer::I;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().GetScene(), &w.GetPersistentScene());
    theLocalizer::Initialize();
    EXPECT_EQ(theLocalizer::I, first);

    engine::Scene& later = w.AddScene("Later");
    w.SetActiveScene(later);
    engine::SceneObject& second = w.CreateObject("AnotherLocalizer");
    engine::Ref<engine::SceneObject> secondRef = &second;
    second.AddComponent<theLocalizer>();
    world.World().Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(theLocalizer::I, first);
    EXPECT_EQ(first->GetText("MB_OK"), "OK");

    w.UnloadScene(later);
    EXPECT_EQ(theLocalizer::I, first);
    engine::Ref<theLocalizer> firstRef = first;
    w.DestroyImmediate(first->GetObject());
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(theLocalizer::I, nullptr);
}
