// The frame of a screen: toolbar, title, keys, prompts and background. The main menu is in VexlorLayerMenu.cpp.

#include "widgets/screen/VexlorLayer.h"

#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "platform/CppUtil.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/mixins/VexlorSoundManager.h"
#include "widgets/pictures/OptionalSprite.h"
#include "widgets/screen/Navigation.h"
#include "widgets/screen/TouchInterceptor.h"
#include "widgets/text/FancyText.h"
#include "widgets/toolbar/AttributionToolbar.h"

using namespace engine;
using data::CppUtil;
using widgets::Navigation;

namespace appui {

namespace {

constexpr int kFlashInterceptorTag = 2019902352;
constexpr int kSafeAreaDepth = -5;
constexpr Color kSafeAreaColor{255, 50, 50, 128};

// Stretching scales each axis by itself, while covering uses one factor and lets the rest stick
// out. A 100 x 50 picture in a 200 x 200 area becomes 200 x 200 when stretched and 400 x 200 when
// covering. `CoverFromBottom` keeps the lower edge in view, so a picture that is too tall loses
// its top.
void spreadOver(Sprite* picture, Size area, BgScaleType type) {
    if (type == BgScaleType::Stretch) {
        picture->setScaleX(area.width / picture->getContentSize().width);
        picture->setScaleY(area.height / picture->getContentSize().height);
    } else {
        scaleToCover(picture, area);
    }
    pin(picture, area, type == BgScaleType::CoverFromBottom ? Anchor::Bottom : Anchor::Center);
}

/// Adds a picture that springs up in the middle of the window after `wait`, shrinks again and goes.
void flash(Node* parent, std::string_view image, float wait, float springSeconds, Callback<> done) {
    Sprite* picture = addAt(parent, makeSprite(image), Anchor::Center, windowSize().center(), depth::kControls);
    // At least 1, because the scales below divide by it.
    const float width = std::max(1.f, picture->getContentSize().width);
    picture->setScale(10 / width);
    picture->runAction(
        act::sequence(act::delay(wait), act::elasticOut(act::scaleTo(springSeconds, dp(500) / width), 0.3f),
                      act::scaleTo(0.5f, dp(10) / width), act::removeSelf(), act::call(std::move(done))));
}

}

bool VexlorLayer::init() {
    if (!Layer::init()) return false;

    _showSafeArea();
    // Must come before `createToolbar`, which puts `m_pMainMenu` into the toolbar.
    replaceMainMenu(ToolbarButtonDropdown::create(getMainMenuImage()));
    if (shouldShowToolbar()) createToolbar();
    if (const std::string title = getTitle(); !title.empty()) setTitle(title);
    return true;
}

void VexlorLayer::_showSafeArea() {
    if (!data::Prefs::prefs()->isSet("settings.secret.show_safe_area")) return;

    // The side inset applies left and right, the bottom one once: a 1000 x 600 window with insets
    // of 40 and 20 shows 920 x 580, starting at (40, 20).
    const Point inset{_getSafeMargin(0), _getSafeBottomMargin(0)};
    addAt(this, LayerColor::create(kSafeAreaColor, windowSize() - Size(2 * inset.x, inset.y)), Anchor::BottomLeft,
          inset, kSafeAreaDepth);
}

// Toolbar and title

void VexlorLayer::createToolbar() {
    AppToolbar* toolbar = pin(AppToolbar::create(), windowSize(), Anchor::TopLeft);
    toolbar->showBackground(false);
    toolbar->setLeftMargin(_getSafeMargin(dp(10)));
    toolbar->setRightMargin(_getSafeMargin(dp(10)));
    // Added before its buttons, because `addConfiguredLeftButton` does nothing while `getToolbar`
    // returns null.
    addChild(toolbar, depth::kToolbar, tags::kToolbar);

    addConfiguredLeftButton();
    if (shouldShowDefaultContextMenu()) toolbar->addButtonRight(m_pMainMenu);
}

void VexlorLayer::addConfiguredLeftButton() {
    const LeftButtonConfig config = getLeftButtonConfig();
    if (config.image.empty() || !getToolbar()) return;

    auto* button = ImageButton::create(config.image, weakCall(this, &VexlorLayer::_onMenuItemSelected));
    // The tag is the menu id of the button, from `MenuId` or a screen's own numbers.
    button->setTag(config.tag);
    getToolbar()->addButtonLeft(button);
}

void VexlorLayer::removeToolbarItems() {
    if (AppToolbar* toolbar = getToolbar()) toolbar->removeAllItems();
}

bool VexlorLayer::usingAttributionToolbar() const {
    return getChild<AttributionToolbar>(tags::kToolbar) != nullptr;
}

void VexlorLayer::convertToolbarToAttributionToolbar() {
    removeToolbarItems();
    removeChild(getToolbar());
    createToolbar();
}

Size VexlorLayer::getSizeExcludingToolbar() const {
    return windowSize() - Size(0, heightOf(getToolbar()));
}

// Replaces the earlier label, so it may be called again at any time while the screen lives.
void VexlorLayer::setTitle(std::string_view text) {
    if (m_pTitle) m_pTitle->removeFromParent();

    const Size window = windowSize();
    m_pTitle = addAt(this, FancyText::create(text, fonts::kBold, dp(40)), Anchor::Center,
                     {window.width / 2, window.height - dp(36.5)}, depth::kTitle);
    // The title is centred, so the room for a button is kept free on both sides, even when only
    // one side has any. A notch wider than dp(10) takes the place of that margin.
    const float roomForButton = _getSafeMargin(dp(10)) + dp(90);
    shrinkToFit(m_pTitle, {window.width - 2 * roomForButton, 0});
}

// Prompts and dialogs

InfoDialog* VexlorLayer::_okPrompt(std::string_view text, PromptOptions options) {
    // A parent chosen by the caller is kept; only a missing one is replaced by the dialog host.
    if (!options.parent) options.parent = _dialogHost();
    return _withKeys(showOkPrompt(text, options));
}

InfoDialog* VexlorLayer::_yesNoPrompt(std::string_view text, PromptOptions options) {
    if (!options.parent) options.parent = _dialogHost();
    return _withKeys(showYesNoPrompt(text, options));
}

InfoDialog* VexlorLayer::_withKeys(InfoDialog* prompt) {
    // Keys go only to a prompt that has been added to a parent; without one, the focus stays where
    // it is.
    if (prompt->getParent()) giveFocusTo(prompt);
    return prompt;
}

void VexlorLayer::_present(Node* dialog) {
    if (!dialog) return;
    // `_isDialogOpen` recognises dialogs by this depth, so one added at another depth would go
    // unnoticed.
    _dialogHost()->addChild(dialog, depth::kDialog);
    if (auto* container = dynamic_cast<ContainsFocusable*>(dialog)) giveFocusTo(container);
}

// Closes at most one dialog, the frontmost with the standard tag. True means that Back has been
// used up, even when nothing was removed because the prompt was already closing.
bool VexlorLayer::closedStandardDialog() {
    Node* host = _dialogHost();
    // The search runs from the back of the list to find the frontmost child, which needs the
    // children in drawing order; recent additions may not be sorted yet.
    host->sortAllChildren();
    const Children& siblings = host->getChildren();
    const auto front = std::find_if(siblings.rbegin(), siblings.rend(),
                                    [](const Node* node) { return node->getTag() == tags::kStandardDialog; });
    if (front == siblings.rend()) return false;

    // A prompt that is sliding away has yet to deliver its answer.
    const auto* prompt = dynamic_cast<InfoDialog*>(front->get());
    if (!prompt || !prompt->isClosing()) host->removeChild(*front);
    return true;
}

// Goes by depth where `closedStandardDialog` goes by tag, so a dialog that Back would not close
// here still counts. A layer without a parent reports none.
bool VexlorLayer::_isDialogOpen() const {
    const auto isDialog = [](const Node* node) { return node->getZOrder() == depth::kDialog; };
    return getParent() && std::ranges::any_of(getParent()->getChildren(), isDialog);
}

// Services

float VexlorLayer::_getSafeMargin(float minimum) {
    // The larger of the two, not their sum: an inset of 40 with a minimum of 30 gives 40, and no
    // inset gives 30.
    return std::max(CppUtil::getNotchInsetInScenePx(), minimum);
}

float VexlorLayer::_getSafeBottomMargin(float minimum) {
    return std::max(CppUtil::getBottomInsetInScenePx(), minimum);
}

bool VexlorLayer::isConnected() {
    return CppUtil::isConnected();
}

void VexlorLayer::playInterfaceSound() {
    VexlorSoundManager::playClick();
}

// Scene life and keys

void VexlorLayer::onEnter() {
    Layer::onEnter();  // NOLINT(bugprone-parent-virtual-call): logOnEnter() logs the view, as screens choose
    logOnEnter();
}

void VexlorLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The screen is now fully in, so Back is accepted from here on.
    m_bBackGuard = false;
}

