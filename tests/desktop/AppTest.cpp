/*
 * Builds real apps on temporary data folders and checks state that is shared by the whole process:
 * the director after a refused close, and the machine-code switch after an app took the
 * interpreter flag.
 */
#include "desktop/app/App.h"

#include <gmock/gmock.h>

#include "desktop/java/GtkDialogs.h"
#include "engine/scene/Director.h"
#include "platform/UnsavedWork.h"
#include "runtime/machine/MachineCode.h"
#include "tests/engine/support/TempFolder.h"

namespace desktop {
namespace {

TEST(AppTest, AFailedSaveStopsClosingAndIsShownInTheForeground) {
    const test::TempFolder folder;
    GtkDialogs dialogs;
    App app({.program = Program::Driver, .dataFolder = folder.path(), .size = {400, 300}}, dialogs);
    const engine::Director* director = engine::Director::sharedInstance();

    int timesShown = 0;
    app.enterBackground();
    // Adds 1 only when the director is animating at the moment of the call, so the count of 1
    // below also shows that closing brought the app out of the background first.
    platform::UnsavedWork::report([&] { timesShown += director->isAnimating(); });
    EXPECT_FALSE(app.close());
    EXPECT_EQ(timesShown, 1);

    EXPECT_TRUE(app.close());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(timesShown, 1);
}

TEST(AppTest, TheInterpreterFlagKeepsEveryScriptOffMachineCode) {
    const test::TempFolder folder;
    GtkDialogs dialogs;
    const char* const arguments[] = {"vexlor-drive", "--interpreter"};
    Options options = Options::parse(Program::Driver, 2, arguments);
    EXPECT_TRUE(options.interpreter);
    options.dataFolder = folder.path();
    options.size = {400, 300};
    // On beforehand, so that the off state below can only come from building the app.
    runtime::MachineCode::setOn(true);
    {
        const App app(options, dialogs);
        EXPECT_FALSE(runtime::MachineCode::isOn());
    }
    runtime::MachineCode::chooseInterpreter(false);
    EXPECT_TRUE(runtime::MachineCode::isOn());
    runtime::MachineCode::setOn(false);
}

}
}
