/*
 * Builds the head of a project's details: its card, a line with author and date, the counts, and a
 * caption for the remixes. init creates the labels empty, _fillTexts writes them from the
 * project's facts and layout places them, in that order because positions depend on text widths.
 * While facts are lacking a spinner replaces the texts; updateInfo ends the wait with fresh texts,
 * stopWaiting ends it without them. Taps go on to the listener.
 */
#include "appui/community/details/ProjectInfoHeader.h"

#include <algorithm>

#include "appui/community/details/CreditLinks.h"
#include "appui/projects/cards/ProjectInfoHeaderCard.h"
#include "data/i18n/DateFormatter.h"
#include "data/i18n/Formatters.h"
#include "data/projects/ProjectItem.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/layout/Separator.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kTextFont = 22;
constexpr float kCountFont = 18;
constexpr float kCaptionFont = 20;
constexpr float kPressedScale = 1.05f;
constexpr int kMenuPriority = -118;
constexpr int kMenuDepth = -90;
constexpr int kSpinnerDepth = 12;
constexpr Color kSeparatorColor{190, 188, 189};

IconLabel* makeCount(std::string_view icon, Color iconTint = colors::kWhite) {
    auto* label = IconLabel::create(icon, {}, dp(kCountFont), {.gravity = GravityType::Plain, .spacing = dp(5)});
    label->setIconColor(iconTint);
    label->setAnchorPoint(Anchor::BottomLeft);
    return label;
}

// Right for nodes anchored at their bottom edge, as makeCount sets them. For a centred node the
// result would be half its height too high.
float topOf(const Node* node) {
    return node->getPositionY() + heightOf(node);
}

}

ProjectInfoHeader::~ProjectInfoHeader() = default;

std::string ProjectInfoHeader::countText(int count, std::string_view oneKey, std::string_view manyKey) {
    // Negative counts become 0 before the unsigned cast. Below 2 the text comes from oneKey
    // without a number; 1234 fills manyKey with "1,234".
    const int value = std::max(count, 0);
    if (value < 2) return tr(oneKey);
    return tr(manyKey, util::NumberFormatter::formatCommas(static_cast<uint32_t>(value)));
}

bool ProjectInfoHeader::init(data::ProjectItem* project) {
    // A null project fails here, so the methods that run later use m_pProject without a check.
    if (!project || !Node::init()) return false;
    m_pProject = project;
    // Comes before the getNumRemixes test further down, which decides whether the header has to
    // wait.
    project->deserializeRemixList(project->getId());

    m_pMadeBy = makeLabel({}, dp(kTextFont));
    m_pMadeBy->setAnchorPoint(Anchor::BottomLeft);
    addChild(m_pMadeBy);

    const std::string& publisher = project->facts().publisherName;
    Menu::Items items;
    // A separate link is made just for an original project with a named publisher. In the other
    // cases the made-by text says it all and m_pPublisherLink stays null, so its users have to
    // check it.
    if (project->isOriginalCommunityProject() && !publisher.empty()) {
        m_pPublisherLink = SystemButton::create(SystemButtonType::Link, shortenedName(publisher), fonts::kBold,
                                                dp(kTextFont), colors::kWhite);
        m_pPublisherLink->setSelectedScaleFactor(kPressedScale);
        m_pPublisherLink->setTarget(this, &ProjectInfoHeader::onPublisherNameClicked);
        items.push_back(m_pPublisherLink);
    }

    m_pDate = makeLabel({}, dp(kTextFont));
    m_pDate->setAnchorPoint(Anchor::BottomLeft);
    addChild(m_pDate);

    m_pSlocs = makeCount("projects/code-icon.png");
    m_pViews = makeCount("projects/eye-icon.png", colors::kViews);
    m_pLikes = makeCount("projects/likes-icon.png");
    m_pRemixes = makeCount("projects/remix-history-icon.png");
    for (IconLabel* count : {m_pSlocs.get(), m_pViews.get(), m_pLikes.get(), m_pRemixes.get()}) addChild(count);

    m_pSeparator = Separator::create(windowSize().width - dp(40), kSeparatorColor, false);
    addChild(m_pSeparator);

    m_pCard = ProjectInfoHeaderCard::create(project);
    if (!m_pCard) return false;
    m_pCard->setTarget(this, &ProjectInfoHeader::onCardClicked);
    items.push_back(m_pCard);

    // The link and the card share one menu, so both have to be in items by now.
    m_pMenu = makeMenu(items, kMenuPriority);
    addChild(m_pMenu, kMenuDepth, kMenuTag);

    m_pTopRemixes = makeLabel(tr("TEXT_PROJECTINFOHEADER_TOP_REMIXES"), dp(kCaptionFont));
    m_pTopRemixes->setAnchorPoint(Anchor::Bottom);
    addChild(m_pTopRemixes);

    _fillTexts();
    layout();

    // Either number missing is enough to wait: 120 lines of code with no remixes still shows the
    // spinner. The texts are already filled and placed at this point, so ending the wait can
    // simply make them visible.
    if (project->facts().slocs < 1 || project->getNumRemixes() < 1) {
        auto* spinner = makeSprite("controls/spinner.png");
        const Size card = sizeOf(m_pCard);
        // layout puts the card's right edge at dp(40) plus its width, so the spinner starts dp(80)
        // beyond it, level with the card's middle.
        addChild(
            place(spinner, Anchor::Center, {dp(120) + card.width + widthOf(spinner) / 2, dp(90) + card.height / 2}),
            kSpinnerDepth, kSpinnerTag);
        spin(spinner);
        _setTextsVisible(false);
    }
    return true;
}

