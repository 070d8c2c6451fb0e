/*
 * Builds one page of a dialog from its config, reports taps on its actions to a listener, and
 * animates the page in and out. init stacks the texts from the top and the actions from the
 * bottom, then fits the picture between them. Each button carries its action as its tag, which is
 * all that a tap passes on. m_iLinkTag sets the bottom link apart, so that the fit skips it and
 * both animations fade it.
 */
#include "appui/account/MVOLoginRegDialogPanel.h"

#include "data/AppFeatureFlags.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace vxlrapp::appui {

namespace {

constexpr float kTitlePoints = 35;
constexpr float kTextPoints = 19;
constexpr float kTopGap = 20;
constexpr float kImageTop = 60;
constexpr float kBottomGap = 8;
constexpr float kSeparatorGap = 18;
constexpr float kMainButtonGap = 30;
constexpr float kLineInset = 110;
constexpr float kLineGap = 20;
constexpr float kLinkBottom = 12;
constexpr float kLinkMarginResponsive = 8;
constexpr float kLinkMargin = 12;
constexpr float kButtonWidth = 225;
constexpr float kWideButtonWidth = 325;
constexpr float kTextInset = 32;  // points, not scaled
constexpr float kFadeSeconds = 0.5f;
constexpr float kLinkFadeDelay = 0.25f;
constexpr Color kLinkText{73, 173, 227};
constexpr Color kLinkTextPressed{148, 223, 255};
constexpr Color kSeparatorLine{255, 255, 255, 90};
constexpr int kPanelTouchPriority = -148;

}

// The order matters: the subtitle hangs from the title, and the picture can be fitted only when
// the subtitle and the buttons have their places.
bool MVOLoginRegDialogPanel::init(Size size, const MVOLoginRegDialogPanelConfig& config, const std::string& subjectName,
                                  const std::string& otherName) {
    if (!Node::init()) return false;
    setContentSize(size);
    const bool responsive = data::AppFeatureFlags::appSupportsResponsiveLayout();

    Label* title = makeLabel(config.title, dp(kTitlePoints), {.width = size.width - kTextInset});
    addAt(this, title, Anchor::Top, {size.width / 2, size.height - dp(kTopGap)});
    const std::string subtitleText = util::formatText(config.subtitle, subjectName, otherName);
    Label* subtitle = makeLabel(subtitleText, dp(kTextPoints), {.width = size.width - kTextInset});
    placeBeside(subtitle, title, Anchor::Bottom, dp(kTopGap));
    addChild(subtitle);

    Sprite* image = makeSprite(config.image);
    image->setTag(kImageTag);
    addAt(this, image, Anchor::Top, {size.width / 2, size.height - dp(kImageTop)}, -1);

    _addActions(config, pointOf(subtitle, Anchor::Bottom).y);
    // With responsive layout the picture takes what the texts and the actions leave; without, it keeps its place
    // unless a low screen would push it into the buttons.
    const Node* menu = getChildByTag(kMenuTag);
    // The secondary label and the separator are not in the menu, but the main button stands above
    // both, so the menu's items are enough to find the highest edge.
    float actionsTop = 0;
    for (const Ref<Node>& child : menu->getChildren()) {
        if (m_iLinkTag == 0 || child->getTag() != m_iLinkTag) {
            actionsTop = std::max(actionsTop, pointOf(child, Anchor::Top).y);
        }
    }
    const float top = pointOf(subtitle, Anchor::Bottom).y;
    // With the subtitle's bottom at 400, the buttons' top at 150 and a gap of 8, the picture may
    // be 242 high. Centred at 275 it then covers 154 to 396, which leaves half the gap on either
    // side.
    if (responsive || pointOf(image, Anchor::Bottom).y < actionsTop + dp(kBottomGap)) {
        shrinkToFit(image, {size.width, std::max(0.f, top - actionsTop - dp(kBottomGap))});
        place(image, Anchor::Center, {size.width / 2, (top + actionsTop) / 2});
    }
    return true;
}

