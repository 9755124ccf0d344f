#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"

namespace engine {
namespace {

TEST(Prefs, ServesAnInternalStoreUntilOneIsSetAndAfterReset) {
    Prefs::SetStore(nullptr);
    Prefs::SetInt("PrefsTest.internal", 1);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.internal"), 1);

    MemoryPreferencesStore mine;
    Prefs::SetStore(&mine);
    EXPECT_EQ(&Prefs::Store(), &mine);
    EXPECT_FALSE(Prefs::HasKey("PrefsTest.internal"));
    Prefs::SetString("s", "v");
    Prefs::SetFloat("f", 0.5f);
    EXPECT_EQ(mine.GetString("s", ""), "v");
    EXPECT_EQ(mine.GetFloat("f", 0), 0.5f);
    EXPECT_EQ(Prefs::GetString("absent"), "");  // the facade's own defaults
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    Prefs::DeleteKey("s");
    EXPECT_FALSE(mine.HasKey("s"));

    Prefs::SetStore(nullptr);
    EXPECT_NE(&Prefs::Store(), &mine);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.internal"), 1);
    Prefs::DeleteKey("PrefsTest.internal");
}

}  // namespace
}  // namespace engine
