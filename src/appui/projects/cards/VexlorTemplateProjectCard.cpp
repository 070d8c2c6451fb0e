/*
 * Builds a template's card in one pass and rebuilds it whole on update, so the optional parts
 * never have to be switched on or off one by one. init adds the banner, badge, status and spinner
 * that the project calls for; setSize then places the parts that exist, taking a null pointer to
 * mean a part is absent. _marksExpertsAndClassProjects decides whether the expert banner, the
 * badge for new class projects and the revenue icon may appear.
 */
#include "appui/projects/cards/VexlorTemplateProjectCard.h"

#include <algorithm>
#include <array>

#include "appui/projects/cards/ProjectCardLayout.h"
#include "data/AppFeatureFlags.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectFolder.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

using namespace projectCard;

// The first text is the key that a project's difficulty is matched against; the second is the
// translation key and the third the banner's picture.
constexpr std::array kDifficulties{
    VexlorTemplateProjectCard::Difficulty{"easy", "TEXT_TEMPLATE_PROJECTS_BEGINNER",
                                          "projects/9-slice-banner-green.png"},
    VexlorTemplateProjectCard::Difficulty{"medium", "TEXT_TEMPLATE_PROJECTS_INTERMEDIATE",
                                          "projects/9-slice-banner-blue.png"},
    VexlorTemplateProjectCard::Difficulty{"hard", "TEXT_TEMPLATE_PROJECTS_ADVANCED", "projects/9-slice-banner-red.png"},
    VexlorTemplateProjectCard::Difficulty{"expert", "TEXT_TEMPLATE_PROJECTS_EXPERT",
                                          "projects/9-slice-banner-purple.png"},
};

/// The banner's picture is 22 x 30 points and stretches at (11, 15).
constexpr engine::Size kBannerImage{22, 30};
/// The badge's picture is 20 x 20 points and stretches at (10, 10).
constexpr float kBadgeImageSide = 20;
/// The name of a new class project leaves room for its badge.
constexpr float kNameShareBesideBadge = 0.6F;
constexpr engine::Color kStatusBand{128, 0, 128};
constexpr uint8_t kStatusBandOpacity = 250;

enum Depth { kFrame = 1, kName = 2, kBand = 2, kScreenshot = 3, kStatus = 3, kBadge = 3, kSpinner = 4, kBanner = 20 };

// The text for the status label, or empty for none. A published project never gets the play-only
// text, since each case of the switch returns. For the rest, the mark in the folder is looked up
// when the project itself does not say play-only.
std::string statusOf(const data::ProjectItem& project) {
    using enum data::PublishState;
    if (project.facts().isPublished) {
        switch (project.facts().publishState) {
            case Pending:
            case PublishedAndPending: return tr("TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW");
            case Rejected:
            case PublishedAndRejected: return tr("TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_REJECTED");
            default: return {};
        }
    }
    if (project.isPlayOnly() || data::ProjectFolder::hasPlayOnlyMark(project.getDirWithOrWithoutSlash())) {
        return tr("PROJECTS_PLAY_ONLY_TEXT");
    }
    return {};
}

}

// The match is exact, so "Easy" does not find "easy". An empty or unknown name gives null, which
// means no banner. The result points into the constant table and stays valid.
const VexlorTemplateProjectCard::Difficulty* VexlorTemplateProjectCard::findDifficulty(std::string_view name) {
    const auto* found = std::ranges::find(kDifficulties, name, &Difficulty::name);
    return found == kDifficulties.end() ? nullptr : found;
}

VexlorTemplateProjectCard* VexlorTemplateProjectCard::create(data::ProjectItem* project, engine::Size cellSize) {
    // Refuses a null project, while init accepts one, because update can still hand it null.
    if (!project) return nullptr;
    return engine::create<VexlorTemplateProjectCard>(project, cellSize);
}

bool VexlorTemplateProjectCard::init(data::ProjectItem* project, engine::Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_pProject = project;
    m_cardSize = frameArea(cellSize);
    layOutContent(*this, cellSize);
    // setSize tests these pointers, and after a rebuild they would still point to children that
    // were removed.
    m_pStatus = nullptr;
    m_pStatusBand = nullptr;
    m_pBanner = nullptr;
    m_pNewBadge = nullptr;
    m_pScreenshot = nullptr;  // a rebuilt card's old children are gone

    if (m_pProject) _addDifficultyBanner();
    m_pName = makeNameLabel();
    // A first position; setSize places the name again.
    addChild(place(m_pName, Anchor::Bottom, {m_cardSize.width / 2, dp(5)}), kName);
    if (m_pProject) _addNewBadge();
    if (m_pProject) _addStatus();

    m_pFrame = makeProjectFrame(colors::kWhite);
    addChild(place(m_pFrame, Anchor::Center, m_cardSize.center()), kFrame);
    initScreenshot();
    if (m_pProject) _addSpinnerIfLoading();
    setSize(m_cardSize);

    // Comes after setSize, when the frame that carries the icon has its final layout.
    if (m_pProject && data::AppFeatureFlags::appSupportsRegistrationWall() && _marksExpertsAndClassProjects()) {
        _updateAndLayoutRevenueIcon(m_pFrame, {m_pProject, vxlrapp::RevenueIconPosition::TopLeft}, kBadge);
    }
    return true;
}

void VexlorTemplateProjectCard::update(data::ProjectItem* project) {
    removeAllChildrenWithCleanup(true);
    _clearIcon();
    // The name strip is added back because init expects the size of the whole cell.
    init(project, {m_cardSize.width, m_cardSize.height + dp(kNameStrip)});
}

void VexlorTemplateProjectCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCardTouched(m_pProject);
}

