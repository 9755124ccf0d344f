// What is owned and worn: the first skin from a fresh install, choices that persist, and the
// stored skin applied again when a scene starts.
#include <gtest/gtest.h>

#include "tests/game/skins/skins_fixture.h"

namespace game {
namespace {

struct ContentManagerTest : SkinsFixture {
    std::vector<SpritePair> announced;
    int changes = 0;
    std::vector<engine::Connection> kept;
    void Listen() {
        kept.push_back(content->onChangeSkinSpritePair.Connect(
            [this](SpritePair pair) { announced.push_back(pair); }));
        content->AddListener([this] { ++changes; });
    }
};

TEST_F(ContentManagerTest, AFreshInstallOwnsAndWearsTheFirstSkinAndAnnouncesIt) {
    Build({Skin(0), Skin(1), Skin(2, 1)});
    Listen();
    Run();
    EXPECT_TRUE(Owned(0));
    EXPECT_FALSE(content->IsUnlocked(1));
    EXPECT_EQ(content->GetCurrentSkin(), 0);
    ASSERT_EQ(announced.size(), 1u) << "the worn pair reaches the balls at start";
    EXPECT_EQ(announced[0], Skin(0).spritePair);
    EXPECT_FALSE(content->IsAllSkinOpen());
    EXPECT_EQ(content->OwnedIds(), (std::vector<std::int32_t>{0}));
}

TEST_F(ContentManagerTest, AChoiceIsStoredAnnouncedOnceAndAgainAtTheNextStart) {
    Build({Skin(0), Skin(1), Skin(7)});
    Listen();
    Run();
    content->UnlockSkinContent(7);
    content->SetCurrentSkin(7);
    content->SetCurrentSkin(7);  // the same id again: nothing
    EXPECT_EQ(store.GetInt("CurrentSkin", -1), 7);
    EXPECT_EQ(store.GetInt("7", 0), 1) << "the flag is the bare id";
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1], Skin(7).spritePair);

    // A new scene on the same store wears it from its first frame.
    world.reset();  // first: a world made while another lives returns to it when it goes
    world = std::make_unique<engine::World>();
    world->SetContainer(&container);
    world->BeginBuild();
    pages.clear();
    announced.clear();
    Build({Skin(0), Skin(1), Skin(7)});
    Listen();
    Run();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], Skin(7).spritePair);
    EXPECT_TRUE(content->IsUnlocked(7));
}

TEST_F(ContentManagerTest, UnknownIdsOwnAndAnnounceNothing) {
    Build({Skin(0), Skin(1)});
    std::vector<std::int32_t> unlocked;
    kept.push_back(content->onUnlockSkin.Connect([&](std::int32_t id) { unlocked.push_back(id); }));
    store.SetInt("CurrentSkin", 42);  // a skin that is no longer in the list
    Listen();
    Run();
    EXPECT_TRUE(announced.empty()) << "what is drawn stays as it is";
    EXPECT_EQ(content->GetCurrentSpriteSkin(), SpritePair{});
    content->UnlockSkinContent(9);
    EXPECT_FALSE(store.HasKey("9"));
    EXPECT_FALSE(content->IsUnlocked(9));
    EXPECT_EQ(unlocked, (std::vector<std::int32_t>{0})) << "only the first skin, at start";
}

TEST_F(ContentManagerTest, ASecondKindKeepsItsOwnWornSkinStartingFromItsFirst) {
    Build({Skin(100), Skin(101)});
    content->currentKey = "CurrentGunSkin";
    store.SetInt("CurrentSkin", 5);  // the balls' choice does not touch the guns'
    Listen();
    Run();
    EXPECT_EQ(content->GetCurrentSkin(), 100) << "nothing stored: the first gun";
    EXPECT_TRUE(content->IsUnlocked(100));
    EXPECT_FALSE(content->IsUnlocked(0)) << "no item 0 among the guns";
    content->UnlockSkinContent(101);
    content->SetCurrentSkin(101);
    EXPECT_EQ(store.GetInt("CurrentGunSkin", -1), 101);
    EXPECT_EQ(store.GetInt("CurrentSkin", -1), 5);
}

TEST_F(ContentManagerTest, TestModeOwnsEverything) {
    Build({Skin(0), Skin(1), Skin(2, 1)});
    content->test = true;
    Run();
    EXPECT_TRUE(content->IsAllSkinOpen());
}

}  // namespace
}  // namespace game
