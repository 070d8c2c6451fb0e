/*
 * Shows the samples of one category, or of none, in a three-column table and opens the one that is
 * tapped. refreshList fills m_vItems from the community cache, and the adapter is given a pointer
 * to that same vector, so a change to it has to be followed by reloadData. The two received
 * callbacks run refreshList again, and cardSelected decides between permission handling, a class
 * project, the player and a copy.
 */
#include "appui/projects/templates/QVTemplateSelector.h"

#include "appui/shell/UIController.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "data/storage/Prefs.h"
#include "widgets/indicators/Spinner.h"

namespace appui {

namespace {

constexpr engine::Size kCell{307.2F, 305.5F};
constexpr float kSideMargin = 12;
constexpr float kToolbarRoom = 80;
constexpr int kColumns = 3;
constexpr int kInitialRows = 24;
// Decides both the new marks in refreshList and the route in cardSelected, so the two must test
// the same id.
constexpr std::string_view kClassProjects = "teacherprojects";

}

const std::vector<std::string>& QVTemplateSelector::tutorialCategoryIds() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<std::string> ids{"animation", "drawing", "painting", "game_elements", "explore:tutorials",
                                              "motion",    "music",   "physics",  "storytelling"};
    return ids;
}

bool QVTemplateSelector::init(data::ProjectCategory* category, BackStackState* state) {
    // The category is taken first, since the menu below depends on whether there is one; it may be
    // null.
    _takeCategory(category, state);
    if (!VexlorLayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    _configureBackground({.fallbackImage = "common/create-bg.png", .opacity = 255});

    addMenuItem(MenuId::Login);
    if (m_pCategory) addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addSoundMenuItems();

    m_pProjectHandle = data::ProjectItem::create();
    const engine::Size cell = dpSize(kCell.width, kCell.height);
    const float side = _getSafeMargin(dp(kSideMargin));
    const float bottom = _getSafeBottomMargin(0);
    m_pAdapter = Adapter::create(&m_vItems, cell, this);
    const engine::Size window = windowSize();
    m_pTable = VexlorMultiColumnTableView::create(m_pAdapter,
                                                  {window.width - 2 * side, window.height - dp(kToolbarRoom) - bottom});
    m_pTable->setDelegate(m_pAdapter);
    m_pTable->setColCount(kColumns);
    m_pTable->configureVexlorMultiColumnTableView({side, bottom});
    // No items are loaded yet, so the content gets room for 24 rows, 24 x 305.5 = 7332 points,
    // before the saved state is restored.
    m_pTable->setContentSize({m_pTable->getViewSize().width, cell.height * kInitialRows});
    addChild(m_pTable, depth::kContent);
    m_pTable->onRestoreInstanceState(state);
    return true;
}

// init can fail before the table is created, so the pointer may still be null here.
QVTemplateSelector::~QVTemplateSelector() {
    // The table holds the adapter's raw pointers to the items and to this screen.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

void QVTemplateSelector::_saveListState(BackStackState& state) {
    m_pTable->onSaveInstanceState(state);
}

void QVTemplateSelector::refreshList(bool keepScrollPosition) {
    // When the table holds the refresh back, this returns with the items untouched, and the
    // callback runs it again with the flag it is given. The check must therefore stay ahead of the
    // clear.
    if (m_pTable->holdRefresh(keepScrollPosition, [this](bool keep) { refreshList(keep); })) return;
    m_vItems.clear();
    m_pTable->startRefresh(keepScrollPosition);
    data::ProjectList samples = data::CommunityCache::getSortedSamplesStatic(m_pCategory);
    const bool classProjects = m_pCategory && m_pCategory->getCategoryId() == kClassProjects;
    for (engine::Ref<data::ProjectItem>& sample : samples) {
        sample->setCameFromUsersProjects(true);
        // A class project counts as new until its id is stored as seen, which cardSelected does on
        // opening it.
        if (classProjects) sample->setIsNewClassProject(!data::Prefs::prefs()->hasSeenClassProjectId(sample->getId()));
        m_vItems.push_back(std::move(sample));
    }
    m_pTable->reloadData();
    if (m_vItems.empty()) {
        // Being offline wins over the category's own message, and that message is used only
        // together with its picture: if either is empty, the general text is shown.
        if (!isConnected()) {
            m_pTable->setMessage(tr("TEXT_SAMPLES_DOWNLOAD"));
        } else if (m_pCategory && !m_pCategory->getZRImg().empty() && !m_pCategory->getZRMsg().empty()) {
            m_pTable->setMessage(m_pCategory->getZRMsg(), m_pCategory->getZRImg());
        } else {
            m_pTable->setMessage(tr(_emptyListKey()));
        }
    }
    m_pTable->endRefresh();
}

void QVTemplateSelector::templateListReceived(data::ProjectItem* /*sender*/) {
    refreshList(true);
    Spinner::hideSpinner();
}

void QVTemplateSelector::templateReceived(data::SampleHttpContext* /*sender*/) {
    const engine::Point offset = m_pTable->getContentOffset();
    refreshList(false);
    // The refresh may leave fewer rows than before, so the old offset is clamped to the new
    // content before it is put back.
    m_pTable->setContentOffset(m_pTable->clampOffset(offset));
}

void QVTemplateSelector::onCreateProjectCardTouched(data::ProjectItem* /*project*/) {
    onCreateMCPEProject();
}

void QVTemplateSelector::cardSelected(data::ProjectItem* project) {
    vxlrapp::appui::PermissionsUIConfig texts{
        .errorMessage = tr("TEXT_MVO_LOGINREG_DEFAULT_ERROR"),
        .reasonMessage = tr("TEXT_MVO_LOGINREG_REASON_TUTORIAL_MSG"),
        .subjectName = m_pCategory ? m_pCategory->getName() : std::string(),
        .otherName = m_pCategory
                         ? data::ProjectCategory::getRandomCategory(m_pCategory->getParentJsonPath(),
                                                                    tutorialCategoryIds(), m_pCategory->getCategoryId())
                         : std::string(),
    };
    // Permissions come first: when this call deals with the tap, nothing is opened below.
    if (_handleObjectWithPermissions(project, texts, "lockedtemplate")) return;
    if (!project || !project->isReady()) return;

    UIController* router = UIController::sharedInstance();
    if (m_pCategory && m_pCategory->getCategoryId() == kClassProjects) {
        if (project->isNewClassProject()) data::Prefs::prefs()->setSeenClassProjectId(project->getId());
        router->goDerivedClassProjectFromTeacherProject(project);
        return;
    }
    // Only a project in a category, neither play-only nor with a description, is opened as a copy;
    // the others go to the player.
    if (!m_pCategory || project->isPlayOnly() || project->hasDescription()) {
        router->goPlayer(project->getDirWithOrWithoutSlash());
    } else {
        router->goCopyOfProject(project->getDirWithOrWithoutSlash());
    }
}

}
