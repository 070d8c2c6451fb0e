/*
 * Checks how the app picks its language, loads the texts for it and shrinks translated labels to
 * fit. The language tests write small text files into a temporary folder that serves as both
 * writable and package path, and replace the Java methods that report the device's language and
 * region. Language state is static and shared by the whole process, so each test sets the language
 * it needs before it looks up texts. The fitting tests use real labels and compare their size
 * before and after scaling.
 */
#include "data/i18n/VexlorI18N.h"

#include <gmock/gmock.h>

#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MissingAssets.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Label.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/LogCapture.h"

namespace {

using data::Prefs;
using testing::ElementsAre;

class LanguageTest : public testing::Test {
protected:
    LanguageTest() {
        engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
        engine::FileUtils::sharedInstance()->setPackagePath(folder.path());
        // The files hold bad entries on purpose: a number where a text belongs, a German text with
        // an unclosed brace, and block texts with too few or non-string parts. A block text is
        // either one string or a pair of label and search label.
        folder.write("strings.json", R"({"TEXT_HI":"Hello {}", "TEXT_BYE":"Bye", "TEXT_N":5, "":"x"})");
        folder.write("strings-de.json", R"({"TEXT_HI":"Hallo {", "TEXT_ONLY":"Nur"})");
        folder.write("choices-de.json", R"({"keys:space":"Leertaste"})");
        folder.write("blockstrings.json", R"({"move":"move {number}"})");
        folder.write("blockstrings-de.json", R"({"move":["gehe {number}","gehe"], "short":["a"], "odd":[1,2]})");
        setDevice("en", "AT");
        // What earlier tests asked for in vain is theirs.
        engine::MissingAssets::clear();
    }

    static void setDevice(const std::string& language, const std::string& region) {
        // The lambdas capture by copy, because they are called long after the arguments of
        // setDevice are gone.
        engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getCurrentLanguage", [=] { return language; });
        engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getDeviceRegion", [=] { return region; });
    }

    test::TempFolder folder;
};

// initAppLanguage starts in English even though the preferences already ask for German;
// refreshAppLanguage makes the switch and returns whether the language changed.
TEST_F(LanguageTest, StartsInEnglishSwitchesToTheChoiceAndBack) {
    Prefs::prefs()->setDeviceLanguageOverridden(true);
    Prefs::prefs()->setAppLanguage("de");
    VexlorI18N::initAppLanguage();
    // Listeners stay for the process: this one falls silent once the test is over.
    const auto heard = std::make_shared<std::vector<std::string>>();
    VexlorI18N::addLanguageListener([weak = std::weak_ptr(heard)] {
        if (const auto labels = weak.lock()) labels->emplace_back(VexlorI18N::findBlockText("move").value().label);
    });
    // Kept as a reference on purpose: callers may hold a text across a language change, so the
    // switch to German below must neither free nor overwrite it.
    const std::string& english = VexlorI18N::get("TEXT_HI");

    EXPECT_TRUE(VexlorI18N::refreshAppLanguage());
    EXPECT_FALSE(VexlorI18N::refreshAppLanguage());
    EXPECT_EQ(VexlorI18N::get("TEXT_ONLY"), "Nur");
    // The German file exists but lacks this key, so the key itself comes back. English doesn't
    // fill gaps key by key.
    EXPECT_EQ(VexlorI18N::get("TEXT_BYE"), "TEXT_BYE");
    EXPECT_EQ(VexlorI18N::getChoice("keys:space"), "Leertaste");
    const auto move = VexlorI18N::findBlockText("move");
    if (!move) FAIL() << "no text for move";
    EXPECT_EQ(move->searchLabel, "gehe");
    // The language comes from the user's choice, the region still from the device.
    EXPECT_EQ(VexlorI18N::getHttpLocaleParameter(), "de-AT");
    EXPECT_EQ(VexlorI18N::getLanguageDescription().index, 5);
    EXPECT_EQ(english, "Hello {}");

    Prefs::prefs()->setDeviceLanguageOverridden(false);
    EXPECT_TRUE(VexlorI18N::refreshAppLanguage());
    EXPECT_EQ(VexlorI18N::format("TEXT_HI", "Ada"), "Hello Ada");
    EXPECT_FALSE(VexlorI18N::find("TEXT_ONLY"));
    EXPECT_EQ(VexlorI18N::getChoice("keys:space"), "keys:space");
    // One entry each for English, German and English again. The second refresh changed nothing, so
    // it must not add a fourth.
    EXPECT_THAT(*heard, ElementsAre("move {number}", "gehe {number}", "move {number}"));
}

TEST_F(LanguageTest, BadEntriesFilesAndFormatsDoNoHarm) {
    VexlorI18N::setLanguage("de");
    // A pattern that can't be formatted is returned as it stands instead of throwing.
    EXPECT_EQ(VexlorI18N::format("TEXT_HI", "Ada"), "Hallo {");
    EXPECT_FALSE(VexlorI18N::findBlockText("short"));
    EXPECT_FALSE(VexlorI18N::findBlockText("odd"));

    // There are no French files, so the texts come from strings.json as a whole. TEXT_N is a
    // number there and counts as missing: its key is returned and recorded.
    VexlorI18N::setLanguage("fr");
    EXPECT_EQ(VexlorI18N::get("TEXT_BYE"), "Bye");
    EXPECT_EQ(VexlorI18N::get("TEXT_N"), "TEXT_N");
    EXPECT_EQ(VexlorI18N::get(""), "");
    EXPECT_THAT(engine::MissingAssets::all(), ElementsAre("TEXT_N"));

    // The text ends after 19 characters, in the middle of the object, which is the position the
    // log line names. Nothing read up to there is kept, and as the file exists, English doesn't
    // step in. The array in the block texts is passed over without a log line.
    folder.write("strings-it.json", R"({"TEXT_BYE":"Ciao",)");
    folder.write("blockstrings-it.json", "[]");
    const test::LogCapture log;
    VexlorI18N::setLanguage("it");
    EXPECT_FALSE(VexlorI18N::find("TEXT_BYE"));
    EXPECT_THAT(log.lines(), ElementsAre(testing::StartsWith("VEXLOR:I18N - Invalid JSON near 19. ")));
}

TEST_F(LanguageTest, TheMediaLibraryOverridesOnceItIsUnpacked) {
    VexlorI18N::initAppLanguage();
    // Written only after the language was initialized, so the explicit call below is what brings
    // it in. A later change of language must apply it again on top of the package's texts.
    folder.write("_app/medialib/strings.json", R"({"TEXT_BYE":"See you"})");
    VexlorI18N::initMediaLibStringsForAppLanguageHack();
    EXPECT_EQ(VexlorI18N::get("TEXT_BYE"), "See you");
    VexlorI18N::setLanguage("fr");
    EXPECT_EQ(VexlorI18N::get("TEXT_BYE"), "See you");
}

TEST_F(LanguageTest, TheDeviceDecidesLanguageAndLocale) {
    // The supported language and the locale sent to the service are separate results: Taiwan gets
    // the zh-HK texts but still reports zh-TW. An unsupported language falls back to English and
    // keeps its region, and an empty region becomes NONE.
    const struct {
        std::string language, region, supported, locale;
    } cases[] = {
        {"zh", "TW", "zh-HK", "zh-TW"}, {"zh", "HK", "zh-HK", "zh-HK"}, {"zh", "SG", "zh-CN", "zh-CN"},
        {"es", "ES", "es-ES", "es-ES"}, {"es", "US", "es-MX", "es-MX"}, {"pt", "PT", "pt-BR", "pt-BR"},
        {"th", "TH", "th", "th-TH"},    {"fil", "", "en", "en-NONE"},   {"es-ES", "ES", "en", "en-ES"},
    };
    for (const auto& device : cases) {
        setDevice(device.language, device.region);
        // The result is ignored because neighbouring rows can share a language, as TW and HK do,
        // and then nothing changes.
        VexlorI18N::refreshAppLanguage();
        EXPECT_EQ(VexlorI18N::getLanguage(), device.supported);
        EXPECT_EQ(VexlorI18N::getHttpLocaleParameter(), device.locale);
    }
}

TEST_F(LanguageTest, OtherLanguagesHaveTheirOwnFilesAndFewerFeatures) {
    // A template folder has a German version only if its index.json exists, so "other/" keeps the
    // plain path.
    folder.write("templates/basic/de/index.json", "{}");
    VexlorI18N::setLanguage("de");
    EXPECT_EQ(VexlorI18N::getTemplateDir("templates/", "basic/"), "templates/basic/de/");
    EXPECT_EQ(VexlorI18N::getTemplateDir("templates/", "other/"), "templates/other/");
    EXPECT_EQ(VexlorI18N::getResourceFile("explore.json"), "explore-de.json");
    // A name with a second dot gets no language suffix.
    EXPECT_EQ(VexlorI18N::getResourceFile("a.b.json"), "a.b.json");
    EXPECT_FALSE(VexlorI18N::supportsCommunity());
    EXPECT_TRUE(VexlorI18N::supportsGuides());

    VexlorI18N::setLanguage("th");
    EXPECT_FALSE(VexlorI18N::supportsGuides());
    // The language after "th" behaves like English again: no file suffix, and the community is
    // available.
    VexlorI18N::debugNextLanguage();
    EXPECT_EQ(VexlorI18N::getResourceFile("explore.json"), "explore.json");
    EXPECT_EQ(VexlorI18N::getCommonResource("a.png"), "a.png");
    EXPECT_TRUE(VexlorI18N::supportsCommunity());
}

class TextFittingTest : public test::EngineTest {
protected:
    static engine::Label* longLabel() {
        // A height of 0 lets the text wrap at 400 and grow downwards as far as it needs.
        return engine::Label::create(
            "Ziehe die Blöcke auf die Fläche und tippe dann auf den grünen Knopf, um zu sehen, "
            "was deine Figur macht.",
            "Helvetica", 40, {400, 0});
    }
};

TEST_F(TextFittingTest, ShrinksTranslationsOnlyAndKeepsTheirWidth) {
    engine::Label* label = longLabel();
    // Half the height the text takes, so it can't fit at full scale.
    const engine::Size room(400, label->getContentSize().height / 2);
    VexlorI18N::setLanguageHack("en");
    VexlorI18N::scaleText(label, room);
    VexlorI18N::scaleTextWidth(label, room / 2);
    EXPECT_EQ(label->getScale(), 1);

    VexlorI18N::setLanguageHack("de");
    VexlorI18N::scaleText(label, room);
    EXPECT_LE(label->getBoundingBox().size.height, room.height);
    // Scaling alone would narrow the label as well. To stay 400 wide on screen it must wrap at a
    // larger width, for example 500 at a scale of 0.8.
    EXPECT_NEAR(label->getBoundingBox().size.width, room.width, 1);
    EXPECT_GE(label->getScale(), 0.5);

    // A fresh label, since the first one is already scaled. Only the width counts here: 400 into
    // 200 gives exactly 0.5, though the height would still exceed the room.
    label = longLabel();
    VexlorI18N::scaleTextWidth(label, room / 2);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5);
}

}
