// What a test may leave set of the app's data level goes back after it, whichever tests run before or after it in
// the same process.

#include <gtest/gtest.h>

#include "data/AppFeatureFlags.h"

namespace test {
namespace {

class PutBackData : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        // A flag that one test switched on would change the screens of every test after it.
        data::AppFeatureFlags::switchAllOff();
    }
};

[[maybe_unused]] const bool kPutBack = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new PutBackData);
    return true;
}();

}
}
