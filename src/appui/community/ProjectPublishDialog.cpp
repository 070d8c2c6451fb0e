/*
 * Builds the rule lists and the picture for publishing a project, and leaves pages, buttons and
 * callbacks to PublishDialog. The rule tables hold text keys that are translated on each call. The
 * base init calls back into createScreenshotNode, and the Publish button reaches submit, which
 * strips the project before the base hands over to the accept target.
 */
#include "appui/community/ProjectPublishDialog.h"

#include "data/projects/ProjectItem.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ClipToFitSprite.h"

namespace appui {

namespace {

struct RuleRow {
    const char* key;
    const char* image;
};

constexpr RuleRow kDos[] = {
    {"TEXT_PUBLISH_DLG_DO0", "controls/rules/code.png"},       {"TEXT_PUBLISH_DLG_DO1", "controls/rules/original.png"},
    {"TEXT_PUBLISH_DLG_DO2", "controls/rules/functional.png"}, {"TEXT_PUBLISH_DLG_DO3", "controls/rules/artwork.png"},
    {"TEXT_PUBLISH_DLG_DO4", "controls/rules/engaging.png"},
};
// These two are positions in kDos, so they must change with it when a row is moved or inserted.
constexpr size_t kCode = 0;
constexpr size_t kEngaging = 4;

constexpr RuleRow kDonts[] = {
    {"TEXT_PUBLISH_DLG_DONT1", "controls/rules/content.png"},
    {"TEXT_PUBLISH_DLG_DONT2", "controls/rules/violence.png"},
    {"TEXT_PUBLISH_DLG_DONT3", "controls/rules/personal.png"},
    {"TEXT_PUBLISH_DLG_DONT4", "controls/rules/copyright.png"},
    {"TEXT_PUBLISH_DLG_DONT5", "controls/rules/bullying.png"},
};

constexpr engine::Size kScreenshot{275, 205};  // points

}

// Gives all five rows for a project and four for a mod, where row 4 is skipped; the order of the
// table is kept.
PublishDialog::Rules ProjectPublishDialog::dosFor(bool minecraftMod) {
    Rules rules;
    for (size_t i = 0; i < std::size(kDos); ++i) {
        if (i == kEngaging && minecraftMod) continue;
        rules.push_back({tr(kDos[i].key), kDos[i].image});
    }
    return rules;
}

// Skipping rows 0 and 4 leaves rows 1, 2 and 3.
PublishDialog::Rules ProjectPublishDialog::addOnDos() {
    Rules rules;
    for (size_t i = 0; i < std::size(kDos); ++i) {
        if (i != kCode && i != kEngaging) rules.push_back({tr(kDos[i].key), kDos[i].image});
    }
    return rules;
}

PublishDialog::Rules ProjectPublishDialog::donts() {
    Rules rules;
    for (const RuleRow& row : kDonts) rules.push_back({tr(row.key), row.image});
    return rules;
}

bool ProjectPublishDialog::init(std::string_view /*name*/, data::ProjectItem* project) {
    // A null project fails the init here, so submit can use m_pProject without a check.
    if (!project) return false;
    m_pProject = project;
    const bool mod = project->isMinecraftMod();
    // An empty path is the sign for createScreenshotNode to choose its substitute picture.
    const std::string screenshot = project->hasScreenshot() ? project->getScreenshotFile() : std::string();
    return PublishDialog::init(tr(mod ? "TEXT_QVPUBLISH_MOD_DLG_TITLE" : "TEXT_PUBLISH_DLG_TITLE"), screenshot,
                               dosFor(mod), donts());
}

engine::Node* ProjectPublishDialog::createScreenshotNode(std::string_view path) {
    // Without a screenshot the project shows the picture that its card shows.
    engine::Node* node = PublishDialog::createScreenshotNode(path.empty() ? "projects/no-screenshot.png" : path);
    // PublishDialog::init sizes the node again after this call, from getScreenshotWidth and its
    // own height, so inside the dialog that later size wins.
    node->setContentSize(dpSize(kScreenshot.width, kScreenshot.height));
    return node;
}

void ProjectPublishDialog::submit(engine::Node* sender) {
    // Both removals come before the base submit, since that notifies the accept target, which must
    // find the project already stripped.
    m_pProject->removeTutorialFromFile();
    m_pProject->removeNotesFromSummary();
    PublishDialog::submit(sender);
}

}
