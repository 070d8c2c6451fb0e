#include <limits>

#include "runtime/model/StepTable.h"
#include "tests/devices/support/FakeDevices.h"
#include "tests/runtime/support/RuntimeTest.h"

namespace runtime {
namespace {

bool isDeviceKind(const StepInfo& step) {
    return !step.hat && (step.category.starts_with("hardware-drone") || step.category == "hardware-jumping-sumo" ||
                         step.category == "hardware-wedo2" || step.category.starts_with("vexlorvm"));
}

/// The kind with `count` sockets of `socket`; a reporter is the value that a variable is set to.
std::string program(const StepInfo& step, std::string_view socket, int count) {
    std::string sockets;
    for (int index = 0; index < count; ++index) sockets.append(" ").append(socket);
    if (step.reporter) return fmt::format("start; set r ({}{}); listAdd done log", step.name, sockets);
    return fmt::format("start; {}{}; listAdd done log", step.name, sockets);
}

class DeviceBadInputTest : public test::RuntimeTest {
protected:
    static constexpr int kPatience = 22 * 60;

    DeviceBadInputTest() {
        drone.answers = {{"takePictureCompleted", 1},    {"fetchPictureCompleted", 1},
                         {"deletePictureCompleted", 1},  {"deleteAllPicturesCompleted", 1},
                         {"getNumPicturesCompleted", 1}, {"getClawState", 2}};
    }

    /// Runs each device kind with each bad socket, for a little longer than the longest wait that the blocks allow
    /// themselves, and gives those that have not finished then.
    std::vector<std::string> runEveryKind() {
        std::vector<std::string> unfinished;
        for (const StepInfo& step : allSteps()) {
            if (!isDeviceKind(step)) continue;
            for (const auto& [socket, count] :
                 {std::pair{"$nan", 30}, {"$huge", 30}, {"$tiny", 30}, {"$empty", 30}, {"$list", 30}, {"$nan", 1}}) {
                runtime().reset(true);
                declareList("log");
                declare("nan", std::numeric_limits<double>::quiet_NaN());
                declare("huge", 1e300);
                declare("tiny", -1e300);
                declare("empty", "");
                declare("list", BlockValue::createList({1, 2}));
                start(program(step, socket, count));
                for (int frame = 0; frame < kPatience && text("@log") != "done"; ++frame) runFrames(1);
                if (text("@log") != "done") unfinished.push_back(fmt::format("{} {}", step.name, socket));
            }
        }
        runtime().reset(true);
        return unfinished;
    }

    test::FakeDrone drone;
    test::FakeJumpingSumo robot;
    test::FakeWedo2 hub;
};

TEST_F(DeviceBadInputTest, WhereDevicesCannotBeUsedEveryDeviceBlockFinishesButALongWaitOfTheBoard) {
    EXPECT_THAT(runEveryKind(), testing::ElementsAre("blockVexlorVMWait $huge"));
}

TEST_F(DeviceBadInputTest, WithTheGateOpenBadSocketsLeaveTheProjectRunning) {
    test::OpenGate gate;
    // Moving or waiting for 1e300 seconds, or turning by 1e300 degrees either way, takes as long as it says.
    const auto unfinished = runEveryKind();
    EXPECT_THAT(unfinished,
                testing::Each(testing::MatchesRegex("block(Drone|JumpingSumo|VexlorVM)[A-Za-z]+ \\$(huge|tiny)")));
    EXPECT_THAT(unfinished, testing::Contains("blockDroneForward $huge"));
}

}
}
