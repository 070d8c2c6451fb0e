// What a test of the data level or above may leave running goes with it, so that the next test starts as a process
// of its own would.

#include <gtest/gtest.h>

#include "data/net/HttpRequest.h"

namespace test {
namespace {

class EndTransfers : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        // A transfer that outlives its test would deliver to the next one, or write while the next one fills the
        // disk, which holds for every thread of the process.
        data::HttpRequest::purgeSharedHttpRequest();
    }
};

[[maybe_unused]] const bool kEndTransfers = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EndTransfers);
    return true;
}();

}
}
