/*
 * Checks that an archive lists its entries and streams their content in pieces, and that opening
 * anything unusable gives an empty result. Both tests start from the same packaged archive; the
 * second cuts it to make a broken one.
 */
#include "engine/core/ZipReader.h"

#include "engine/core/FileUtils.h"
#include "tests/engine/support/EngineTest.h"

namespace engine {
namespace {

using ZipReaderTest = test::EngineTest;

TEST_F(ZipReaderTest, ListsEntriesWithTheirSizesAndStreamsThemWhole) {
    const std::optional<ZipReader> archive = ZipReader::open("seed.zip");
    if (!archive) FAIL() << "the archive does not open";
    // A file with content is needed: an empty one might never call the receiver, and the refusal
    // below would go unnoticed.
    const auto file = std::ranges::find_if(archive->entries(),
                                           [](const auto& entry) { return !entry.isDirectory() && entry.size > 0; });
    ASSERT_NE(file, archive->entries().end());

    std::string content;
    EXPECT_TRUE(archive->read(*file, [&](std::string_view piece) {
        content += piece;
        return true;
    }));
    EXPECT_EQ(content.size(), file->size) << file->name;
    // A receiver that returns false stops the reading, and the read then counts as failed.
    EXPECT_FALSE(archive->read(*file, [](std::string_view) { return false; }));
}

TEST_F(ZipReaderTest, WhatIsMissingCutOrNoArchiveOpensAsNothing) {
    const std::optional<std::string> seed = FileUtils::sharedInstance()->getFileData("seed.zip");
    if (!seed) FAIL() << "no seed.zip";
    const std::string& whole = *seed;
    for (const std::string& name :
         {std::string("nowhere.zip"), folder().write("half.zip", whole.substr(0, whole.size() / 2)),
          folder().write("empty.zip", ""), folder().write("page.zip", "<html></html>")})
        EXPECT_FALSE(ZipReader::open(name)) << name;
}

}
}
