/*
 * Checks what the platform facade answers when the Java side lacks a method, gives an empty answer
 * or changes its answer later. Each test starts with no static method defined and adds lambdas
 * under the class path of `cppVexlorHelper`, which the facade then reaches as if they were Java's.
 * Preferences are kept in a map that also counts the saves, so a test can tell a stored value from
 * one that is made anew.
 */
#include "platform/CppUtil.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/java/StaticMethods.h"
#include "platform/Preferences.h"
#include "platform/VexlorJavaBridge.h"

namespace data {
namespace {

// Preferences in memory; a key without a row reads as nullopt, not as an empty text.
struct StoredPreferences : platform::Preferences {
    std::optional<std::string> readPreference(std::string_view key) override {
        const auto found = rows.find(key);
        return found == rows.end() ? std::nullopt : std::optional(found->second);
    }
    void savePreference(std::string_view key, std::string_view value) override {
        rows.insert_or_assign(std::string(key), std::string(value));
        ++saves;
    }

    // The transparent comparison lets find() take a string_view without making a string of it.
    std::map<std::string, std::string, std::less<>> rows;
    int saves = 0;
};

/// The facade on a platform that offers only the methods a test defines.
class PlatformFacade : public testing::Test {
protected:
    void SetUp() override {
        engine::java::undefineAll();
        CppUtil::setPreferences(&preferences);
    }
    void TearDown() override {
        // The facade holds a pointer to a member of this fixture, so it has to let go before the
        // fixture is destroyed.
        CppUtil::setPreferences(nullptr);
        engine::java::undefineAll();
    }

    static void define(std::string_view name, auto implementation) {
        engine::java::defineStatic(cppVexlorHelper.classPath(), name, std::move(implementation));
    }

    StoredPreferences preferences;
};

TEST_F(PlatformFacade, WhatThePlatformCannotTellHasItsDefault) {
    EXPECT_FALSE(CppUtil::isPhone());
    EXPECT_FALSE(CppUtil::isConnected());
    EXPECT_TRUE(CppUtil::supportsCustomTabs());
    EXPECT_EQ(CppUtil::getDeviceModel(), "");
    EXPECT_EQ(CppUtil::getDeviceRegion(), "NONE");
    EXPECT_TRUE(CppUtil::getAndroidSubDirs("skel").empty());
    EXPECT_EQ(CppUtil::getFontAscender("exo-bold.ttf", 40), 0);
    // Without a platform method the text comes back as it was given.
    EXPECT_EQ(CppUtil::decrypt("{\"a\":1}", "12345678"), "{\"a\":1}");

    // An empty answer counts as none.
    define("getDeviceRegion", [] { return std::string(); });
    EXPECT_EQ(CppUtil::getDeviceRegion(), "NONE");
    // The facade turns the sign of both measures: -30 becomes 30, and 8 becomes -8.
    define("getFontAscender", [](std::string, int) { return -30.0; });
    define("getFontDescender", [](std::string, int) { return 8.0; });
    EXPECT_EQ(CppUtil::getFontAscender("exo-bold.ttf", 40), 30);
    EXPECT_EQ(CppUtil::getFontDescender("exo-bold.ttf", 40), -8);
}

TEST_F(PlatformFacade, TheInstallIdIsFixedTheFirstTimeItIsAskedFor) {
    EXPECT_EQ(CppUtil::getGUID(), "GUID");
    EXPECT_EQ(preferences.rows["guid"], "GUID");
    EXPECT_EQ(preferences.saves, 1);

    // The default was saved on the first call, so an id that the platform offers later changes
    // nothing and causes no second save.
    define("getUUID", [] { return std::string("0f3c"); });
    EXPECT_EQ(CppUtil::getGUID(), "GUID");
    EXPECT_EQ(preferences.saves, 1);
}

TEST_F(PlatformFacade, TheCertificateBundleNamedLastStaysWhileThePlatformCannotAnswer) {
    define("getCertsPath", [] { return std::string("/certs/a.pem"); });
    EXPECT_EQ(CppUtil::getCertsPath(), "/certs/a.pem");
    define("getCertsPath", [] { return std::string("/certs/b.pem"); });
    EXPECT_EQ(CppUtil::getCertsPath(), "/certs/b.pem");

    // With the method gone, the answer is the last path given, not the first one and not an empty
    // text.
    engine::java::undefineAll();
    EXPECT_EQ(CppUtil::getCertsPath(), "/certs/b.pem");
}

}
}
