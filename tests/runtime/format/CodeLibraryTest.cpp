/*
 * Checks that a project calling a function of a library names that library in its own document,
 * and that the library's code is found in a separate JSON file when the project is read. The
 * fixture writes both files to a temporary folder; the tests then change or remove files, read the
 * project, run it and look at the variable "libran", where "no" means that the library's function
 * did not run. The later tests work on scripts in memory and compare the texts with which
 * definitions and their calls are written.
 */
#include <fstream>
#include <sstream>

#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Label.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/JsonUtils.h"

namespace runtime {
namespace {

using testing::HasSubstr;

// Saves the runtime's present state to the path and returns the file's text, so that a test sees
// what a save after reading still holds.
std::string savedText(const std::string& path) {
    EXPECT_TRUE(Serialize::serialize(path, {}));
    std::ifstream file(path);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// A project whose stage calls "f" of the library "util", kept in the project's "lib/util.json".
class CodeLibraryTest : public test::RuntimeTest {
protected:
    // The library is built and saved first, then the project that calls it. The project declares
    // "libran" as "no" and the function sets it to "yes", so the value after a run tells whether
    // the call reached the library. The checks here are EXPECT, since a constructor cannot return
    // early as ASSERT does.
    CodeLibraryTest() {
        runtime().init(folder.path());
        Sprite* library = Sprite::addSpriteLibrary("util");
        library->setLibraryName("util");
        load("def:f; set libran yes", library);
        // The document only lends its allocator to the code, so it must live until the code has
        // been saved.
        util::JsonDocument document;
        util::JsonValue code = Serialize::serializeSpriteCode(library, document.GetAllocator());
        std::filesystem::create_directories(folder.path("lib"));
        EXPECT_TRUE(Serialize::save(code, folder.path("lib/util.json")));

        declare("libran", "no");
        load("start; callLibrary:util::f");
        EXPECT_TRUE(Serialize::serialize(folder.path("index.json"), {}));
    }

    // A failed ASSERT leaves this method but not the test that called it, so the checks after the
    // call still run.
    void openAndRun() {
        ASSERT_TRUE(Serialize::deserializeFile(folder.path("index.json"), {}));
        runtime().startScripts();
        finish();
    }

    test::TempFolder folder;
};

TEST_F(CodeLibraryTest, AProjectRunsTheFunctionsOfItsLibrary) {
    openAndRun();
    EXPECT_EQ(text("$libran"), "yes");
    EXPECT_THAT(savedText(folder.path("again.json")), HasSubstr(R"("libs":["util"])"));
}

TEST_F(CodeLibraryTest, WithoutItsFileTheProjectOpensAndKeepsTheName) {
    // The call to "util::f" then finds no function and "libran" keeps its "no". The name must be
    // written again all the same, or one save without the file would cut the project off from its
    // library.
    std::filesystem::remove(folder.path("lib/util.json"));
    openAndRun();
    EXPECT_EQ(text("$libran"), "no");
    EXPECT_THAT(savedText(folder.path("again.json")), HasSubstr(R"("libs":["util"])"));
}

TEST_F(CodeLibraryTest, WithAFileThatIsNoLibraryTheProjectOpensAndKeepsTheName) {
    // The first content breaks off and is no JSON; the other two are JSON, but an array and a
    // string instead of an object. The temporary stream closes at the end of its statement, so the
    // content is on disk before the project is read.
    for (const char* content : {"{\"label\": ", "[1, 2]", "\"util\""}) {
        std::ofstream(folder.path("lib/util.json"), std::ios::trunc) << content;
        openAndRun();
        EXPECT_EQ(runtime().getLibraryCount(), 0) << content;
        EXPECT_EQ(text("$libran"), "no") << content;
        EXPECT_THAT(savedText(folder.path("again.json")), HasSubstr(R"("libs":["util"])")) << content;
    }
}

TEST_F(CodeLibraryTest, TheReadingContextCanKeepTheLibrariesElsewhere) {
    // A library found by its file's name keeps that name, whatever the file calls it.
    Sprite* library = Sprite::addSpriteLibrary("other");
    // This function sets "shared" where the one in "lib/util.json" sets "yes", so the value shows
    // which of the two files was read.
    load("def:f; set libran shared", library);
    util::JsonDocument document;
    std::filesystem::create_directories(folder.path("shared"));
    ASSERT_TRUE(Serialize::save(Serialize::serializeSpriteCode(library, document.GetAllocator()),
                                folder.path("shared/util.json")));

    SerializeContext context;
    context.m_sLibraryDir = folder.path("shared") + "/";
    ASSERT_TRUE(Serialize::deserializeFile(folder.path("index.json"), context));
    runtime().startScripts();
    finish();
    EXPECT_EQ(text("$libran"), "shared");
    EXPECT_THAT(savedText(folder.path("again.json")), HasSubstr(R"("libs":["util"])"));

    // The project's own folder is not where such a context looks.
    std::filesystem::remove(folder.path("shared/util.json"));
    ASSERT_TRUE(Serialize::deserializeFile(folder.path("index.json"), context));
    // The read before had loaded a library; 0 shows that a new read drops the old libraries
    // instead of adding to them.
    EXPECT_EQ(runtime().getLibraryCount(), 0);
}

TEST_F(CodeLibraryTest, ALibraryNamedTwiceIsLoadedTwice) {
    // Equal names are not merged: two entries in "libs" give two libraries. A document with
    // nothing but this list is enough for a read.
    std::ofstream(folder.path("twice.json")) << R"({"project": {"libs": ["util", "util"]}})";
    ASSERT_TRUE(Serialize::deserializeFile(folder.path("twice.json"), {}));
    EXPECT_EQ(runtime().getLibraryCount(), 2);
}

TEST_F(CodeLibraryTest, ANameThatLeadsOutOfTheFolderLoadsNothing) {
    // The names climb at once, start at the root, or climb after entering a folder: "lib/../../x"
    // goes one level down and two up, so it ends above where it began.
    for (const char* name : {"../util", "/etc/passwd", "lib/../../x"}) {
        EXPECT_EQ(Serialize::deserializeLibraryFromFile(name), nullptr) << name;
    }
}

using ParameterListTest = test::RuntimeTest;

TEST_F(ParameterListTest, RenamingAParameterRewritesEveryCall) {
    Block* definition = load("def:jump %h %speed; change y %h\n start; call:jump 10 2; call:jump 1 1");
    // Just the definition's own socket is renamed, and nothing is done to the two calls. That
    // their written text has the new name too is what the test is about.
    definition->getLabel()->getSocketAt(0)->setName("height");
    util::JsonDocument document;
    const util::JsonValue scripts = Serialize::serializeScripts(background(), document.GetAllocator());
    const std::string text = util::JsonUtils::json2string(scripts);
    EXPECT_THAT(text, HasSubstr(R"("label":"jump {param:height} {param:speed}")"));
    // A call writes "string" where the definition writes "param", so this text cannot match the
    // definition and the count below is of calls alone.
    const std::string call = R"("label":"jump {string:height} {string:speed}")";
    int calls = 0;
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) ++calls;
    EXPECT_EQ(calls, 2);

    // With no definition of "gone" there are no names to take, so both slots are written as "p1";
    // the number does not count up.
    const Block* orphan = load("start; call:gone 1 2");
    EXPECT_EQ(Serialize::serializeCallerParameterListForLabel(background(), orphan->getNext()),
              "gone {string:p1} {string:p1}");
    // A definition without parameters is its bare name, with no space after it.
    EXPECT_EQ(Serialize::serializeParameterListForLabel(load("def:still")), "still");
}

TEST_F(ParameterListTest, LibraryCallsFindTheirDefinitionOnlyByOneSeparator) {
    Sprite* library = Sprite::addSpriteLibrary("lib");
    library->setLibraryName("lib");
    load("def:f %x; change y %x", library);
    // One function, called in three spellings. "lib::f" finds it, loses its prefix and gets the
    // name "x". "f" alone is not looked for in the libraries, and "a::lib::f" has one separator
    // too many and stays whole; both fall back to "p1".
    const Block* calls = load("start; callLibrary:lib::f 1; callLibrary:f 1; callLibrary:a::lib::f 1");
    const Block* found = calls->getNext();
    EXPECT_EQ(Serialize::serializeCallerParameterListForLabel(background(), found), "f {string:x}");
    EXPECT_EQ(Serialize::serializeCallerParameterListForLabel(background(), found->getNext()), "f {string:p1}");
    EXPECT_EQ(Serialize::serializeCallerParameterListForLabel(background(), found->getNext()->getNext()),
              "a::lib::f {string:p1}");

    // The same socket gives both forms, "param" for the definition and "string" for a call. A
    // literal is no parameter and gives an empty text.
    const Label* parameter = library->getScripts().at(0)->getLabel()->getSocketAt(0);
    EXPECT_EQ(Serialize::serializeParameterForLabel(parameter), "{param:x}");
    EXPECT_EQ(Serialize::serializeCallerParameterForLabel(parameter), "{string:x}");
    EXPECT_EQ(Serialize::serializeParameterForLabel(Label::makeLiteral(1)), "");
}

}
}
