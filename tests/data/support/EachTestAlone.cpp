// What a test of the data level or above may leave running or set goes with it, so that the next test starts as a
// process of its own would.

#include <gtest/gtest.h>

#include "data/AppFeatureFlags.h"
#include "data/net/HttpRequest.h"
#include "platform/Settings.h"

namespace test {
namespace {

class PutBack : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        // A transfer that outlives its test would deliver to the next one, or write while the next one fills the
        // disk, which holds for every thread of the process.
        data::HttpRequest::purgeSharedHttpRequest();
        // A test that stands in for another platform, or switches on a feature that none has, would leave the next
        // one with those features.
        platform::Settings::current() = platform::Settings();
        data::AppFeatureFlags::switchAllOff();
    }
};

[[maybe_unused]] const bool kPutBack = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new PutBack);
    return true;
}();

}
}
