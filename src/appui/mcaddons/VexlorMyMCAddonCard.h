#pragma once

// The cards of the user's own add-ons: one add-on, and the card that starts a new one.

#include <map>
#include <string>
#include <vector>

#include "appui/projects/cards/ProjectCardBase.h"
#include "appui/projects/cards/VexlorMyProjectCardListener.h"
#include "engine/core/Ref.h"
#include "engine/ui/Menu.h"
#include "widgets/cards/CardBack.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/menus/MenuInterfaces.h"
#include "widgets/menus/MenuItemDescription.h"

namespace data {
class MyMCAddon;
}
namespace engine {
class Label;
class Menu;
class MenuItem;
class NineSlice;
}

namespace appui {

class VexlorMyMCAddonCard;

class VexlorMyMCAddonCardListener {
public:
    virtual void onCardTouched(data::MyMCAddon* addon) = 0;
    virtual void onCardMenuItemSelected(VexlorMyMCAddonCard* card, ProjectOpType operation) = 0;

protected:
    ~VexlorMyMCAddonCardListener() = default;
};

class VexlorCreateMCAddonCardListener {
public:
    /// The add-on is always null: the card stands for one that does not exist yet.
    virtual void onCreateMCAddonCardTouched(data::MyMCAddon* addon) = 0;

protected:
    ~VexlorCreateMCAddonCardListener() = default;
};

/// Kinds of refresh that a screen may ask for; every kind rebuilds the whole card.
enum class MyMCAddonCardRefreshType { Full = 0, WithSpinner = 1 };

/// One of the user's add-ons: its screenshot, its name, whether and how it is published, and a button that installs
/// it into Minecraft (or claims it for the account it was made without). The dots button turns the card round to
/// a back that offers delete, install and publish or unpublish. Every button reports an operation, and the screen
/// carries it out.
class VexlorMyMCAddonCard : public VexlorCard, public ObjectWithAdjustedRect, public ObjectWithMenu {
public:
    /// Children found by tag.
    enum ChildTag { kViewsTag = 1, kSeparatorTag = 2, kSpinnerTag = 3 };

    static VexlorMyMCAddonCard* create(data::MyMCAddon* addon, engine::Size cellSize) {
        return engine::create<VexlorMyMCAddonCard>(addon, cellSize);
    }
    ~VexlorMyMCAddonCard() override;
    using VexlorCard::init;
    bool init(data::MyMCAddon* addon, engine::Size cellSize);
    using Node::update;
    /// Builds the card again for `addon`, on its front.
    void update(data::MyMCAddon* addon);
    void tableCellTouched() override;

    data::MyMCAddon* getMyMCAddon() const { return m_pAddon; }
    /// False while the back shows.
    bool isEnabled() const { return isFrontShown(); }
    engine::Menu* getMenu() override { return m_pMenu.get(); }
    engine::Menu* getAltMenu() { return m_pMenu.get(); }
    bool hasAdjustedRect() const override { return true; }
    /// The picture band at the top of the card: neither the buttons below it nor the name take a tap.
    engine::Rect adjustedRect() const override;

    void setListener(VexlorMyMCAddonCardListener* listener) { m_pListener = listener; }
    void setLabel(std::string_view text);

    void showProjectMenu(engine::MenuItem* = nullptr);
    void hideProjectMenu(engine::MenuItem* = nullptr);
    void showBusySpinner(bool show);
    bool shouldShowSpinner() const;
    void refreshSpinner();
    void refreshScreenshot();
    void refreshInfoButton();
    void refreshView(MyMCAddonCardRefreshType type);

    /// The back's entries by operation, in the current language.
    static const std::map<int, MenuItemDescription>& getMenuItemDescriptions();

