/*
 * Builds one page of the phone sign-in introduction and answers its buttons. init asks the page
 * subclass for its picture, texts and kind of main button, places the buttons in a menu above the
 * content, and fits logo, picture and title into the space that remains. The buttons carry an
 * action id as their tag and share one dispatch callback. onMenuItemSelected looks such an id up
 * in a table, logs it, and itself carries out just the step to the second page.
 */
#include "appui/tours/MVOPhoneNumberLoginRegOnboardingTour.h"

#include "appui/shell/UIController.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/ResponsiveLinearLayout.h"

namespace vxlrapp::appui {

namespace {

using namespace ::appui;

constexpr int kNext = 1001;
constexpr float kTitleSize = 44;
constexpr float kCTATextSize = 28;
constexpr float kGoHomeTextSize = 22;
constexpr int kMenuDepth = 10;

struct Click {
    int id;
    std::string_view event;
};

// The lookup takes the first match, so an id belongs here once. An id without a row is neither
// logged nor handled.
constexpr Click kClicks[] = {
    {kNext, "phone_login_tour_go_next_page"},
    {MenuId::Home, "phone_login_tour_go_home"},
    {MenuId::Login, "phone_login_tour_go_login"},
    {MenuId::Back, "phone_login_tour_go_prev_page"},
};

}

bool MVOPhoneNumberLoginRegOnboardingTour::init() {
    if (!VexlorLayer::init()) return false;
    setKeypadEnabled(true);
    const engine::Size window = windowSize();
    _configureBackground(ScreenBackground{.image = "common/onboarding-bg.png", .opacity = 255});

    logoSprite = makeSprite("tours/onboarding1-logo.png");
    imageSprite = makeSprite(getImageFile());
    titleLabel = makeLabel(getTitleText(), dp(kTitleSize), {.font = fonts::kBold, .width = window.width - dp(96)});

    engine::Menu* buttons = makeMenu();
    buttons->setPosition({});
    addChild(buttons, kMenuDepth);
    const auto dispatch = weakCall(this, &VexlorLayer::onMenuItemSelectedById);

    if (shouldShowGoHomeButton()) {
        goHomeButton =
            SystemButton::createWithIcon(SystemButtonType::IconLink, "controls/arrow-right-details-page.png",
                                         tr("TEXT_PHONENUM_TOUR_REGISTER_LATER"), fonts::kBold, dp(kGoHomeTextSize));
        goHomeButton->setTag(MenuId::Home);
        goHomeButton->setCallback(dispatch);
        buttons->addChild(goHomeButton.get());
        // The position is the button's centre, so half its width is taken off to leave its right
        // edge dp(22) from the window's.
        place(goHomeButton.get(), Anchor::Center,
              {window.width - dp(22) - widthOf(goHomeButton) / 2, dp(32) + _getSafeBottomMargin(0)});
    }

    if (getCTAType() == CTAType::Next) {
        ctaButton = SystemButton::createWithIcon(SystemButtonType::IconLink, "controls/arrow-right-details-page.png",
                                                 getCTAText(), fonts::kBold, dp(kCTATextSize));
        ctaButton->setTag(kNext);
    } else {
        ctaButton = SystemButton::create(SystemButtonType::PrimaryHuge, getCTAText(), fonts::kBold, dp(kCTATextSize));
        ctaButton->setTag(MenuId::Login);
    }
    ctaButton->setCallback(dispatch);
    buttons->addChild(ctaButton.get());
    // Adding half the height makes this the bottom edge: in a window 1600 high, the button's lower
    // edge lies at 300 - dp(32).
    place(ctaButton.get(), Anchor::Center,
          {window.width / 2, window.height * 3 / 16 - dp(32) + heightOf(ctaButton) / 2});

    // What is left above the main button, below the toolbar.
    const float top = window.height - (getToolbar() ? heightOf(getToolbar()) : 0);
    // Read from the placed button, so the button must have its text and position before the
    // content area is measured.
    const float bottom = pointOf(ctaButton, Anchor::Top).y;
    engine::Node* area = makeGroup({window.width, top - bottom});
    addAt(this, area, Anchor::BottomLeft, {0, bottom}, depth::kContent);
    for (engine::Node* node : NodeList{logoSprite.get(), imageSprite.get(), titleLabel.get()}) area->addChild(node);
    // NOLINTNEXTLINE(bugprone-unused-raii): making one lays the nodes out
    ResponsiveLinearLayout({logoSprite.get(), imageSprite.get(), titleLabel.get()},
                           {Spacing(56, 32), Spacing(0, 0), Spacing(0, 0), Spacing(16, 16)}, area->getContentSize(), 1);
    return true;
}

bool MVOPhoneNumberLoginRegOnboardingTour::onMenuItemSelected(int id) {
    const auto click = std::ranges::find(kClicks, id, &Click::id);
    if (click == std::end(kClicks)) return false;
    logAnalyticsClick(click->event);
    // Home, login and back are logged but reported as not handled: MenuId::Login logs its event
    // and still returns false.
    if (id != kNext) return false;
    ::appui::UIController::sharedInstance()->goMVOPhoneNumberLoginRegOnboardingTourPage2();
    return true;
}

}