void VexlorLayer::onExit() {
    Layer::onExit();
    onVexlorLayerExit();
}

void VexlorLayer::doFocusableKeyBackClicked() {
    // Going back may release this screen, and `m_bBackGuard` is still written afterwards, so a
    // reference is held until the end.
    const Ref<VexlorLayer> held = this;
    if (!closedStandardDialog()) onGoBack();
    // A screen that is being replaced takes no second Back; one that stays (a web page closed, or it is still
    // fading in) takes the next.
    if (!Director::sharedInstance()->getNextScene()) m_bBackGuard = false;
}

// Background and effects

void VexlorLayer::_configureBackground(std::string_view image) {
    // Passed as the fallback, so the picture is loaded without first checking that its file
    // exists.
    _configureBackground({.fallbackImage = std::string(image)});
}

// Tries a playing project, then `image`, then `fallbackImage`, and stops at the first that works.
// A project that cannot be read or played falls through to the pictures; if they fail as well, the
// screen gets no background.
void VexlorLayer::_configureBackground(const ScreenBackground& background) {
    if (!background.projectFile.empty()) {
        const auto json = runtime::Utils::read(CppUtil::getAppSupportDir() + background.projectFile, true);
        if (json && Navigation::current().playProjectBehind(this, background.projectPath, *json)) return;
    }

    Sprite* picture = widgets::loadIfPresent(background.image);
    if (!picture && !background.fallbackImage.empty()) picture = Sprite::create(background.fallbackImage);
    if (!picture) return;

    spreadOver(picture, getContentSize(), background.scaleType);
    picture->setOpacity(background.opacity);
    addChild(picture, depth::kBackground);
}

void VexlorLayer::_showFlashAnimation(std::string_view firstImage, std::string_view secondImage, Callback<> done) {
    onFlashAnimationShow();

    Node* host = _dialogHost();
    // Inside this namespace the name means `appui::TouchInterceptor`, which claims touches
    // anywhere ahead of the menus, so the screen cannot be used during the effect.
    host->addChild(TouchInterceptor::create(), depth::kControls, kFlashInterceptorTag);
    flash(host, firstImage, 0, 1.5f, {});
    // Only the second picture reports the end. It takes 0.25 + 1 + 0.5 = 1.75 seconds, against 1.5
    // + 0.5 = 2 for the first.
    flash(host, secondImage, 0.25f, 1, weakCall(this, [this, done = std::move(done)] {
              // Touches are let through before `done` runs, so whatever it opens can be used at
              // once.
              _removeTouchInterceptor();
              notify(done);
          }));
}

void VexlorLayer::_removeTouchInterceptor() {
    Node* host = _dialogHost();
    host->removeChild(host->getChildByTag(kFlashInterceptorTag));
}

}
