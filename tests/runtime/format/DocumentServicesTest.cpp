/*
 * Checks that, with the document services installed, a project folder takes its publish name and
 * tags from "index.json", and gives no publish info when that document breaks off.
 */
#include "runtime/format/DocumentServices.h"

#include <gtest/gtest.h>

#include "runtime/format/ProjectMetadata.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/TempFolder.h"

namespace test {
namespace {

TEST(DocumentServicesTest, GivesThePublishDialogItsNameAndTags) {
    runtime::DocumentServices::install();
    const TempFolder folder;
    const auto infoOf = [&](const char* document) {
        return makeProjectFolder(folder.path("a"), {{"index.json", document}})->createPublishInfo();
    };

    const auto info = infoOf(R"({"project":{"projectName":"Robot"},"metadata":{"tags":["game"]}})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_sProjectName, "Robot");
    EXPECT_EQ(info->m_vTags, std::vector<std::string>{"game"});
    // The text ends before the value of "project", so it cannot be parsed.
    EXPECT_FALSE(infoOf(R"({"project":)"));
}

}
}
