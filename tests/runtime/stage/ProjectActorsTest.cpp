// The actors of another project that the media editors offer for reuse, pictures of characters included.

#include <gmock/gmock.h>

#include "data/projects/ProjectActorInfo.h"
#include "data/projects/ProjectItem.h"
#include "engine/render/Texture.h"
#include "runtime/format/DocumentServices.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/runtime/support/StageTest.h"

namespace test {
namespace {

class ProjectActorsTest : public StageTest {
protected:
    ProjectActorsTest() {
        writeTestCharacter();
        // A rig with a card size, so that it has a picture.
        folder().write("skel/rigs/Troll.json", kTestRig);
        runtime::DocumentServices::install();
    }
};

TEST_F(ProjectActorsTest, EveryLevelsActorsAreOfferedWithACostumeOrARenderedCharacter) {
    const data::ProjectItem* project = makeProjectFolder(
        folder().path("other"),
        {
            {"index.json", R"({"project":{"sprites":[{"label":"Cat","costumes":[{"img":"cat.png"}]}]}})"},
            {"level/1/index.json", R"({"sprites":[{"label":"Troll","skeletonType":"Troll",
            "skeletonParts":{"head":"red","body":"blue"},"costumes":[{"img":"troll.png"}]}, 3]})"},
            {"level/2/index.json", R"({"sprites":[
            {"label":"Lost","skeletonType":"Nowhere","skeletonParts":{},"costumes":[{"img":"lost.png"}]},
            {"label":"Blank","skeletonType":"Test","skeletonParts":{}},
            {"label":"Dog","costumes":[{"img":"dog.png"},{"img":"dog2.png"}]}]})"},
        });
    std::vector<std::string> documents{project->getProjectIndexFilePath()};
    for (const std::string& level : project->getLevelIndexFiles()) documents.push_back(level);

    std::vector<std::string> offered;
    const engine::Texture* troll = nullptr;
    for (const std::string& document : documents) {
        for (const auto& actor : data::ProjectActorInfoCreator(document).createProjectActorInfo()) {
            offered.push_back(actor->getLabel() + ' ' + actor->getImg() + (actor->getTexture() ? "picture" : ""));
            if (actor->getLabel() == "Troll") troll = actor->getTexture();
        }
    }
    // A rig that does not load, or has no picture size, falls back on the first costume or is left out.
    EXPECT_THAT(offered, testing::ElementsAre("Cat cat.png", "Troll picture", "Lost lost.png", "Dog dog.png"));
    ASSERT_NE(troll, nullptr);
    EXPECT_EQ(troll->getPixelsWide(), 150);
    EXPECT_EQ(troll->getPixelsHigh(), 120);
}

}
}