    // The parts, for tests.
    engine::MenuItem* getDotsButton() const { return m_pDotsButton; }
    engine::MenuItem* getPublishButton() const { return m_pPublishButton; }
    engine::MenuItem* getClaimButton() const { return m_pClaimButton; }
    engine::MenuItem* getInstallButton() const { return m_pInstallButton; }
    engine::MenuItem* getFeaturedBadge() const { return m_pFeaturedBadge; }
    engine::MenuItem* getLikesItem() const { return m_pLikesItem; }
    engine::Label* getStatusLabel() const { return m_pStatusLabel; }
    engine::Node* getStatusBand() const { return m_pStatusBand; }
    const std::vector<engine::MenuItem*>& getBackItems() const { return m_back.items(); }

private:
    void _build();
    void _buildPicture();
    void _buildPublishControls();
    void _layout();
    void _onOperation(engine::MenuItem* item);
    void _showSide(bool back);
    void _setUpBack();
    void _setUpFront();
    static CardBack _makeBack();
    void _addBackItem(ProjectOpType operation);
    engine::MenuItem* _systemButton(engine::MenuItem* existing, int type, std::string_view key, ProjectOpType op);
    float _rowRight(float fromRight) const;

    engine::Ref<data::MyMCAddon> m_pAddon;
    engine::NineSlice* m_pFrame = nullptr;
    engine::NineSlice* m_pBackFrame = nullptr;
    engine::Node* m_pPictureBackground = nullptr;
    engine::Node* m_pPicture = nullptr;
    engine::Label* m_pName = nullptr;
    engine::Label* m_pStatusLabel = nullptr;
    engine::Node* m_pStatusBand = nullptr;
    /// Held, so that a turn of the card can tell whether its parts are still the card's.
    engine::Ref<engine::Menu> m_pMenu;
    engine::MenuItem* m_pDotsButton = nullptr;
    engine::MenuItem* m_pCheckButton = nullptr;
    engine::MenuItem* m_pInstallButton = nullptr;
    engine::MenuItem* m_pClaimButton = nullptr;
    engine::MenuItem* m_pPublishButton = nullptr;
    engine::MenuItem* m_pFeaturedBadge = nullptr;
    engine::MenuItem* m_pLikesItem = nullptr;
    CardBack m_back = _makeBack();
    VexlorMyMCAddonCardListener* m_pListener = nullptr;
    engine::Size m_cellSize;
    engine::Size m_cardSize;
};

/// The first cell of the user's add-ons: a picture and a caption that start a new add-on.
class VexlorCreateMCAddonCard : public VexlorCard {
public:
    static constexpr const char* kDefaultImage = "projects/qv-stack-create.png";
    static constexpr const char* kDefaultCaptionKey = "TEXT_PROJECTS_CREATE";

    /// `entry` may be null: the card then shows its defaults.
    static VexlorCreateMCAddonCard* create(data::MyMCAddon* entry, engine::Size cellSize) {
        return engine::create<VexlorCreateMCAddonCard>(entry, cellSize);
    }
    using VexlorCard::init;
    bool init(data::MyMCAddon* entry, engine::Size cellSize);
    using Node::update;
    void update(data::MyMCAddon* entry);
    void tableCellTouched() override;
    void setListener(VexlorCreateMCAddonCardListener* listener) { m_pListener = listener; }
    void setSize(engine::Size cellSize);

    engine::Label* getCaption() const { return m_pCaption; }
    const std::string& getImage() const { return m_sImage; }

private:
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pPicture = nullptr;
    engine::Label* m_pCaption = nullptr;
    std::string m_sImage;
    VexlorCreateMCAddonCardListener* m_pListener = nullptr;
    engine::Size m_cellSize;
    engine::Size m_cardSize;
};

/// The older family's create card, made from a caption and a picture alone.
class CreateMCAddonCard : public ProjectCardBase {
public:
    static CreateMCAddonCard* create(engine::Size size, std::string_view caption, std::string_view image) {
        return engine::create<CreateMCAddonCard>(size, caption, image);
    }
    using ProjectCardBase::init;
    bool init(engine::Size size, std::string_view caption, std::string_view image);
    void setSize(engine::Size size);
    bool hasAdjustedRect() const { return false; }

    engine::Label* getCaption() const { return m_pCaption; }

private:
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pPicture = nullptr;
    engine::Label* m_pCaption = nullptr;
    engine::Size m_size;
};

/// The middle of a 350 x 300 point picture, as large as a card of `cardSize` less its margins.
engine::Node* makeCreatePicture(std::string_view image, engine::Size cardSize);

}
