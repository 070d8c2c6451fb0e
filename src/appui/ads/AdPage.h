#pragma once

// The pages of the house-ad screen: a logo, a subtitle, a picture and one action button each.

#include <string>
#include <vector>

#include "appui/pages/ProductPage.h"

class SystemButton;

namespace engine {
class Label;
class Sprite;
}

namespace appui {

/// What a page's button says, and the menu id that it reports to the screen.
struct AdActionSpec {
    std::string text;
    int32_t menuId = 0;
};

/// The menu ids of the house ads, in the space of the screens' menu ids.
namespace AdMenuId {
enum : int {
    InstallCraftwright = 1027,
    OpenCraftwright = 1028,
    InstallTots = 1029,
    OpenTots = 1030,
    WebPage = 1033,
    Close = 1034,
};
}

class AdPage : public ProductPage {
public:
    using ProductPage::init;
    /// `host` is the screen whose menu handling hears of the button.
    bool init(engine::Size size, engine::Node* host);

    virtual std::string getLogoFile() const = 0;
    virtual std::string getImageFile() const = 0;
    /// Translated.
    virtual std::string getTitle() const = 0;
    virtual AdActionSpec getActionSpec() const = 0;
    virtual std::string getDeepLinkId() const = 0;

    void scrollViewDidScroll(float visible) override { fade(m_vFaded, visible); }

    /// The height left for the picture.
    float _measureHeight() const;
    void _layout();

    SystemButton* getActionButton() const { return m_pButton; }
    engine::Sprite* getPicture() const { return m_pPicture; }

protected:
    std::vector<engine::Node*> m_vFaded;

private:
    engine::Ref<engine::Sprite> m_pLogo;
    engine::Ref<engine::Label> m_pSubtitle;
    engine::Ref<engine::Sprite> m_pPicture;
    engine::Ref<SystemButton> m_pButton;
    float m_fGap = 0;
    float m_fLogoGap = 0;
    float m_fButtonBottom = 0;
};

/// A page of the table of pages below, by its row.
template <int Row>
class AdPageOf : public AdPage {
public:
    static AdPageOf* create(engine::Size size, engine::Node* host) { return engine::create<AdPageOf>(size, host); }
    using AdPage::init;

    std::string getLogoFile() const override;
    std::string getImageFile() const override;
    std::string getTitle() const override;
    AdActionSpec getActionSpec() const override;
    std::string getDeepLinkId() const override;
    void scrollViewDidScroll(float visible) override;
};

/// The two web courses keep still while they slide; the sibling apps' pages fade.
using AdPageWebTextCoding = AdPageOf<0>;
using AdPageWebBlockCoding = AdPageOf<1>;
/// The app that makes mods.
using AdPage2 = AdPageOf<2>;
/// The junior app that codes with icons.
using AdPage3 = AdPageOf<3>;

}
