#pragma once

// The cards of the screens where a new add-on starts: a resource template, and a tutorial that the service lists.
// A card knows nothing of what a tap opens: it hands the item's id to its listener, the screen.

#include <string>

#include "engine/core/Ref.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/mixins/ObjectWithRevenueIcon.h"

namespace data {
class MCAddon;
class SearchMCAddon;
}
namespace engine {
class Label;
class NineSlice;
class Sprite;
}

namespace appui {

class MCTemplateAddonCardListener {
public:
    virtual void onCardTouched(std::string id) = 0;

protected:
    ~MCTemplateAddonCardListener() = default;
};

class TutorialMCAddonCardListener {
public:
    virtual void onCardTouched(std::string id) = 0;

protected:
    ~TutorialMCAddonCardListener() = default;
};

/// What both cards share: everything lies in one content node, which swells 10 points wider while pressed.
class MCAddonCard : public VexlorCard {
public:
    virtual void update(data::MCAddon*) {}
    using Node::update;
};

/// One resource template: its picture, pixel for pixel, and its name, with a lock while it may not be used.
class MCTemplateAddonCard : public MCAddonCard, public vxlrapp::ObjectWithRevenueIcon {
public:
    /// The longest side of the picture, in points.
    static constexpr float kPictureSide = 100;

    static MCTemplateAddonCard* create(data::MCAddon* addon, engine::Size cellSize) {
        return engine::create<MCTemplateAddonCard>(addon, cellSize);
    }
    using MCAddonCard::init;
    bool init(data::MCAddon* addon, engine::Size cellSize);
    using MCAddonCard::update;
    void update(data::MCAddon* addon) override;
    void setSize(engine::Size size);
    void tableCellTouched() override;

    data::MCAddon* getMCAddon() const { return m_pAddon; }
    void setLabel(const char* text);
    void setListener(MCTemplateAddonCardListener* listener) { m_pListener = listener; }

    engine::Node* getImage() const { return m_pImage; }
    engine::Label* getNameLabel() const { return m_pName; }
    /// The size at which a picture of `texture` points is shown.
    static engine::Size pictureSizeFor(engine::Size texture);

private:
    void _updateImage();
    void _updateCrown();

    engine::Ref<data::MCAddon> m_pAddon;
    MCTemplateAddonCardListener* m_pListener = nullptr;
    engine::NineSlice* m_pFrame = nullptr;
    engine::Sprite* m_pThumbnailBackground = nullptr;
    engine::Node* m_pImage = nullptr;
    engine::Label* m_pName = nullptr;
    float m_fNameWidth = -1;
};

/// One tutorial add-on: its screenshot (a spinner until it has arrived), its name and a banner for its difficulty.
class TutorialMCAddonCard : public MCAddonCard, public vxlrapp::ObjectWithRevenueIcon {
public:
    static TutorialMCAddonCard* create(data::SearchMCAddon* addon, engine::Size cellSize) {
        return engine::create<TutorialMCAddonCard>(addon, cellSize);
    }
    using MCAddonCard::init;
    bool init(data::SearchMCAddon* addon, engine::Size cellSize);
    using MCAddonCard::update;
    virtual void update(data::SearchMCAddon* addon);
    void tableCellTouched() override;

    data::SearchMCAddon* getMCAddon() const { return m_pAddon; }
    void setLabel(const char* text);
    void setListener(TutorialMCAddonCardListener* listener) { m_pListener = listener; }

    engine::Node* getBanner() const { return m_pBanner; }
    engine::Node* getSpinner() const { return m_pSpinner; }
    engine::Node* getScreenshot() const { return m_pScreenshot; }
    /// The banner's picture and text key of a difficulty; none for any other text.
    static std::pair<const char*, const char*> bannerFor(std::string_view difficulty);

private:
    void _updateScreenshot();
    void _updateDifficultyBanner();
    void _updateCrown();
    void _updateSpinner();

    engine::Ref<data::SearchMCAddon> m_pAddon;
    TutorialMCAddonCardListener* m_pListener = nullptr;
    engine::NineSlice* m_pFrame = nullptr;
    engine::Sprite* m_pThumbnailBackground = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Label* m_pName = nullptr;
    engine::Node* m_pBanner = nullptr;
    engine::Node* m_pSpinner = nullptr;
};

}
