/*
 * Declares the shared introduction screen and its two concrete pages. The base init calls the
 * virtual getters while it builds, so their answers must not depend on anything set up later; both
 * pages answer with constants and translated strings. The first page's main button leads to the
 * second, which offers signing in or going home.
 */
#pragma once

#include "widgets/screen/VexlorLayer.h"

class SystemButton;

namespace engine {
class Label;
class Sprite;
}

namespace vxlrapp::appui {

using ::appui::BackStackState;

/// One screen of the introduction to signing in with a phone number: a logo, a picture, a title and a button that
/// leads on. The two pages differ only in what the table of each gives.
class MVOPhoneNumberLoginRegOnboardingTour : public ::appui::VexlorLayer {
public:
    // Decides both look and action in init: Next gives an icon link tagged for the second page,
    // SignIn a huge primary button tagged with the login id.
    enum class CTAType { Next = 0, SignIn = 1 };

    bool init() override;

    virtual std::string getImageFile() const = 0;
    virtual std::string getTitleText() const = 0;
    virtual std::string getCTAText() const = 0;
    virtual CTAType getCTAType() const = 0;
    virtual bool shouldShowGoHomeButton() const = 0;

    // True only for the step to the second page; other ids return false, even those that were
    // logged.
    bool onMenuItemSelected(int id) override;
    bool shouldShowToolbar() const override { return true; }
    bool shouldShowDefaultContextMenu() const override { return false; }

    SystemButton* getCTAButton() const { return ctaButton; }
    SystemButton* getGoHomeButton() const { return goHomeButton; }

protected:
    engine::Ref<engine::Sprite> logoSprite;
    engine::Ref<engine::Sprite> imageSprite;
    engine::Ref<engine::Label> titleLabel;
    // Stays null on a page whose shouldShowGoHomeButton is false, such as the first, so users of
    // getGoHomeButton must check it.
    engine::Ref<SystemButton> goHomeButton;
    engine::Ref<SystemButton> ctaButton;
};

class MVOPhoneNumberLoginRegOnboardingTourPage1 : public MVOPhoneNumberLoginRegOnboardingTour {
public:
    /// The state is not used: the page keeps none.
    static MVOPhoneNumberLoginRegOnboardingTourPage1* create(BackStackState* /*state*/) {
        return engine::create<MVOPhoneNumberLoginRegOnboardingTourPage1>();
    }
    std::string logId() const override { return "mvophonenumberloginregonboardingtourpage1"; }
    // Turns off the toolbar the base asks for; init subtracts a toolbar's height from the content
    // area only if there is one.
    bool shouldShowToolbar() const override { return false; }
    std::string getImageFile() const override { return "tours/onboarding-phonenum1.png"; }
    std::string getTitleText() const override { return tr("TEXT_PHONENUM_TOUR_TITLE1"); }
    std::string getCTAText() const override { return tr("TEXT_PHONENUM_TOUR_CTA_TEXT1"); }
    CTAType getCTAType() const override { return CTAType::Next; }
    bool shouldShowGoHomeButton() const override { return false; }
};

class MVOPhoneNumberLoginRegOnboardingTourPage2 : public MVOPhoneNumberLoginRegOnboardingTour {
public:
    static MVOPhoneNumberLoginRegOnboardingTourPage2* create(BackStackState* /*state*/) {
        return engine::create<MVOPhoneNumberLoginRegOnboardingTourPage2>();
    }
    std::string logId() const override { return "mvophonenumberloginregonboardingtourpage2"; }
    bool shouldShowToolbar() const override { return true; }
    std::string getImageFile() const override { return "tours/onboarding-phonenum2.png"; }
    std::string getTitleText() const override { return tr("TEXT_PHONENUM_TOUR_TITLE2"); }
    std::string getCTAText() const override { return tr("TEXT_PHONENUM_TOUR_CTA_TEXT2"); }
    // The login id is not carried out by onMenuItemSelected, so this page opens no further page of
    // the tour itself.
    CTAType getCTAType() const override { return CTAType::SignIn; }
    bool shouldShowGoHomeButton() const override { return true; }
};

}
