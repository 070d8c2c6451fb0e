/*
 * Forwards the moves of editors and players to the shared UIController, and opens the pairing,
 * micro:bit and Minecraft guides over the screen that asks. A move needs no node, while a guide is
 * tied to the parent passed in.
 */
#include "appui/shell/ProjectNavigation.h"

#include "appui/guides/MicrobitGuide.h"
#include "appui/guides/MinecraftGuide.h"
#include "appui/guides/PairingGuide.h"
#include "appui/shell/UIController.h"
#include "designer/ProjectEditor.h"
#include "engine/ui/MenuItem.h"

namespace appui {

void ProjectNavigation::goBackFromProjectEditor(std::string_view dir) {
    UIController::sharedInstance()->goBackFromProjectEditor(dir);
}

void ProjectNavigation::goBackFromProjectEditorAfterSavingProject() {
    UIController::sharedInstance()->goBackFromProjectEditorAfterSavingProject();
}

void ProjectNavigation::reopenProject(std::string_view dir,
                                      std::unique_ptr<editor::ProjectBackgroundForegroundState> state) {
    UIController::sharedInstance()->reopenProject(dir, std::move(state));
}

void ProjectNavigation::tellOnNextScreen(std::string_view key) {
    UIController::sharedInstance()->showErrorOnNextScreen(key);
}

void ProjectNavigation::goBackFromPlayer() {
    UIController::sharedInstance()->goBack();
}

void ProjectNavigation::goCopyOfProject(std::string_view dir) {
    // The view is copied into a string of its own, so the router's argument does not lean on the
    // caller's buffer.
    UIController::sharedInstance()->goCopyOfProject(std::string(dir));
}

void ProjectNavigation::goProject(data::ProjectItem* project) {
    UIController::sharedInstance()->goProject(project);
}

void ProjectNavigation::goBackAndShowProjectDetails(std::string_view dir) {
    UIController::sharedInstance()->dispatchGoBackAndShowProjectDetails(std::string(dir));
}

void ProjectNavigation::showPairingGuide(engine::Node* parent, int page) {
    if (parent) parent->addChild(PairingGuide::create(page), depth::kDialog);
}

void ProjectNavigation::showMicrobitGuide(engine::Node* parent) {
    if (parent) parent->addChild(MicrobitGuide::create(1, false), depth::kDialog);
}

bool ProjectNavigation::showMicrobitGuideForPlay(engine::Node* parent, engine::Callback<> uploaded) {
    // False tells the caller that no guide opened; the callback has been handed over by then and
    // cannot be used again here.
    MicrobitGuide* guide = MicrobitGuide::open(parent, 0, std::move(uploaded));
    if (!guide) return false;
    // Closed before the board had the program: nothing runs, so the editor shows play again.
    if (auto* editor = dynamic_cast<editor::ProjectEditor*>(parent)) {
        // Only an editor gets this delegate; with another parent the guide opens without it and
        // the result is still true. The lambda holds a bare editor pointer, so it must stay tied
        // to that editor through weakCall.
        guide->setClosedDelegate(engine::weakCall(editor, [editor] {
            // The toggle is looked up when the guide closes, not when it opens, and may be absent
            // at that point.
            if (engine::MenuItemToggle* toggle = editor->getPlayStopToggle()) toggle->setSelectedIndex(0);
        }));
    }
    return true;
}

void ProjectNavigation::showMinecraftGuide(engine::Node* parent, const std::string& command) {
    // A null parent skips creation altogether, so one check below covers both a missing parent and
    // a failed create.
    MinecraftGuide* guide = parent ? MinecraftGuide::create(0, command, false) : nullptr;
    if (guide) parent->addChild(guide, depth::kDialog);
}

}