void ProjectInfoHeader::_fillTexts() {
    const data::ProjectFacts& facts = m_pProject->facts();
    const std::string& publisher = facts.publisherName;
    // For an original project the text stops before the name, which follows as the link. For a
    // remix the name is part of the text and cannot be tapped.
    if (m_pProject->isOriginalCommunityProject()) {
        m_pMadeBy->setString(
            tr(publisher.empty() ? "TEXT_PROJECTINFOHEADER_CREATED_ANON" : "TEXT_PROJECTINFOHEADER_CREATED_BY"));
    } else if (publisher.empty()) {
        m_pMadeBy->setString(tr("TEXT_PROJECTINFOHEADER_REMIXED_ANON"));
    } else {
        m_pMadeBy->setString(tr("TEXT_PROJECTINFOHEADER_REMIXED_BY", shortenedName(publisher)));
    }
    m_pDate->setString(
        tr("TEXT_PROJECTINFOHEADER_PUBLISHED_DATE_FORMAT", util::DateFormatter::timeAgo(facts.publishedDate)));
    m_pSlocs->setText(countText(facts.slocs, "TEXT_PROJECTINFOHEADER_ONE_SLOC", "TEXT_PROJECTINFOHEADER_N_SLOCS"));
    m_pViews->setText(countText(facts.views, "TEXT_PROJECTINFOHEADER_ONE_VIEW", "TEXT_PROJECTINFOHEADER_N_VIEWS"));
    m_pLikes->setText(countText(facts.likes, "TEXT_PROJECTINFOHEADER_ONE_LIKE", "TEXT_PROJECTINFOHEADER_N_LIKES"));
    m_pRemixes->setText(
        countText(facts.remixes, "TEXT_PROJECTINFOHEADER_ONE_REMIX", "TEXT_PROJECTINFOHEADER_N_REMIXES"));
}

void ProjectInfoHeader::_setTextsVisible(bool visible) {
    // The spelled-out list type turns references to different node classes into plain Node
    // pointers. The publisher link among them may be null.
    for (Node* node :
         std::initializer_list<Node*>{m_pMadeBy, m_pDate, m_pSlocs, m_pViews, m_pLikes, m_pRemixes, m_pPublisherLink}) {
        if (node) node->setVisible(visible);
    }
}

// Works with or without a spinner. The texts are filled before layout because new widths shift the
// link and the date.
void ProjectInfoHeader::updateInfo() {
    if (Node* spinner = getChildByTag(kSpinnerTag)) removeChild(spinner, true);
    _setTextsVisible(true);
    _fillTexts();
    layout();
}

// Brings back just the made-by text and the publisher link. If the texts were hidden for the wait,
// the date and the counts stay hidden until updateInfo.
void ProjectInfoHeader::stopWaiting() {
    if (Node* spinner = getChildByTag(kSpinnerTag)) removeChild(spinner, true);
    m_pMadeBy->setVisible(true);
    if (m_pPublisherLink) m_pPublisherLink->setVisible(true);
}

void ProjectInfoHeader::updateCardScreenshot() {
    m_pCard->updateScreenshot();
}

void ProjectInfoHeader::layout() {
    const Size card = sizeOf(m_pCard);
    place(m_pCard.get(), Anchor::Center, {dp(40) + card.width / 2, dp(90) + card.height / 2});
    // Left edge of the text column, dp(40) to the right of the card.
    const float c = dp(80) + card.width;

    // The column is stacked from the bottom up, and each row reads the position of the one below,
    // so the order of these lines matters. With dp as 1 and a remix row 20 high, the likes start
    // at 115 + 20 + 8 = 143.
    m_pRemixes->setPosition({c + dp(2), dp(115)});
    m_pLikes->setPosition({c - dp(4), topOf(m_pRemixes) + dp(8)});
    m_pViews->setPosition({c, topOf(m_pLikes) + dp(8)});
    m_pSlocs->setPosition({c, topOf(m_pViews) + dp(8)});
    m_pMadeBy->setPosition({c, topOf(m_pSlocs) + dp(12)});

    const float madeByRight = pointOf(m_pMadeBy, Anchor::Right).x;
    const float madeByMiddle = pointOf(m_pMadeBy, Anchor::Right).y;
    if (m_pPublisherLink) {
        const float linkWidth = widthOf(m_pPublisherLink);
        // The dp(4) steps back over part of the link's padding on both sides. With dp as 1,
        // made-by ending at 300 and a link 100 wide, the link's centre is 346, its right edge 396
        // and the date starts at 392. The date reads that edge, so the link is placed first.
        place(m_pPublisherLink.get(), Anchor::Center, {madeByRight - dp(4) + linkWidth / 2, madeByMiddle});
        m_pDate->setPosition({pointOf(m_pPublisherLink, Anchor::Right).x - dp(4), m_pMadeBy->getPositionY()});
    } else {
        m_pDate->setPosition({madeByRight + dp(4), m_pMadeBy->getPositionY()});
    }

    m_pSeparator->setPosition({0, dp(50)});
    m_pTopRemixes->setPosition({windowSize().width / 2, dp(10)});
    // The height ends at the card's top edge, since the card's bottom is at dp(90).
    setContentSize({windowSize().width, dp(90) + card.height});
}

void ProjectInfoHeader::onPublisherNameClicked() {
    // The listener is optional; without one the tap is ignored, and the same holds for the card.
    if (m_pListener) m_pListener->onPublisherNameClicked(m_pProject);
}

void ProjectInfoHeader::onCardClicked() {
    if (m_pListener) m_pListener->onCardClicked(m_pProject);
}

}
