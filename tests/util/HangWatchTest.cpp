// A test that hangs says where before CTest ends it.

#include <gtest/gtest.h>

#include <thread>

#include "tests/util/support/HangWatch.h"

namespace test {
namespace {

TEST(HangWatchTest, ATestThatRunsTooLongPrintsTheStacksOfAllItsThreadsAndGoesOn) {
    EXPECT_EXIT(
        {
            std::jthread beside([](std::stop_token stop) {
                while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
            watchForHang("Stuck.ForGood", std::chrono::seconds(1));
            // The sleep goes on after the stacks were printed, however long gdb took.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "Stuck\\.ForGood has run for 1 s\\. The stacks of its threads:.*Thread 2 .*Thread 1 ");
}

}
}
