/*
 * Checks how tutorial HTML is turned into a flat list of elements, and how the steps of a tutorial
 * are looked up and carried in a project document. The reader tests flatten each element to a line
 * of text with `read` and build the expected lines with `kind`, so a mismatch shows as plain
 * strings. The last test goes through the shared runtime, which it has to empty itself because no
 * fixture does so here.
 */
#include <gmock/gmock.h>

#include "runtime/format/Serialize.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/tutorial/Tutorial.h"
#include "runtime/tutorial/TutorialElement.h"
#include "runtime/tutorial/TutorialXMLParser.h"
#include "tests/engine/support/LogCapture.h"
#include "util/JsonUtils.h"

namespace data {
namespace {

using Kind = TutorialElement::Kind;
using testing::ElementsAre;

/// Each element as "kind:text", with the attributes that matter after a "|".
std::vector<std::string> read(std::string_view html) {
    std::vector<std::string> shown;
    for (const TutorialElement& element : TutorialXMLParser::createArrayWithContentsOfString(html)) {
        std::string line = std::to_string(static_cast<int>(element.kind)) + ":" + element.text;
        // The order is fixed here, not by the HTML, and empty attributes are skipped: an actor
        // "Cat" with block "{}" that is not locked ends in "|Cat|{}|false".
        for (const char* name : {"data-actor", "data-block", "data-locked"}) {
            if (!element.attribute(name).empty()) line += "|" + std::string(element.attribute(name));
        }
        shown.push_back(line);
    }
    return shown;
}

std::string kind(Kind kind, std::string_view text = {}) {
    return std::to_string(static_cast<int>(kind)) + ":" + std::string(text);
}

TEST(TutorialReader, LinesOfText) {
    // A paragraph closes with a padding element, while a heading adds none.
    EXPECT_THAT(read("<body><h1>Hi</h1><p>Go</p></body>"),
                ElementsAre(kind(Kind::Heading, "Hi"), kind(Kind::Text, "Go"), kind(Kind::Padding)));
    // A line break splits a paragraph into two texts, yet the padding comes once, at its end.
    EXPECT_THAT(read("<p>One<br/>Two</p>"),
                ElementsAre(kind(Kind::Text, "One"), kind(Kind::Text, "Two"), kind(Kind::Padding)));
    EXPECT_THAT(read("<p><br/></p>"), ElementsAre(kind(Kind::Text), kind(Kind::Padding)));
    // Inside a list item the break is dropped and the text joined, "A" and "a" to "Aa". The list
    // has an opening element but no closing one.
    EXPECT_THAT(read("<ul><li>A<br/>a</li><li>B</li></ul>"),
                ElementsAre(kind(Kind::UnorderedList), kind(Kind::ListItem, "Aa"), kind(Kind::ListItem, "B")));
    // Text ahead of the link becomes part of the link's line; what follows starts a new one and
    // keeps its leading space.
    EXPECT_THAT(read("<p>Tap <a href=\"PLAY\">Play</a> now</p>"),
                ElementsAre(kind(Kind::PlayLink, "Tap Play"), kind(Kind::Text, " now"), kind(Kind::Padding)));
    EXPECT_THAT(read("<p>a <b>bold</b> word</p>"), ElementsAre(kind(Kind::Text, "a bold word"), kind(Kind::Padding)));
}

TEST(TutorialReader, LinksAndBlocks) {
    // The picture takes the actor from the link around it. "false" appears although the HTML sets
    // no `data-locked`.
    EXPECT_THAT(read("<a data-actor=\"Cat\"><img data-block=\"{}\"/>Cat</a>"),
                ElementsAre(kind(Kind::CodeOrActor) + "|Cat|{}|false", kind(Kind::Text, "Cat")));
    // Unlike a list or a step, a `pre` is marked at both ends.
    EXPECT_THAT(read("<pre><img data-block=\"{}\"/><img data-block=\"{}\" data-locked=\"true\"/></pre>"),
                ElementsAre(kind(Kind::BlockGroupStart), kind(Kind::CodeOrActor) + "|{}|false",
                            kind(Kind::CodeOrActor) + "|{}|true", kind(Kind::BlockGroupEnd)));
    EXPECT_THAT(read("<div data-context=\"code\"><p>x</p></div>"),
                ElementsAre(kind(Kind::StepStart), kind(Kind::Text, "x"), kind(Kind::Padding)));
}

TEST(TutorialReader, PicturesOfUnknownKindsAddNothing) {
    const test::LogCapture log;
    EXPECT_TRUE(read("<body><img src=\"cat.gif\"/><img/></body>").empty());
    // A picture without a source logs an empty name, hence the space at the end of the second
    // line.
    EXPECT_THAT(log.lines(), ElementsAre("Missing src attribute or unknown media type cat.gif",
                                         "Missing src attribute or unknown media type "));
}

TEST(TutorialReader, APictureThatCannotBeLoadedSaysSo) {
    const test::LogCapture log;
    EXPECT_THAT(
        read("<p>See<img src=\"nowhere.png\"/></p>"),
        ElementsAre(kind(Kind::Text, "ERROR: Unable to load image"), kind(Kind::Text, "See"), kind(Kind::Padding)));
    EXPECT_THAT(log.lines(), testing::Contains("Unable to load image nowhere.png"));
}

TEST(TutorialReader, TextThatIsNotWellFormedGivesWhatCameBefore) {
    // The second paragraph is never closed, so its text is lost along with its padding; the
    // finished one stays.
    EXPECT_THAT(read("<body><p>fine</p><p>broken</body>"), ElementsAre(kind(Kind::Text, "fine"), kind(Kind::Padding)));
}

TEST(Tutorial, StepsAreFoundByTheNearestIndex) {
    const auto tutorial = engine::makeRef<Tutorial>();
    EXPECT_EQ(tutorial->getTutorialStep(0), nullptr);
    for (const char* html : {"<p>0</p>", "<p>1</p>", "<p>2</p>"})
        tutorial->addTutorialStep(TutorialStep::create(html, ""));
    // With three steps, indices run from 0 to 2: -5 is drawn to the first and 7 to the last. Only
    // a tutorial without steps gives null, as above.
    EXPECT_EQ(tutorial->getTutorialStep(-5)->getDataEncodedAsHtml(), "<p>0</p>");
    EXPECT_EQ(tutorial->getTutorialStep(7)->getDataEncodedAsHtml(), "<p>2</p>");
}

TEST(Tutorial, TravelsWithTheProjectDocument) {
    ASSERT_TRUE(runtime::Serialize::deserialize(
        R"({"notes": [{"comment": "<p>Hello</p>", "audio": "hello.mp3"}, {"comment": "<p>Bye</p>"}]})", {}));
    const Tutorial* tutorial = runtime::Runtime::sharedInstance()->getTutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->getNumTutorialSteps(), 2);
    EXPECT_EQ(tutorial->getTutorialStep(0)->getAudioFile(), "hello.mp3");
    EXPECT_EQ(tutorial->getTutorialStep(1)->getAudioFile(), "");
    // A text and its padding.
    EXPECT_THAT(tutorial->getTutorialStep(1)->createContentArray(), testing::SizeIs(2));

    util::JsonDocument document;
    runtime::Serialize::serialize(document, {});
    // Compared as text, so the order of the keys counts too. Only the first note is pinned down;
    // how a note without audio is written stays open.
    EXPECT_THAT(util::JsonUtils::json2string(*util::JsonUtils::find(document, "notes")),
                testing::HasSubstr(R"({"comment":"<p>Hello</p>","audio":"hello.mp3"})"));
    // The tutorial belongs to the runtime's project, so `tutorial` must not be used after this.
    runtime::Runtime::sharedInstance()->reset(true);
}

}
}
