// What a test of the runtime level or above may leave set of the sound goes with it.

#include <gtest/gtest.h>

#include "runtime/sound/SoundPolicy.h"

namespace test {
namespace {

class PutBack : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        // The default policy keeps what the preferences of the test that first asked for it said, and a puzzle's
        // policy that a test left pushed mutes the runtime: the next test would play no interface sound, or none.
        data::SoundPolicyStack::reset();
    }
};

[[maybe_unused]] const bool kPutBack = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new PutBack);
    return true;
}();

}
}
