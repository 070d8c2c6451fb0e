/*
 * Builds the pages that explain how to join a Minecraft world to the project. The connect command
 * decides between two sets: with one, the first page carries the command and the last page's text
 * includes it; without one, both are replaced by general steps. Both sets have four pages in the
 * same order, so a start page means the same step in either: 2 is the command-line page.
 */
#include "appui/guides/MinecraftGuide.h"

#include "widgets/layout/Layout.h"

namespace appui {

namespace {

// Translates the keys in the order given, which is the order of the steps on the page.
std::vector<std::string> texts(std::initializer_list<const char*> keys) {
    std::vector<std::string> translated;
    for (const char* key : keys) translated.push_back(tr(key));
    return translated;
}

}

bool MinecraftGuide::init(int startPage, std::string_view command, bool done) {
    // The command alone makes the choice; `done` has an effect just when there is one.
    const bool deployed = !command.empty();
    std::vector<DialogPageDescription> pages;
    if (deployed) {
        pages.emplace_back(tr("TEXT_MCPE_DEPLOY_TITLE"), "", std::vector<std::string>{}, tr("TEXT_MCPE_DEPLOY_SUBTEXT"),
                           std::string(command), false, true);
        // Set now, while the deploy page is still the last one in the list.
        pages.back().done = done;
    } else {
        pages.emplace_back(tr("TEXT_MCPE_RUN_TITLE"), "",
                           texts({"TEXT_MCPE_DEPLOY_STEP1", "TEXT_MCPE_DEPLOY_STEP2", "TEXT_MCPE_DEPLOY_STEP3",
                                  "TEXT_MCPE_DEPLOY_STEP4", "TEXT_MCPE_DEPLOY_STEP5"}),
                           "", "", false, false);
    }
    pages.emplace_back(tr("TEXT_MCPE_WORLD_TITLE"), "common/minecraft-1.png",
                       texts({"TEXT_MCPE_WORLD_STEP1", "TEXT_MCPE_WORLD_STEP2", "TEXT_MCPE_WORLD_STEP3"}),
                       tr("TEXT_MCPE_WORLD_MORE"), "", true, false);
    pages.emplace_back(tr("TEXT_MCPE_COMMAND_TITLE"), "common/minecraft-2.png", texts({"TEXT_MCPE_COMMAND_STEP1"}),
                       tr("TEXT_MCPE_COMMAND_MORE"), "", true, false);
    if (deployed) {
        pages.emplace_back(tr("TEXT_MCPE_CONNECT_TITLE"), "common/minecraft-3.png",
                           texts({"TEXT_MCPE_CONNECT_STEP1_ALT"}), tr("TEXT_MCPE_CONNECT_MORE_ALT", command), "", true,
                           false);
    } else {
        pages.emplace_back(tr("TEXT_MCPE_CONNECT_TITLE"), "common/minecraft-3.png", texts({"TEXT_MCPE_CONNECT_STEP1"}),
                           tr("TEXT_MCPE_CONNECT_MORE"), "", true, false);
    }
    return DialogWithPagination::init(tr("TEXT_MCPE_TITLE"), tr("TEXT_MCPE_DEPLOY_HELP"), pages, startPage, false);
}

}
