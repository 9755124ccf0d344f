/*
 * Checks that LocalizedImage gives Russian devices the Russian sprite and other devices the
 * English one. Each case builds two components in the same world, one that finds the Image on its
 * own object and one that is handed an Image elsewhere, and compares the sprites before and after
 * a step.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/ui/localization/localized_image.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

struct LocalizedImageTest : testing_localization::LocalizedSceneFixture {};

TEST_F(LocalizedImageTest, RussianDevicesGetTheRussianPictureOthersTheEnglishOne) {
    struct Case {
        const char* device;
        const char* sprite;
    } cases[] = {{"Russian", "title_ru"}, {"German", "title_en"}, {"Chinese", "title_en"}};
    for (const Case& c : cases) {
        engine::SystemLanguage::SetOverride(c.device);
        engine::GameObject* o = world.CreateObject("Title");
        auto* own = o->AddComponent<engine::Image>();
        auto* other = world.CreateObject("Banner")->AddComponent<engine::Image>();
        // Holds back waking until EndBuild, so the components start with their sprites and slot
        // already filled.
        world.BeginBuild();
        auto* onOwn = o->AddComponent<LocalizedImage>();
        onOwn->ImageRU = engine::Sprite("title_ru");
        onOwn->ImageENG = engine::Sprite("title_en");
        auto* slotted = world.CreateObject("Switch")->AddComponent<LocalizedImage>();
        // This object has no Image of its own, so the picture can reach the banner only through
        // the slot.
        slotted->image = other;
        slotted->ImageRU = onOwn->ImageRU;
        slotted->ImageENG = onOwn->ImageENG;
        world.EndBuild();
        EXPECT_EQ(own->sprite.name, "") << "set at start";
        world.Step(1.0f / 60);
        EXPECT_EQ(own->sprite.name, c.sprite) << c.device;
        EXPECT_EQ(other->sprite.name, c.sprite) << c.device;
    }
}

}  // namespace
}  // namespace game
