#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/java/StaticMethods.h"

namespace engine {
namespace {

constexpr const char* kHalves = "VEXLOR_EACH_TEST_ALONE_HALVES";
constexpr std::string_view kLeftClass = "com/vexlor/test/Left";

class Half : public testing::Test {
public:
    explicit Half(void (*body)()) : m_body(body) {}
    void TestBody() override { m_body(); }

private:
    void (*m_body)();
};

void leaveTheClockStoppedAndAnAnswer() {
    Clock::takeOver(Clock::Duration(0));
    java::defineStatic(kLeftClass, "answer", [] { return 7; });
    EXPECT_EQ(java::callStatic<int>(kLeftClass, "answer"), 7);
}

void findTheWallClockAndNoAnswer() {
    EXPECT_FALSE(Clock::isDriven());
    EXPECT_EQ(java::callStatic<int>(kLeftClass, "answer"), std::nullopt);
}

// Two tests that exist only in the program that the last test starts, where they run one after the other.
[[maybe_unused]] const bool kHalvesRegistered = [] {
    if (!std::getenv(kHalves)) return false;
    for (const auto& [name, body] : {std::pair{"LeavesTheClockStoppedAndAnAnswer", &leaveTheClockStoppedAndAnAnswer},
                                     std::pair{"FindsTheWallClockAndNoAnswer", &findTheWallClockAndNoAnswer}}) {
        testing::RegisterTest("EachTestAloneHalves", name, nullptr, nullptr, __FILE__, __LINE__,
                              [body = body]() -> testing::Test* { return new Half(body); });
    }
    return true;
}();

TEST(EachTestAlone, WhatATestLeftSetIsPutBackBeforeTheNext) {
    const std::string command =
        fmt::format("{}=1 '{}' --gtest_shuffle=0 --gtest_repeat=1 --gtest_filter='EachTestAloneHalves.*' 2>&1", kHalves,
                    std::filesystem::read_symlink("/proc/self/exe").string());
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 2 tests."));
}

}
}