// Builds from the bottom up: y is the lower edge of the next part, so a missing part lets those
// above it move down. With a dp factor of 1, a secondary part 40 high and a separator 24 high, y
// runs 8, 66, 120, and the main button stands at 120.
void MVOLoginRegDialogPanel::_addActions(const MVOLoginRegDialogPanelConfig& config, float /*top*/) {
    const Size size = getContentSize();
    const float x = size.width / 2;
    Menu* menu = addMenu(this, {}, kPanelTouchPriority, 1);
    menu->setTag(kMenuTag);
    const auto button = [&](SystemButtonType type, const std::string& text, int action, float width) {
        SystemButton* item = SystemButton::create(type, text, fonts::kBold, dp(kTextPoints + 3));
        item->setFixedWidth(dp(width), true);
        item->setTag(action);
        item->setTarget(this, &MVOLoginRegDialogPanel::_tapped);
        menu->addChild(item);
        return item;
    };

    float y = dp(kBottomGap);
    if (!config.separatorLabel.empty()) {
        if (!config.secondaryCta.empty()) {
            Node* secondary = nullptr;
            // A label goes into the panel, not the menu, and gets neither tag nor target.
            if (config.secondaryIsLabel) {
                secondary = addAt(this, makeLabel(config.secondaryCta, dp(kTextPoints)), Anchor::Bottom, {x, y});
            } else {
                secondary =
                    place(button(SystemButtonType::Accent, config.secondaryCta, config.secondaryAction, kButtonWidth),
                          Anchor::Bottom, {x, y});
            }
            y += heightOf(secondary) + dp(kSeparatorGap);
        }
        Label* separator = addAt(this, makeLabel(config.separatorLabel, dp(kTextPoints)), Anchor::Bottom, {x, y});
        _addSeparatorLines(separator);
        y += heightOf(separator) + dp(kMainButtonGap);
    }
    place(button(SystemButtonType::Primary, config.cta, config.ctaAction,
                 config.ctaWide ? kWideButtonWidth : kButtonWidth),
          Anchor::Bottom, {x, y});

    if (config.bottomLink.empty()) return;
    const bool responsive = data::AppFeatureFlags::appSupportsResponsiveLayout();
    SystemButton* link = SystemButton::createWithIcon(
        responsive ? SystemButtonType::IconLinkTight : SystemButtonType::IconLink,
        "controls/arrow-right-details-page.png", config.bottomLink, fonts::kBold, dp(kTextPoints), kLinkText);
    link->setTextColors(kLinkText, kLinkTextPressed);
    link->setTag(config.bottomLinkAction);
    link->setTarget(this, &MVOLoginRegDialogPanel::_tapped);
    menu->addChild(link);
    if (responsive) {
        place(link, Anchor::BottomRight, {size.width - dp(kLinkMarginResponsive), dp(kLinkBottom)});
    } else {
        place(link, Anchor::BottomLeft, {dp(kLinkMargin), dp(kLinkBottom)});
    }
    // The tag is the link's only mark, so its action must differ from those of the buttons; one
    // with the same number would be treated as the link.
    m_iLinkTag = config.bottomLinkAction;
}

// On a panel 1000 wide with a label from 450 to 550 and a dp factor of 1, the lines run from 110
// to 430 and from 570 to 890. A side without room gets no line, so no box has a negative width.
void MVOLoginRegDialogPanel::_addSeparatorLines(Node* label) {
    const float width = getContentSize().width;
    const float y = pointOf(label, Anchor::Center).y;
    const float left = pointOf(label, Anchor::Left).x - dp(kLineGap);
    const float right = pointOf(label, Anchor::Right).x + dp(kLineGap);
    const float inset = dp(kLineInset);
    if (left > inset) addAt(this, makeBox({left - inset, dp(2)}, kSeparatorLine), Anchor::Left, {inset, y});
    if (width - inset > right) {
        addAt(this, makeBox({width - inset - right, dp(2)}, kSeparatorLine), Anchor::Left, {right, y});
    }
}

void MVOLoginRegDialogPanel::_tapped(Node* sender) {
    if (m_pListener && sender) m_pListener->onPanelActionSelected(sender->getTag());
}

// The link is a child of the menu, so it is looked up there.
std::vector<Node*> MVOLoginRegDialogPanel::_fadingNodes() const {
    std::vector<Node*> nodes{getChildByTag(kImageTag)};
    if (m_iLinkTag != 0) nodes.push_back(getChildByTag(kMenuTag)->getChildByTag(m_iLinkTag));
    return nodes;
}

// The nodes turn transparent before the panel joins the frame, so they do not flash up first. With
// a link, both it and the picture wait 0.25 s and are fully shown after 0.75 s; without one the
// picture takes 0.5 s.
void MVOLoginRegDialogPanel::animateIn(Node* frame) {
    const std::vector<Node*> fading = _fadingNodes();
    for (Node* node : fading) node->setOpacity(0);
    const float delay = m_iLinkTag != 0 ? kLinkFadeDelay : 0;
    for (Node* node : fading) node->runAction(act::sequence(act::delay(delay), act::fadeIn(kFadeSeconds)));
    frame->addChild(this, 1);
}

// The menu itself has to stay visible, because the fading link is its child; its other items are
// hidden one by one. Fade and removal share kFadeSeconds, so the two end together.
void MVOLoginRegDialogPanel::animateOut() {
    const Node* menu = getChildByTag(kMenuTag);
    for (const Ref<Node>& child : getChildren()) {
        if (child->getTag() != kImageTag && child->getTag() != kMenuTag) child->setVisible(false);
    }
    for (const Ref<Node>& item : menu->getChildren()) {
        if (m_iLinkTag == 0 || item->getTag() != m_iLinkTag) item->setVisible(false);
    }
    // Nothing of a panel that is on its way out may still be tapped.
    m_pListener = nullptr;
    for (Node* node : _fadingNodes()) node->runAction(act::fadeOut(kFadeSeconds));
    runAction(act::sequence(act::delay(kFadeSeconds), act::removeSelf()));
}

}
