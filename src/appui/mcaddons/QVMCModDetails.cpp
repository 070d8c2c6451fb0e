/*
 * Shows the details page of one mod and makes its play item deploy the mod to a world. deploy
 * registers the screen with the manager and puts up the spinner; onMCModDeployed undoes both and
 * then shows either the guide with the join command or a failure dialog. The project and the
 * "showMore" flag come in through the back stack state and go back into it when the screen is
 * saved.
 */
#include "appui/mcaddons/QVMCModDetails.h"

#include "appui/guides/MinecraftGuide.h"
#include "appui/shell/UIController.h"
#include "data/projects/ProjectItem.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/indicators/Spinner.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kYesNoSpacing = 16;

}

QVMCModDetails::~QVMCModDetails() {
    // The manager is still null when init stopped for want of a project.
    if (m_pModManager) m_pModManager->setListener(nullptr);
}

bool QVMCModDetails::init(BackStackState* state) {
    data::ProjectItem* project = state ? state->getProject() : nullptr;
    if (!project) return false;
    // Read ahead of the base init because _offersMoreFromUser answers from this flag, and the base
    // may ask while it sets up the page.
    m_bShowMore = state->getBool(kShowMoreKey, true);
    if (!QVProjectDetails::init(project)) return false;
    _configureBackground({.image = "common/mc-mod-details-bg.png", .opacity = 255});
    m_pModManager = data::MCModManager::create();
    setKeypadEnabled(true);
    return true;
}

void QVMCModDetails::onExit() {
    QVProjectDetails::onExit();
    m_pModManager->setListener(nullptr);
}

void QVMCModDetails::onSaveInstanceState(BackStackState& state) {
    state.setProject(m_pProject);
    state.setBool(kShowMoreKey, m_bShowMore);
}

bool QVMCModDetails::onMenuItemSelected(int id) {
    if (id == kPlay) {
        deploy();
        return true;
    }
    return QVProjectDetails::onMenuItemSelected(id);
}

// Deploying

void QVMCModDetails::deploy() {
    if (!m_pProject) return;
    // Registered before the request, so the answer cannot come while nobody listens.
    // onMCModDeployed takes the listener off again, which makes each deployment register anew.
    m_pModManager->setListener(this);
    m_pModManager->deployMod(m_pProject);
    Spinner::showSpinner();
}

// A host H and a world named w1 give "/connect H/w1".
std::string QVMCModDetails::connectCommand(std::string_view worldName) {
    // The world's name goes in as the service gave it.
    return "/connect " + platform::Settings::current().minecraftConnectHost + "/" + std::string(worldName);
}

void QVMCModDetails::onMCModDeployed(const std::string& worldName) {
    Spinner::hideSpinner();
    m_pModManager->setListener(nullptr);
    // An empty name means that the deployment failed, and the code goes on to the failure dialog.
    if (!worldName.empty()) {
        const std::string command = connectCommand(worldName);
        data::CppUtil::addToClipboard(command);
        // In front of the screen, with the keys: Back closes the guide, not the page.
        if (MinecraftGuide* guide = MinecraftGuide::create(0, command, true)) presentDialog(guide);
        return;
    }
    InfoDialog* dialog = InfoDialog::create({.background = BackgroundType::Standard,
                                             .buttons = ConfirmButtonType::OrangeGray,
                                             .touchPriority = priority::kPrompt,
                                             .scrollbar = false,
                                             .legacyLayout = true});
    if (!dialog) return;
    dialog->setYesNoButtonSpacing(kYesNoSpacing);
    dialog->setRelativeButtonScaling(true);
    dialog->setButtonConfiguration(
        {.centered = false, .naturalWidths = true, .yesOnLeft = false, .bottomAnchored = false});
    dialog->showPlain({}, kDeployFailedText, tr("TEXT_OK"));
    presentDialog(dialog);
}

// The source of a remix

void QVMCModDetails::_playOriginal(data::ProjectItem* original) {
    // The original's page is to show its publisher, and that name is known from the remix's facts,
    // so it is written into the original before the page opens.
    original->facts().publisherName = m_pProject->facts().originalPublisherName;
    UIController::sharedInstance()->goQVMCModDetails(original, m_bShowMore, false);
}

std::string QVMCModDetails::_invalidOriginalMessage() const {
    return tr("TEXT_QVMCMOD_DETAILS_INVALID_ORIGINAL_MOD_ERROR");
}

float QVMCModDetails::_originalBadgeBottom(float) const {
    // Just above the remix link, when the mod has been remixed.
    const Node* link = getCreditLine();
    // For a link 30 high, no bottom margin and a scale of 1, this gives 0 + 30 + 4 = 34. Without a
    // link, the side margin serves as the distance.
    return link ? _getSafeBottomMargin(0) + heightOf(link) + dp(4) : _getSafeMargin(dp(25));
}

}
