/*
 * Runs test bodies in a second process of this same program, so that a check can see what one test
 * leaves to the next. runHalves starts the executable again with an environment variable that
 * names the suite. registerHalves adds its tests only where that variable equals its suite, so an
 * ordinary run has none of them.
 */
#include "tests/engine/support/Halves.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace test {
namespace {

constexpr std::string_view kHalves = "VEXLOR_TEST_HALVES";

class Half : public testing::Test {
public:
    explicit Half(HalfBody body) : m_body(body) {}
    void TestBody() override { m_body(); }

private:
    HalfBody m_body;
};

}

bool registerHalves(const char* suite, std::vector<std::pair<const char*, HalfBody>> halves) {
    const char* wanted = std::getenv(std::string(kHalves).c_str());
    if (!wanted || std::string_view(wanted) != suite) return false;
    for (const auto& [name, body] : halves) {
        testing::RegisterTest(suite, name, nullptr, nullptr, __FILE__, __LINE__,
                              [body = body]() -> testing::Test* { return new Half(body); });
    }
    return true;
}

std::pair<int, std::string> runHalves(std::string_view suite) {
    // A program built for another processor runs under the emulator that runs this one.
    const char* emulator = std::getenv("VEXLOR_TEST_EMULATOR");
    // The link is resolved here because inside the shell /proc/self/exe would name the shell.
    // Shuffling and repeating are set explicitly, so that settings inherited from the environment
    // cannot change the order.
    const std::string command =
        fmt::format("{}={} {}'{}' --gtest_shuffle=0 --gtest_repeat=1 --gtest_filter='{}.*' 2>&1", kHalves, suite,
                    emulator ? fmt::format("'{}' ", emulator) : "",
                    std::filesystem::read_symlink("/proc/self/exe").string(), suite);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "no pipe"};
    std::string output;
    char buffer[4096];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    // This is a wait status, not a bare exit code: an exit with 1 arrives as 256, and success is
    // 0.
    return {pclose(pipe), output};
}

}
