/*
 * Checks how files are found and how XML is read. The file tests create real files in a temporary
 * folder, or add folders to the shared search paths and compare these with a copy taken at the
 * start. The parser tests write down what a listener hears as one string, so that the order and
 * grouping of the events can be compared at a glance.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/SaxParser.h"
#include "engine/core/SearchPathHold.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/support/TempFolder.h"

namespace engine {
namespace {

TEST(FileUtils, AHeldFolderGoesWithItsHolderAndTwoHoldersOfItTakeOutOnlyTheirOwn) {
    FileUtils* files = FileUtils::sharedInstance();
    const std::vector<std::string> before = files->getSearchPaths();
    const auto entries = [&](const std::string& folder) {
        const std::vector<std::string> paths = files->getSearchPaths();
        return std::count(paths.begin(), paths.end(), folder);
    };
    {
        SearchPathHold first;
        first.hold("/projects/p/assets");
        {
            // The same project opened again while the first editor is still kept.
            SearchPathHold second;
            // The slash at the end makes no difference: both holders add the same entry, which is
            // then listed twice.
            second.hold("/projects/p/assets/");
            EXPECT_EQ(entries("/projects/p/assets/"), 2);
            first.release();
            // A second release must do nothing, or it would take out the entry of the other
            // holder.
            first.release();
            EXPECT_EQ(entries("/projects/p/assets/"), 1) << "the second holder keeps its own";
        }
        EXPECT_EQ(files->getSearchPaths(), before) << "the end of a holder takes out what it held";
        first.hold("/modules/a/");
        first.hold("/modules/b/");
        EXPECT_EQ(entries("/modules/a/"), 0) << "a new folder lets go of the one before";
        EXPECT_EQ(entries("/modules/b/"), 1);
        first.hold("");
        EXPECT_FALSE(first.isHeld());
        EXPECT_EQ(files->getSearchPaths(), before);
        // Still held at the end of the scope, so the last check shows that the destructor lets go
        // too.
        first.hold("/modules/c/");
    }
    EXPECT_EQ(files->getSearchPaths(), before);
}

TEST(FileUtils, TheFirstSearchPathWinsAndNothingIsCached) {
    const test::TempFolder folder;
    FileUtils files;
    files.setPackagePath(folder.path("package"));
    // The first search path is a full one, while "hd/" is looked up inside the package.
    files.setSearchPaths({folder.path("installed"), "hd/"});
    // Nothing has been written yet, and a name that is not found comes back unchanged.
    EXPECT_EQ(files.fullPathForFilename("skel/a.png"), "skel/a.png");

    // The files appear from the lowest precedence to the highest: the package itself, its "hd/"
    // folder, then the first search path. The same instance must find the new one each time, which
    // a remembered result would prevent.
    for (const char* file : {"package/skel/a.png", "package/hd/skel/a.png", "installed/skel/a.png"}) {
        const std::string path = folder.write(file, file);
        EXPECT_EQ(files.fullPathForFilename("skel/a.png"), path);
    }
    EXPECT_EQ(files.find("skel"), folder.path("installed/skel"));

    files.removeSearchPath(folder.path("installed/"));
    // A file's content is its own name, so it tells which one was read. The doubled slash does no
    // harm.
    EXPECT_EQ(files.getFileData("skel//a.png"), "package/hd/skel/a.png");
    // The content is 21 characters long, more than the 5 passed here, so nothing is returned
    // rather than a cut piece.
    EXPECT_FALSE(files.getFileData("skel/a.png", 5));
    EXPECT_FALSE(files.getFileData("skel"));

    files.setWritablePath(folder.path("device"));
    EXPECT_EQ(files.getWritablePath(), folder.path("device") + "/");
}

TEST(FileUtils, TheMissingFileNoticeCanBeSwitchedOff) {
    FileUtils files;
    for (const bool notice : {true, false}) {
        files.setMissingFileNotice(notice);
        const test::LogCapture log;
        EXPECT_FALSE(files.getFileData("nowhere.json"));
        EXPECT_EQ(log.lines().size(), notice ? 1u : 0u);
    }
}

// Writes an element as "(name key=value", then its content, then ")", and a run of text in square
// brackets. An element that was never closed thus lacks its bracket.
struct Transcript : SaxListener {
    void startElement(std::string_view name, const Attributes& attributes) override {
        text += fmt::format("({}", name);
        for (const auto& [key, value] : attributes) text += fmt::format(" {}={}", key, value);
    }
    void endElement(std::string_view) override { text += ')'; }
    void textHandler(std::string_view run) override { text += fmt::format("[{}]", run); }

    std::string text;
};

TEST(SaxParser, GivesWholeRunsOfTextAndKeepsWhatCameBeforeAFault) {
    const struct {
        const char* xml;
        bool wellFormed;
        const char* heard;
    } cases[] = {
        {"<p a='&lt;'>x &amp;\né<b/> \n </p>", true, "(p a=<[x &\né](b))"},
        {"<p><b>x</b><i></p>", false, "(p(b[x])(i"},
        {"<!DOCTYPE p [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><p>&e;</p>", true, "(p)"},
        {"", false, ""},
    };
    for (const auto& [xml, wellFormed, heard] : cases) {
        Transcript transcript;
        EXPECT_EQ(SaxParser::parse(xml, transcript), wellFormed) << xml;
        EXPECT_EQ(transcript.text, heard) << xml;
    }
}

TEST(SaxParser, CutOrOversizedTextIsRefusedWithOneLogLine) {
    const std::string huge = "<p>" + std::string(20 << 20, 'x') + "</p>";
    for (const std::string_view xml :
         {std::string_view("<p a='1'><b>x</b"), std::string_view("<p a='"), std::string_view(huge)}) {
        const test::LogCapture log;
        Transcript transcript;
        EXPECT_FALSE(SaxParser::parse(xml, transcript)) << xml.substr(0, 20);
        EXPECT_EQ(log.lines().size(), 1u) << xml.substr(0, 20);
        // A bound of 20 leaves room for the start of the cut documents, at most "(p a=1(b[x]", but
        // not for the 20 MiB of text.
        EXPECT_LE(transcript.text.size(), 20u) << xml.substr(0, 20);
    }
}

}
}
