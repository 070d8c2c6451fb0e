/*
 * Checks the status texts made from a drone's name, battery level and state number. The fixture
 * writes small translation tables to a temporary folder, points both file paths there and then
 * picks the language, so the expected texts depend on these tables alone. A state selects a key,
 * the key selects a text, and the text's fields are filled with the name and the battery.
 */
#include "devices/DroneFormatter.h"

#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/TempFolder.h"

namespace util {
namespace {

class DroneStatusTest : public testing::Test {
protected:
    DroneStatusTest() {
        engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
        engine::FileUtils::sharedInstance()->setPackagePath(folder.path());
        // Written before the language is set below, so the tables are already there for the first
        // lookup.
        folder.write("strings.json", R"({
            "TEXT_ARDRONE_DISCONNECTED_DISCONNECTED": "Not connected",
            "TEXT_ARDRONE_DISCONNECTED_DEFAULT": "Looking around",
            "TEXT_ARDRONE_DISCONNECTED_CONNECTING_TO_FORMAT": "Connecting to {}",
            "TEXT_ARDRONE_CONNECTED_DEFAULT": "Connected",
            "TEXT_DRONE_STATE_LANDED": "{} has landed, battery {}%",
            "TEXT_DRONE_STATE_LANDED_WO_BATTERY": "{} has landed",
            "TEXT_DRONE_STATE_FLYING": "{} flies, battery {}% {}"
        })");
        // Holds the single key that the language test reads in German.
        folder.write("strings-de.json", R"({"TEXT_ARDRONE_DISCONNECTED_CONNECTING_TO_FORMAT": "Verbinde mit {}"})");
        engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getCurrentLanguage",
                                   [] { return std::string("en"); });
        VexlorI18N::setLanguage("en");
    }

    test::TempFolder folder;
};

TEST_F(DroneStatusTest, OnlyTheConnectingTextNamesTheDrone) {
    EXPECT_EQ(DroneFormatter::formatDisconnected("Mambo_1", 7), "Connecting to Mambo_1");
    EXPECT_EQ(DroneFormatter::formatDisconnected("Mambo_1", 2), "Not connected");
    // States 8 and -1 share the default text, so a number without a text of its own is no error.
    EXPECT_EQ(DroneFormatter::formatDisconnected("Mambo_1", 8), "Looking around");
    EXPECT_EQ(DroneFormatter::formatDisconnected("Mambo_1", -1), "Looking around");
    // A translation that is missing is its key.
    EXPECT_EQ(DroneFormatter::formatDisconnected("Mambo_1", 5), "TEXT_ARDRONE_DISCONNECTED_COULD_NOT_FIND_DRONES");
}

TEST_F(DroneStatusTest, TheBatteryShowsOnlyWhenThereIsAReading) {
    EXPECT_EQ(DroneFormatter::formatConnected("Mambo_1", 57, 4), "Mambo_1 has landed, battery 57%");
    // Zero counts as no reading, just as -1 does, and selects the key without a battery field.
    EXPECT_EQ(DroneFormatter::formatConnected("Mambo_1", 0, 4), "Mambo_1 has landed");
    EXPECT_EQ(DroneFormatter::formatConnected("Mambo_1", -1, 4), "Mambo_1 has landed");
    EXPECT_EQ(DroneFormatter::formatConnected("Mambo_1", 57, 7), "Connected");
    EXPECT_EQ(DroneFormatter::formatConnected("Mambo_1", 57, -1), "Connected");
}

TEST_F(DroneStatusTest, ATranslationWhoseFieldsDoNotFitIsShownAsItIs) {
    // The flying text has three fields, one more than the name and the battery can fill, so the
    // raw translation comes back instead of an exception.
    EXPECT_EQ(DroneFormatter::formatConnected("Mambo_1", 57, 1), "{} flies, battery {}% {}");
}

TEST_F(DroneStatusTest, FollowsTheLanguage) {
    VexlorI18N::setLanguage("de");
    EXPECT_EQ(DroneFormatter::formatDisconnected("Mambo_1", 7), "Verbinde mit Mambo_1");
    // Switching back shows that the first language looked up is not kept for good.
    VexlorI18N::setLanguage("en");
    EXPECT_EQ(DroneFormatter::formatDisconnected("Mambo_1", 7), "Connecting to Mambo_1");
}

}
}
