/*
 * Builds two credit lines from alternating labels and link buttons, and shortens outside names to
 * fit them. Each init works from left to right and takes a piece's x from the right edge of the
 * one before, so a changed text moves all that follows it. The content size is computed last, from
 * the placed pieces. The links have no target until the owner sets one.
 */
#include "appui/community/details/CreditLinks.h"

#include "data/i18n/Formatters.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace {

constexpr float kLinkFont = 26;
constexpr float kCountFont = 35;
constexpr float kThanksFont = 40;
constexpr float kPressedScale = 1.05f;
constexpr int kTextDepth = 2;

Label* makeWords(std::string_view key, float points) {
    Label* label = makeLabel(tr(key), dp(points));
    label->setAnchorPoint(Anchor::BottomLeft);
    return label;
}

SystemButton* makeLink(std::string_view text, float points) {
    auto* link = SystemButton::create(SystemButtonType::Link, text, fonts::kBold, dp(points), colors::kWhite);
    link->setSelectedScaleFactor(kPressedScale);
    return link;
}

/// A button zooms about its anchor, so it keeps that at its centre and is placed by its lower left corner.
void placeByCorner(SystemButton* link, float left) {
    // A link 80 wide and 30 high placed at left 100 gets its centre at x 140 and at 15 above
    // dp(15).
    const Size size = sizeOf(link);
    place(link, Anchor::Center, {left + size.width / 2, dp(15) + size.height / 2});
}

/// The text of a link is centred in its padding: words that follow it start where the text ends, so that a comma
/// or a space sits against the name.
float textInsetOf(const SystemButton* link) {
    return (widthOf(link) - link->getTextSize().width) / 2;
}

// With a link 100 wide, a text 80 wide and a right edge at 300, the inset is 10 and the text ends
// at 290.
float textRightOf(const SystemButton* link) {
    return pointOf(link, Anchor::Right).x - textInsetOf(link);
}

float topOf(const Node* node) {
    return node->getBoundingBox().maxY();
}

}

namespace appui {

// On a window 1600 wide the limit is 700. The text is measured at 33.8 points while the links here
// draw it at 26, so a shortened name takes up about 538 at most.
std::string shortenedName(std::string_view text) {
    constexpr float kMeasureFont = 26 * 1.3f;
    constexpr float kShare = 7.0f / 16;
    const Ref<Label> measure = makeLabel({}, dp(kMeasureFont));
    return Ellipsizer::ellipsize(text, measure, kShare * windowSize().width);
}

}

// The remix line

std::string RemixInfoLink::countText(int count) {
    // Exactly 1,000,000 is still written in digits; 1,000,001 gives the plus text. Negative counts
    // become 0 before the cast, which would otherwise turn -1 into 4,294,967,295.
    if (count > kOneMillion) return tr("TEXT_REMIXINFOLINK_ONE_MIL_PLUS");
    return util::NumberFormatter::formatCommas(static_cast<uint32_t>(std::max(count, 0)));
}

std::string_view RemixInfoLink::timesKey(int count) {
    return count > 1 ? "TEXT_REMIXINFOLINK_PROJECT_REMIXED_TIMES" : "TEXT_REMIXINFOLINK_PROJECT_REMIXED_TIME";
}

bool RemixInfoLink::init(int count) {
    if (!Node::init()) return false;
    Label* remixed = makeWords("TEXT_REMIXINFOLINK_PROJECT_REMIXED", kLinkFont);
    addChild(place(remixed, Anchor::BottomLeft, dpPoint(15, 25)));

    Label* number = makeLabel(tr("TEXT_REMIXINFOLINK_REMIX_COUNT", countText(count)), dp(kCountFont));
    addChild(place(number, Anchor::BottomLeft, {pointOf(remixed, Anchor::Right).x, dp(20)}));

    Label* times = makeWords(timesKey(count), kLinkFont);
    addChild(place(times, Anchor::BottomLeft, {pointOf(number, Anchor::Right).x, dp(25)}));

    m_pLink = makeLink(tr("TEXT_REMIXINFOLINK_VIEW_REMIX_HISTORY"), kLinkFont);
    const Size link = sizeOf(m_pLink);
    // The link is anchored at its centre, so half its width is added to put its left edge dp(5)
    // after the words.
    place(m_pLink.get(), Anchor::Center,
          {pointOf(times, Anchor::Right).x + dp(5) + link.width / 2, dp(18) + link.height / 2});
    addMenu(this, {m_pLink.get()});

    const float width = dp(15) + widthOf(remixed) + widthOf(number) + widthOf(times) + link.width;
    // The pieces differ in font and base line, so whichever reaches highest sets the height.
    const float height = std::max({topOf(remixed), topOf(number), topOf(times), topOf(m_pLink)});
    setContentSize({width, height});
    return true;
}

// The credit line of a remix

bool ThanksToLinks::init(std::string_view userName, std::string_view projectName) {
    if (!Node::init()) return false;
    Label* thanks = makeWords("TEXT_QVDETAILS_THANKS_TO", kThanksFont);
    addChild(place(thanks, Anchor::BottomLeft, dpPoint(10, 60)), kTextDepth);

    // The translated text for an unnamed user is used whole; a name from outside goes through
    // shortenedName.
    const std::string user = userName.empty() ? tr("TEXT_QVDETAILS_ANONYMOUS_USER") : appui::shortenedName(userName);
    m_pUserLink = makeLink(user, kLinkFont);
    placeByCorner(m_pUserLink, 0);

    Label* forWord = makeWords("TEXT_QVDETAILS_FOR", kLinkFont);
    addChild(place(forWord, Anchor::BottomLeft, {textRightOf(m_pUserLink), dp(15) + heightOf(forWord) / 4}),
             kTextDepth);

    m_pProjectLink = makeLink(projectName.empty() ? std::string() : appui::shortenedName(projectName), kLinkFont);
    // Moved left by the padding, so the text and not the button's edge meets the word before. If
    // that word ends at 300 and the inset is 10, the button starts at 290 and its text at 300. The
    // inset comes from the link's own size, so the link has to exist first.
    placeByCorner(m_pProjectLink, pointOf(forWord, Anchor::Right).x - textInsetOf(m_pProjectLink));

    Label* original = makeWords("TEXT_QVDETAILS_ORIGINAL", kLinkFont);
    addChild(place(original, Anchor::BottomLeft, {textRightOf(m_pProjectLink), dp(15) + heightOf(original) / 4}),
             kTextDepth);

    addMenu(this, {m_pUserLink.get(), m_pProjectLink.get()});
    // The thanks stand on a row above the names, and in some languages may be the longer row, so
    // the wider of the two sets the width.
    const float right = std::max(pointOf(original, Anchor::Right).x, pointOf(thanks, Anchor::Right).x);
    setContentSize({right, topOf(thanks)});
    return true;
}
