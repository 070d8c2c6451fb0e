/*
 * Runs a dialog of two pages that share one body: all nodes are created once in init, and
 * _toggleControls switches between the pages by visibility alone. A counter in the preferences
 * decides at init whether this showing is guided, and m_bRulesFirst keeps that answer for the
 * dialog's life. In guided mode Continue leads to the rules page, where Publish waits; otherwise
 * Publish is on the first page and the rules are an optional link. Publish and Don't publish each
 * notify their target and then dismiss the dialog.
 */
#include "appui/community/PublishDialog.h"

#include "data/storage/Prefs.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"

using namespace engine;

namespace appui {

namespace {

// In points.
constexpr Size kBody{600, 480};
constexpr float kPadding = 32;
constexpr float kGap = 24;
constexpr float kButtonGap = 16;
constexpr float kScreenshotWidth = 275;
constexpr float kScreenshotHeight = 205;
constexpr float kTitleWrap = 600 - 2 * kPadding;
// One and a half times the screenshot width: 275 for the picture, 24 for the gap and 412.5 for
// this text add up to 711.5, the body width that _layout sets.
constexpr float kDescriptionWrap = 412.5;
constexpr float kColumnGap = 12;
constexpr float kRulesTop = 16;
constexpr Color kPale = Color::grey(221);

SystemButton* makeButton(SystemButtonType type, std::string_view key, float size, Color color = colors::kWhite) {
    return SystemButton::create(type, tr(key), fonts::kBold, dp(size), color);
}

}

bool PublishDialog::init(std::string_view title, std::string_view screenshot, const Rules& dos, const Rules& donts) {
    // The lists are copied before anything is built, because _layOutRules makes its rows from
    // these members.
    m_vDos = dos;
    m_vDonts = donts;
    if (!Dialog::init(dpSize(kBody.width + 2 * kPadding, kBody.height + 2 * kPadding), {.padding = kPadding}))
        return false;

    data::Prefs* prefs = data::Prefs::prefs();
    const int views = prefs->getIntValue(kRulesViewsKey, 0);
    // With a limit of 5, stored counts 0 to 4 give a guided showing and are raised by one. The
    // sixth showing reads 5, is not guided and leaves the count alone. A showing counts even if
    // the user then cancels.
    m_bRulesFirst = views < kGuidedShowings;
    if (m_bRulesFirst) prefs->setValue(kRulesViewsKey, views + 1);
    setTag(tags::kStandardDialog);

    m_pTitle = makeLabel(title, dp(30), {.width = dp(kTitleWrap)});
    addChild(m_pTitle);
    m_pDescription = makeLabel(tr("TEXT_PUBLISH_DLG_RULES_DESC"), dp(22),
                               {.color = kPale, .width = dp(kDescriptionWrap), .align = TextAlignment::Left});
    addChild(m_pDescription);
    // A virtual call: an override runs here, before the base init has returned, so a subclass must
    // set whatever its override needs before it calls this init.
    m_pScreenshot = createScreenshotNode(screenshot);
    // Replaces any size the override gave the node, so the picture matches the width that _layout
    // reckons with.
    m_pScreenshot->setContentSize({getScreenshotWidth(), dp(kScreenshotHeight)});
    addChild(place(m_pScreenshot, Anchor::BottomLeft, {}));

    m_pPublish = makeButton(SystemButtonType::Primary, "TEXT_PUBLISH", 28);
    // Through the virtual slot, so that a subclass's own submit runs.
    m_pPublish->setCallback(weakCall(this, [this](MenuItem* sender) { submit(sender); }));
    m_pContinue = makeButton(SystemButtonType::Primary, "TEXT_PUBLISH_DLG_CONTINUE", 28);
    m_pContinue->setTarget(this, &PublishDialog::_showRules);
    m_pDontPublish = makeButton(SystemButtonType::Secondary, "TEXT_NOPUBLISH", 28);
    m_pDontPublish->setTarget(this, &PublishDialog::_cancel);
    m_pRulesLink = makeButton(SystemButtonType::LinkTight, "TEXT_PUBLISH_DLG_COMMUNITY_RULES", 22, kPale);
    m_pRulesLink->setScaleDips(12);
    m_pRulesLink->setTarget(this, &PublishDialog::_showRules);
    m_pDone = makeButton(SystemButtonType::Primary, "TEXT_DONE", 28);
    m_pDone->setTarget(this, &PublishDialog::_showPublish);
    m_pBack = makeButton(SystemButtonType::LinkTight, "TEXT_PUBLISH_DLG_BACK", 22);
    m_pBack->setTarget(this, &PublishDialog::_showPublish);
    // These three are hidden by hand because outside guided mode init does not call
    // _toggleControls; what stays visible is the normal publish page.
    m_pContinue->setVisible(false);
    m_pDone->setVisible(false);
    m_pBack->setVisible(false);
    Menu* menu = makeMenu({m_pPublish, m_pContinue, m_pDontPublish, m_pRulesLink, m_pDone, m_pBack}, priority::kDialog);
    menu->setTag(kButtonMenuTag);
    addChild(menu, 1);

    // Has to precede _layout, which places the rules title and fills the scroll view made here.
    _buildRules();
    _layout();
    // Turns the publish page into its guided form: Continue takes the place of Publish and the
    // link to the rules goes.
    if (m_bRulesFirst) _toggleControls(false);
    showCentered();
    return true;
}

// An override also changes the body width and the description's position, as _layout derives both
// from the picture.
float PublishDialog::getScreenshotWidth() const {
    return dp(kScreenshotWidth);
}

// An empty path and a picture that cannot be made both end in the blank sprite, as init uses the
// result without a null check.
Node* PublishDialog::createScreenshotNode(std::string_view path) {
    ClipToFitSprite* sprite = path.empty() ? nullptr : ClipToFitSprite::create(path);
    return sprite ? sprite : ClipToFitSprite::create("blank.png");
}

void PublishDialog::_buildRules() {
    m_pRulesContainer = makeGroup();
    m_pRulesContainer->setVisible(false);
    addChild(m_pRulesContainer);
    m_pRulesTitle = makeLabel(tr("TEXT_PUBLISH_DLG_RULES_TITLE"), dp(30), {.width = dp(kTitleWrap)});
    m_pRulesTitle->setVisible(false);
    addChild(m_pRulesTitle);

    // The size is a placeholder; _layOutRules sets the real view and content sizes once the body
    // size is known.
    m_pRulesScroll = ScrollViewWithScrollbar::create(dpSize(100, 100));
    m_pRulesScroll->setTouchPriority(priority::kTopmost);
    m_pRulesContainer->addChild(m_pRulesScroll);
    m_pDontsTitle = makeLabel(tr("TEXT_PUBLISH_DLG_DONTS_TITLE"), dp(22));
    m_pDosTitle = makeLabel(tr("TEXT_PUBLISH_DLG_DOS_TITLE"), dp(22));
    m_pRulesScroll->addChild(m_pDontsTitle, 0, -1);
    m_pRulesScroll->addChild(m_pDosTitle, 0, -1);
}

void PublishDialog::_layout() {
    // The publish page.
    setBodySize({2.5F * getScreenshotWidth() + dp(kGap), dp(kBody.height)});
    // Read again after the change, since everything below is placed against the new body.
    const Size body = getBodySize();
    pin(m_pTitle, body, Anchor::Top);
    const float top = body.height - heightOf(m_pTitle) - dp(kGap);
    place(m_pScreenshot, Anchor::TopLeft, {0, top});
    place(m_pDescription, Anchor::TopLeft, {widthOf(m_pScreenshot) + dp(kGap), top});
    placeBeside(m_pRulesLink, m_pDescription, Anchor::Bottom, dp(kGap));

    // The buttons are anchored at mid-height, so half a height puts their lower edge on the bottom
    // of the body.
    const float buttonY = heightOf(m_pPublish) / 2;
    place(m_pDontPublish, Anchor::Right, {body.width, buttonY});
    place(m_pPublish, Anchor::Right, {body.width - widthOf(m_pDontPublish) - dp(kButtonGap), buttonY});
    // Continue shares the spot of Publish; _toggleControls does not show both at once.
    place(m_pContinue, Anchor::Right, {body.width - widthOf(m_pDontPublish) - dp(kButtonGap), buttonY});

    // The rules page.
    pin(m_pRulesTitle, body, Anchor::Top);
    place(m_pDone, Anchor::Right, {body.width, buttonY});
    place(m_pBack, Anchor::Left, {0, buttonY});
    _layOutRules();
}

// Sizes the scroll view to the space between title and buttons and fills it with two columns. It
// adds new rule nodes and removes none, so a second call would put a second set over the first.
void PublishDialog::_layOutRules() {
    const Size body = getBodySize();
    const float bottom = heightOf(m_pPublish) + dp(kGap);
    // The lower limit keeps the view height positive when title, gaps and buttons use up the body.
    const float viewHeight = std::max(dp(1), body.height - heightOf(m_pRulesTitle) - dp(kGap) - bottom);
    const float width = body.width;
    m_pRulesScroll->setViewSize({width, viewHeight});
    m_pRulesContainer->setContentSize({width, viewHeight});
    place(m_pRulesContainer, Anchor::BottomLeft, {0, bottom});

    // Every row is as high as the first don't's picture.
    const char* measure = !m_vDonts.empty() ? m_vDonts.front().image : !m_vDos.empty() ? m_vDos.front().image : "";
    // The sprite is made only to be measured. With both lists empty there is no picture to load
    // and the height is 0.
    const float rowHeight = *measure ? heightOf(makeSprite(measure)) : 0;
    const size_t rows = std::max(m_vDos.size(), m_vDonts.size());
    const float titleHeight = heightOf(m_pDontsTitle);
    // The longer column sets the height: with 4 dos and 5 don'ts there is room for 5 rows, each
    // followed by a gap.
    const float contentHeight = dp(kRulesTop) + titleHeight + static_cast<float>(rows) * (rowHeight + dp(kGap));
    m_pRulesScroll->setContentSize({width, contentHeight});

    place(m_pDontsTitle, Anchor::TopLeft, {0, contentHeight});
    place(m_pDosTitle, Anchor::TopLeft, {width / 2, contentHeight});
    // Taking the column gap off each half keeps the left column's text clear of the right column.
    const float ruleWidth = width / 2 - dp(kColumnGap);
    auto addColumn = [&](const Rules& rules, float x) {
        for (size_t i = 0; i < rules.size(); ++i) {
            const float row = static_cast<float>(i);
            // Finds the lower edge of a row, counted up from the bottom of the content. With 5
            // rows of height h, row 0 lies at 4h + 120 points and row 4 at 24, so one gap remains
            // under the last row.
            const float y = contentHeight - (dp(kRulesTop) + titleHeight) - (row + 1) * rowHeight - row * dp(kGap);
            auto* rule = CommunityRule::create(rules[i].text, rules[i].image, ruleWidth);
            m_pRulesScroll->addChild(place(rule, Anchor::BottomLeft, {x, y}), 0, -1);
        }
    };
    addColumn(m_vDonts, 0);
    addColumn(m_vDos, width / 2);
    m_pRulesScroll->setContentOffset(m_pRulesScroll->minContainerOffset());
}

// Reached from Continue in guided mode and from the rules link otherwise; Done and Back are the
// matching ways back through _showPublish.
void PublishDialog::_showRules(Node*) {
    _toggleControls(true);
}

void PublishDialog::_showPublish(Node*) {
    _toggleControls(false);
}

// Sets every page-dependent node on each call, so the result does not depend on the page shown
// before. Guided, the pages offer Continue and Don't publish, then Back and Publish; otherwise
// Publish, Don't publish and the link, then Done alone.
void PublishDialog::_toggleControls(bool showRules) {
    const bool publishPage = !showRules;
    m_pTitle->setVisible(publishPage);
    m_pScreenshot->setVisible(publishPage);
    m_pDescription->setVisible(publishPage);
    m_pRulesLink->setVisible(publishPage && !m_bRulesFirst);
    m_pPublish->setVisible(m_bRulesFirst ? showRules : publishPage);
    // On the rules page Publish takes the corner that Done has in the normal mode.
    const Size body = getBodySize();
    const float publishRight = showRules ? body.width : body.width - widthOf(m_pDontPublish) - dp(kButtonGap);
    place(m_pPublish, Anchor::Right, {publishRight, heightOf(m_pPublish) / 2});
    m_pDontPublish->setVisible(publishPage);
    m_pContinue->setVisible(m_bRulesFirst && publishPage);
    m_pDone->setVisible(!m_bRulesFirst && showRules);
    m_pBack->setVisible(m_bRulesFirst && showRules);
    m_pRulesTitle->setVisible(showRules);
    m_pRulesContainer->setVisible(showRules);
    // Each visit to the rules page starts from the same offset that _layOutRules set, not from
    // where the reader last stopped.
    if (showRules) m_pRulesScroll->setContentOffset(m_pRulesScroll->minContainerOffset());
}

void PublishDialog::submit(Node* sender) {
    // The callback or the dismissal may drop the last other reference, so this one keeps the
    // dialog alive to the end of the method.
    const Ref<PublishDialog> held = this;
    // Notifying comes before dismissing because onExit empties the targets.
    notify(m_accept, this);
    dismiss(sender);
}

void PublishDialog::_cancel(Node* sender) {
    const Ref<PublishDialog> held = this;
    notify(m_cancel);
    dismiss(sender);
}

void PublishDialog::onExit() {
    Dialog::onExit();
    // Emptying the targets lets go of whatever they hold; a dialog that is shown again needs them
    // set anew.
    m_accept = {};
    m_cancel = {};
}

}
