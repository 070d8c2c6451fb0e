/*
 * Lays out one category's templates as rows of card buttons in a scroll view and opens the one
 * that is tapped. init() builds the scroll view and the project handle that the base class needs
 * on entering; refreshList() then rebuilds the buttons from the cached, sorted samples. The list
 * reply and the arrival of a single template both lead back to refreshList(), but keep the scroll
 * position in different ways. cardSelected() finds the project through the card stored as the
 * button's user object.
 */
#include "appui/projects/templates/TemplateSelector.h"

#include <cmath>

#include "appui/projects/cards/TemplateProjectCard.h"
#include "appui/shell/UIController.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/CommunityCache.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/indicators/Spinner.h"

namespace appui {

namespace {

constexpr float kCardWidth = 307.2F;
constexpr float kRowHeight = 300;
constexpr float kToolbarRoom = 80;

}

bool TemplateSelector::init(data::ProjectCategory* category, BackStackState* state) {
    _takeCategory(category, state);
    // A card opens only a project that is on the device, so a list of published projects fetches them whole, as the
    // template lists do, and not only their pictures.
    if (m_pCategory && m_pCategory->isPublished()) m_pCategory->setFetchScreenshotsForLists(false);
    if (!VexlorLayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    auto* background = makeSprite("common/create-bg.png");
    const engine::Size window = windowSize();
    scaleToCover(background, window);
    addChild(place(background, Anchor::Center, window.center()), depth::kBackground);

    addMenuItem(MenuId::Login);
    if (m_pCategory) addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addSoundMenuItems();

    const float side = _getSafeMargin(0);
    const float bottom = _getSafeBottomMargin(0);
    m_pScroll =
        ScrollViewWithMenuV2::create({window.width - 2 * side, window.height - dp(kToolbarRoom) - bottom}, true);
    addChild(place(m_pScroll, Anchor::BottomLeft, {side, bottom}), depth::kContent);
    m_pScroll->onRestoreInstanceState(state);
    m_pProjectHandle = data::ProjectItem::create();
    return true;
}

void TemplateSelector::_saveListState(BackStackState& state) {
    m_pScroll->onSaveInstanceState(state);
}

float TemplateSelector::getScrollState() const {
    return m_pScroll->getContentOffset().y;
}

void TemplateSelector::refreshList(bool keepScrollPosition) {
    // When the scroll view holds the refresh back, nothing has been cleared yet, and the lambda
    // lets it run the whole rebuild later.
    if (m_pScroll->holdRefresh(keepScrollPosition, [this](bool keep) { refreshList(keep); })) return;
    m_pScroll->startRefresh(keepScrollPosition);
    m_vButtons.clear();
    const float width = m_pScroll->getViewSize().width;
    const float card = dp(kCardWidth);
    const float row = dp(kRowHeight);

    const data::ProjectList samples = data::CommunityCache::getSortedSamplesStatic(m_pCategory);
    if (samples.empty()) {
        m_pScroll->setMessage(tr(isConnected() ? _emptyListKey() : "TEXT_SAMPLES_DOWNLOAD"));
        m_pScroll->endRefresh();
        return;
    }

    int perRow = 3;
    // Three cards need four gaps, two cards need three. With dp(1) = 1 and a width of 1000, (1000
    // - 921.6) / 4 truncates to 19 and three cards stay; at 900 the gap is negative, so two cards
    // share the row with gaps of 95.
    float gap = std::trunc((width - 3 * card) / 4);
    if (gap <= 0) {
        perRow = 2;
        gap = std::trunc((width - 2 * card) / 3);
    }
    // Rounds up: 7 samples at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(samples.size()) + perRow - 1) / perRow;
    const float height = std::max(row * static_cast<float>(rows), m_pScroll->getViewSize().height);

    float x = gap;
    float y = 0;
    int index = 0;
    for (const engine::Ref<data::ProjectItem>& sample : samples) {
        if (m_pCategory && !m_pCategory->getUserProjectId().empty()) sample->setCameFromUsersProjects(true);
        auto* look = TemplateProjectCard::create(sample, {card, dp(m_iNodeHeight)});
        if (!look) continue;
        auto* button = SpriteButton::create(look, weakCall(this, &TemplateSelector::cardSelected));
        // Only created cards are counted, so a sample whose card could not be made leaves no hole
        // in the grid or in the tags.
        button->setTag(index++);
        button->setUserObject(look);
        m_pScroll->addMenuChild(place(button, Anchor::Center, {x + card / 2, y - dp(m_iNodeHeight) / 2}));
        m_vButtons.push_back(button);
        x += card + gap;
        // Starts a new row once not even half a card more would fit. At width 1000, two cards
        // leave x at 671.4, and 825 is still inside; three leave it at 997.6, which wraps.
        if (width <= x + card / 2) {
            y -= row;
            x = gap;
        }
    }
    m_pScroll->endAddingChildren({width, height});
    m_pScroll->endRefresh();
}

void TemplateSelector::templateListReceived(data::ProjectItem* /*sender*/) {
    refreshList(true);
    Spinner::hideSpinner();
}

void TemplateSelector::templateReceived(data::SampleHttpContext* /*sender*/) {
    // The offset is read before the rebuild and clamped after it, because the new content may have
    // another height.
    const engine::Point offset = m_pScroll->getContentOffset();
    refreshList(false);
    m_pScroll->setContentOffset(m_pScroll->clampOffset(offset));
}

void TemplateSelector::cardSelected(engine::MenuItem* sender) {
    engine::Menu* menu = m_pScroll->getScrollMenu();
    if (!menu->isEnabled()) return;
    // The menu stays off while the tap is handled, so a second tap meanwhile returns at the check
    // above.
    menu->setEnabled(false);
    playInterfaceSound();

    auto* card = sender ? dynamic_cast<VexlorTemplateProjectCard*>(sender->getUserObject()) : nullptr;
    data::ProjectItem* project = card ? card->getProject() : nullptr;
    UIController* router = UIController::sharedInstance();
    if (!project) {
        // A card without a template stands for a new, empty project.
        onCreateProject();
    } else if (project->isReady()) {
        // Without a category, or when the project is play-only or has a description, the template
        // itself goes to the player; otherwise the user gets a copy.
        if (!m_pCategory || project->isPlayOnly() || project->hasDescription()) {
            router->goPlayer(project->getDirWithOrWithoutSlash());
        } else {
            router->goCopyOfProject(project->getDirWithOrWithoutSlash());
        }
    }
    // The screen stays when nothing opened, or while the next one is on its way.
    menu->setEnabled(true);
}

}
