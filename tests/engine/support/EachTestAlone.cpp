// Each test stands alone, whichever tests ran before it in the same process: what a test may leave set of the
// process's own state goes back after it.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/java/StaticMethods.h"

namespace test {
namespace {

class PutBack : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        // A test that stops the clock at a date of its own would leave the next one in that year.
        engine::Clock::followWallClock();
        // What a test gave the platform to answer may point into the test, which is gone: the next test that asks
        // would call into a dead fixture or a dead frame of its stack.
        engine::java::undefineAll();
        // A place that a closing tap held at the end of a test whose clock lagged the wall clock would still be held
        // when the next one starts, and its first tap there would reach nothing.
        engine::TouchDispatcher::sharedInstance()->freeHeldPlace();
    }
};

[[maybe_unused]] const bool kPutBack = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new PutBack);
    return true;
}();

}
}
