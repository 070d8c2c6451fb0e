// Characters that the service grants join the character builder's document as soon as their packages are installed.

#include <gmock/gmock.h>

#include "data/content/Privileges.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "runtime/format/DocumentServices.h"
#include "runtime/model/Sprite.h"
#include "tests/data/support/ServiceTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

// A type that is absent gives an empty list, so a missing entry shows up as a failed expectation
// and not as a null dereference.
std::vector<std::string> presetsOf(std::string_view type) {
    const util::JsonValue* object = util::JsonUtils::getObject(Sprite::getCharacters(), type);
    return object ? util::JsonUtils::getArrayOfStrings(*object, "presets") : std::vector<std::string>();
}

struct GrantedCharactersTest : test::ServiceTest {
    GrantedCharactersTest() {
        // This search path is shared by the whole process, so the destructor has to remove the
        // same one.
        engine::FileUtils::sharedInstance()->addSearchPath(data::CppUtil::getAppSupportDir());
        DocumentServices::install();
        folder.write("_app/skel/characters.json", R"({"Tiny": {"presets": ["sunny"]}, "Female": {"presets": ["ocean"]},
            "Quadruped": {"presets": ["cocoa"]}})");
        // The document may still be loaded from an earlier test. Marking it dirty makes the next
        // getCharacters read the file just written.
        Sprite::markCharactersDirty();
    }
    ~GrantedCharactersTest() override {
        data::RuntimeServices::install(nullptr);
        engine::FileUtils::sharedInstance()->removeSearchPath(data::CppUtil::getAppSupportDir());
        // Without this, the presets of this fixture would stay in the shared document for the
        // tests that follow.
        Sprite::markCharactersDirty();
    }
};

TEST_F(GrantedCharactersTest, AreOfferedOnceTheirPackagesAreInstalled) {
    data::Privileges* privileges = data::Privileges::create();
    privileges->registerBundledPackages();
    // The document must hold presets already, or the next expectation would pass on an empty list
    // and prove nothing.
    ASSERT_FALSE(presetsOf("Tiny").empty()) << "the app's own characters";
    EXPECT_THAT(presetsOf("Tiny"), testing::Not(testing::Contains("pirate")));

    privileges->syncPrivileges();
    // The sync has to finish before the document is read. The test does not mark the characters
    // dirty itself, so the installation must see to it that the granted presets appear.
    server.settle();

    EXPECT_THAT(presetsOf("Tiny"), testing::Contains("pirate"));
    EXPECT_THAT(presetsOf("Female"), testing::Contains("explorer"));
    EXPECT_THAT(presetsOf("Quadruped"), testing::Contains("tiger"));
    EXPECT_TRUE(privileges->isCharacterInstalled("Quadruped", "tiger"));
}

}
}
