/*
 * Checks that RemoteDummy finishes its fetch inside Initialize, with no frames run, and that
 * copies of a Task see the same completion.
 */
#include <gtest/gtest.h>

#include "services/quorvel_remote/remote_dummy.h"

namespace quorvel::remote {
namespace {

TEST(RemoteDummyTest, InitializeFetchesAtOnceWithDefaultValues) {
    RemoteDummy remote;
    int fetched = 0;
    engine::Connection listening = remote.AddOnFetch([&] { ++fetched; });
    Task task = remote.Initialize();
    EXPECT_EQ(fetched, 1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(remote.GetPlacementType(), ads::PlacementType::default_);
    EXPECT_EQ(remote.GetPrivacyText(), "");
    EXPECT_TRUE(remote.ShouldEnableFeatureTest());
    EXPECT_TRUE(remote.ShouldEnableFeatureTest2());
}

TEST(RemoteDummyTest, TaskCopiesShareCompletion) {
    Task pending;
    Task copy = pending;
    EXPECT_FALSE(copy.IsCompleted());
    // Marked through the original and read through the copy, so a Task that copied its flag by
    // value would fail here.
    pending.MarkCompleted();
    EXPECT_TRUE(copy.IsCompleted());
}

}  // namespace
}  // namespace quorvel::remote