void VexlorTemplateProjectCard::initScreenshot() {
    // The parent is checked so that a picture is taken only from the frame that holds it. The
    // frame must exist before this method is called.
    if (m_pScreenshot && m_pScreenshot->getParent() == m_pFrame) m_pFrame->removeChild(m_pScreenshot);
    m_pScreenshot = makeScreenshot(m_pProject, m_pFrame->getContentSize());
    m_pFrame->addChild(m_pScreenshot, kScreenshot);
}

void VexlorTemplateProjectCard::_addDifficultyBanner() {
    const Difficulty* difficulty = findDifficulty(m_pProject->facts().difficulty);
    // "expert" is in the table, but its banner is left out on cards that do not mark experts.
    if (!difficulty || (!_marksExpertsAndClassProjects() && std::string_view(difficulty->name) == "expert")) return;
    auto* text = makeLabel(tr(difficulty->textKey), dp(14));
    // The banner grows with its text by the picture's own width: a text 60 points wide gives a
    // banner of 82 by 30.
    const engine::Size size{text->getContentSize().width + dp(kBannerImage.width), dp(kBannerImage.height)};
    m_pBanner = makeFrame(difficulty->image, size, {dp(11), dp(15), dp(1), dp(1)});
    addPinned(m_pBanner, text);
    m_pBanner->setAnchorPoint(Anchor::TopRight);
    addChild(m_pBanner, kBanner);
}

void VexlorTemplateProjectCard::_addNewBadge() {
    if (!m_pProject->isNewClassProject() || !_marksExpertsAndClassProjects()) return;
    auto* text = makeLabel(tr("TEXT_CLASS_PROJECTS_NEW"), dp(17));
    const engine::Size size{text->getContentSize().width + dp(15), text->getContentSize().height};
    // Half of the picture's side, 10 points, is where it stretches, which keeps its corners in
    // shape.
    const float middle = dp(kBadgeImageSide) / 2;
    m_pNewBadge = makeFrame("controls/label-notification-new.png", size, {middle, middle, dp(1), dp(1)});
    addPinned(m_pNewBadge, text);
    m_pNewBadge->setAnchorPoint(Anchor::TopLeft);
    addChild(m_pNewBadge, kBadge);
}

void VexlorTemplateProjectCard::_addStatus() {
    const std::string status = statusOf(*m_pProject);
    // The label and its band are made together or not at all, so setSize can test m_pStatus alone
    // before it uses both.
    if (status.empty()) return;
    m_pStatus = makeLabel(status, dp(12));
    addChild(m_pStatus, kStatus);
    m_pStatusBand = makeBox({1, 1}, kStatusBand);
    m_pStatusBand->setOpacity(kStatusBandOpacity);
    addChild(m_pStatusBand, kBand);
}

void VexlorTemplateProjectCard::_addSpinnerIfLoading() {
    const data::ProjectItem& project = *m_pProject;
    // Three cases count as loading: a running sync, a placeholder without a screenshot, and a real
    // project that is not ready. This is decided once per build, and update decides it anew.
    const bool loading = project.isSyncing() || (project.isPlaceholder() && !project.hasScreenshot()) ||
                         (!project.isPlaceholder() && !project.isReady());
    if (!loading) return;
    auto* spinner = makeSprite("controls/spinner.png");
    addChild(place(spinner, Anchor::Center, m_cardSize.center()), kSpinner, kSpinnerTag);
    spin(spinner);
}

void VexlorTemplateProjectCard::setSize(engine::Size size) {
    setContentSize({size.width, size.height + dp(kNameStrip)});
    layOutFrameAndName(m_pFrame, m_pScreenshot, m_pName, size);
    // Must follow layOutFrameAndName, because it sets the name's width and position for a card
    // that may have a badge.
    _layOutNameAndBadge(size.width);

    if (m_pStatus) {
        const float margin = dp(kFrameMargin);
        // On a card 400 wide the label takes 100 points less the margin, and the band is 6 points
        // wider on the left. Both end at the same right edge and cover the same 24 points of
        // height.
        m_pStatus->setDimensions({size.width / 4 - margin, dp(24)});
        m_pStatus->setVerticalAlignment(engine::VerticalTextAlignment::Center);
        m_pStatus->setHorizontalAlignment(engine::TextAlignment::Right);
        place(m_pStatus, Anchor::Right, {size.width - margin, margin + dp(12)});
        // The band lies behind the label, from where the label begins to the frame's right margin.
        m_pStatusBand->setContentSize({size.width / 4 - margin + dp(6), dp(24)});
        place(m_pStatusBand, Anchor::BottomRight, {size.width - margin, margin});
    }
    // The banner hangs from its top right corner and sticks out 4 points past the frame's right
    // side.
    if (m_pBanner) m_pBanner->setPosition({size.width + dp(4), size.height - dp(18)});
}

void VexlorTemplateProjectCard::_layOutNameAndBadge(float width) {
    // At a width of 300 the name may take 180 beside a badge and 290 without one.
    const float nameWidth = m_pNewBadge ? width * kNameShareBesideBadge : width - dp(10);
    setName(m_pName, m_pProject ? m_pProject->getName() : std::string(), nameWidth);
    m_pName->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    // A width of 0 leaves the box as wide as its text, so the badge can be set by the width really
    // shown.
    m_pName->setDimensions({0, dp(48)});
    place(m_pName, Anchor::Top, {width / 2, dp(5)});
    if (m_pNewBadge) {
        const float shown = m_pName->getContentSize().width;
        // The badge starts 7 points after the centred name: with a card 300 wide and a name of
        // 100, at 150 + 50 + 7 = 207.
        m_pNewBadge->setPosition({width / 2 + shown / 2 + dp(7), dp(5) - m_pNewBadge->getContentSize().height / 2});
    }
}

}
