#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ExecutableRun.h"

namespace {

// Objects the framework autoreleases while the application runs need a scope
// that the entry point opens around UIApplicationMain, and only one.
TEST(EntryPointTest, RunsTheApplicationInsideOneAutoreleaseScope) {
    const auto run = runExecutable({});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.linesStartingWith({"foundation: autorelease scopes open"}),
                ::testing::ElementsAre("foundation: autorelease scopes open 1"));
}

}  // namespace
