#pragma once

// The pages of the onboarding tour: a picture over a title, kept above the tour's dots.

#include <string>
#include <vector>

#include "appui/pages/ProductPage.h"

namespace engine {
class Sprite;
class Label;
}

namespace appui {

/// A picture and a title that fade with the share of the page in view. On a short page the margins shrink, and only
/// then the picture.
class IntroPage : public ProductPage {
public:
    static IntroPage* create(engine::Size size, std::string imageFile, std::string title) {
        return engine::create<IntroPage>(size, 0.f, std::move(imageFile), std::move(title));
    }
    bool init(engine::Size size);
    bool init(engine::Size size, float bottomMargin);
    bool init(engine::Size size, float bottomMargin, std::string imageFile, std::string title);

    virtual std::string getImageFile() const { return m_sImageFile; }
    /// Translated.
    virtual std::string getTitle() const { return m_sTitle; }
    void scrollViewDidScroll(float visible) override { fade(m_vFaded, visible); }

    engine::Sprite* getPicture() const { return m_pPicture; }
    engine::Label* getTitleLabel() const { return m_pTitle; }

protected:
    std::vector<engine::Node*> m_vFaded;

private:
    void _fit();

    std::string m_sImageFile;
    std::string m_sTitle;
    float m_fBottomMargin = 0;
    engine::Sprite* m_pPicture = nullptr;
    engine::Label* m_pTitle = nullptr;
};

/// A page whose picture and title key are its own. `Row` names them.
template <const char* Image, const char* TitleKey>
class FixedIntroPage : public IntroPage {
public:
    static FixedIntroPage* create(engine::Size size, float bottomMargin) {
        return engine::create<FixedIntroPage>(size, bottomMargin);
    }
    using IntroPage::init;
    std::string getImageFile() const override { return Image; }
    std::string getTitle() const override;
};

namespace intropages {
inline constexpr char kImage2[] = "tours/onboarding2.png";
inline constexpr char kTitle2[] = "TEXT_PRODUCT_INTRO2_TITLE";
inline constexpr char kImage3[] = "tours/onboarding3.png";
inline constexpr char kTitle3[] = "TEXT_PRODUCT_INTRO3_TITLE";
inline constexpr char kImage4[] = "tours/onboarding4.png";
inline constexpr char kTitle4[] = "TEXT_PRODUCT_INTRO4_TITLE";
inline constexpr char kImage6[] = "schoolapp/tours/onboarding1.png";
inline constexpr char kTitle6[] = "TEXT_PRODUCT_INTRO6_TITLE";
inline constexpr char kImageMinecraft[] = "tours/onboarding-mc.png";
inline constexpr char kTitleMinecraft[] = "TEXT_PRODUCT_INTROMC_TITLE";
}

using IntroPage2 = FixedIntroPage<intropages::kImage2, intropages::kTitle2>;
using IntroPage3 = FixedIntroPage<intropages::kImage3, intropages::kTitle3>;
using IntroPage4 = FixedIntroPage<intropages::kImage4, intropages::kTitle4>;
/// The first page of the school edition's flow.
using IntroPage6 = FixedIntroPage<intropages::kImage6, intropages::kTitle6>;
using IntroPageMinecraft = FixedIntroPage<intropages::kImageMinecraft, intropages::kTitleMinecraft>;

/// The start page: the tour's logo stays in place above it, and shows only while more than half of it does.
class IntroPage1 : public IntroPage {
public:
    static IntroPage1* create(engine::Size size, std::string logoFile, std::string imageFile, std::string title,
                              float bottomMargin) {
        return engine::create<IntroPage1>(size, std::move(logoFile), std::move(imageFile), std::move(title),
                                          bottomMargin);
    }
    using IntroPage::init;
    bool init(engine::Size size, const std::string& logoFile, std::string imageFile, std::string title,
              float bottomMargin);

    void scrollViewDidScroll(float visible) override;
    engine::Sprite* getLogo() const { return m_pLogo; }

private:
    engine::Sprite* m_pLogo = nullptr;
};

}
