// What a test of the runtime level or above may leave set of the sound goes with it, and the catalogue of block kinds
// is the build's own whatever the tests open.

#include <gtest/gtest.h>

#include "runtime/model/StepInfo.h"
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

/// The catalogue takes the features on at its first use, as the app's does at its start. Made in the first test that
/// opens all of them for itself (`OpenGate`), it would keep them open for every test after it.
class BuildsOwnCatalogue : public testing::Environment {
    void SetUp() override { runtime::allSteps(); }
};

[[maybe_unused]] const bool kPutBack = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new PutBack);
    testing::AddGlobalTestEnvironment(new BuildsOwnCatalogue);
    return true;
}();

}
}
