// A test that hangs says where before CTest ends it.

#include <gtest/gtest.h>

#include <pthread.h>

#include <csignal>
#include <thread>

#include "tests/util/support/HangWatch.h"

namespace test {
namespace {

TEST(HangWatchTest, ATestThatRunsTooLongPrintsTheStacksOfAllItsThreadsAndGoesOn) {
    EXPECT_EXIT(
        {
            // The thread beside never takes the alarm, so it comes to this one, whose sleep goes on only once the
            // stacks are printed, however long gdb takes on a busy machine.
            sigset_t alarm;
            sigemptyset(&alarm);
            sigaddset(&alarm, SIGALRM);
            pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
            std::jthread beside([](std::stop_token stop) {
                while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
            pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
            watchForHang("Stuck.ForGood", std::chrono::seconds(1));
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "Stuck\\.ForGood has run for 1 s\\. The stacks of its threads:.*Thread 2 .*Thread 1 ");
}

}
}
