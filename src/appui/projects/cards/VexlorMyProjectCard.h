#pragma once

#include <map>
#include <string>

#include "appui/projects/cards/VexlorMyProjectCardListener.h"
#include "engine/core/Callback.h"
#include "widgets/cards/CardBack.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/menus/MenuInterfaces.h"
#include "widgets/menus/MenuItemDescription.h"

namespace data {
class ProjectItem;
}
namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItem;
class NineSlice;
}

class SystemButton;

namespace appui {

/// One of the user's own projects: its screenshot in a frame, its name, and controls for its sync, claim and publish
/// state. The dots button turns the card round to a back that lists what can be done with the project. Every button
/// reports an operation, and the screen carries it out.
class VexlorMyProjectCard : public VexlorCard, public ObjectWithAdjustedRect, public ObjectWithMenu {
public:
    /// Children found by tag.
    enum ChildTag {
        kViewsTag = 1,
        kSeparatorTag = 2,
        kBusySpinnerTag = 3,
        kPushSpinnerTag = 4,
        kPushLabelTag = 5,
        kRemixSeparatorTag = 6
    };
    enum class RefreshType { Full = 0, WithSpinner = 1 };
    using CardTarget = engine::Callback<VexlorMyProjectCard*, ProjectOpType>;

    static VexlorMyProjectCard* create(data::ProjectItem* project, engine::Size cellSize) {
        return engine::create<VexlorMyProjectCard>(project, cellSize);
    }
    using VexlorCard::init;
    /// Builds the card from nothing, on its front. False only when the base fails.
    bool init(data::ProjectItem* project, engine::Size cellSize);
    using Node::update;
    void update(data::ProjectItem* project);
    void tableCellTouched() override;

    data::ProjectItem* getProject() const { return m_pProject; }
    /// False while the back shows.
    bool isEnabled() const { return isFrontShown(); }
    engine::Menu* getMenu() override { return m_pMenu; }
    bool hasAdjustedRect() const override { return true; }
    /// Only the frame takes touches, not the name below it.
    engine::Rect adjustedRect() const override;

    void setListener(VexlorMyProjectCardListener* listener) { m_pListener = listener; }
    void setCardTarget(CardTarget target) { m_cardTarget = std::move(target); }
    void setLabel(std::string_view text);

    void showProjectMenu(engine::MenuItem* = nullptr);
    void hideProjectMenu(engine::MenuItem* = nullptr);

    void showBusySpinner(bool show);
    void showPushSpinner(bool show);
    bool shouldShowSpinner() const;
    void refreshSpinner();
    void refreshScreenshot();
    void refreshInfoButton();
    void refreshClaimOrSyncButton();
    void refreshFeaturedAdornment();
    void refreshPublishControls();
    void refreshView(RefreshType type);
    void layout();

    /// The back's entries by operation, in the current language.
    static const std::map<int, MenuItemDescription>& getMenuItemDescriptions();

protected:
    /// The counts row ends in the number of remixes when there are any.
    virtual bool _showsRemixCount() const { return true; }
    /// Whether the card offers to share its project with the community, or to stop sharing it.
    virtual bool _offersSharing() const { return true; }

private:
    void onProjectCardOperationSelected(engine::MenuItem* item);
    void _showSide(bool back);
    void _doShowProjectMenu();
    void _doHideProjectMenu();
    static CardBack _makeBack();
    void _addBacksideMenuItem(ProjectOpType operation);
    void _layoutBacksideMenuItems();
    /// The publish status, above the row of controls that `layout` placed at `controlsY`.
    void _layoutStatus(float controlsY);
    void _buildScreenshot();
    bool _isClaimable() const;
    bool _isDamaged() const;
    void _addCounts();
    void _removeCounts();
    void _removeStatus();
    engine::MenuItem* _replaceButton(engine::MenuItem* old, engine::MenuItem* fresh);

    engine::Ref<data::ProjectItem> m_pProject;
    engine::NineSlice* m_pFrame = nullptr;
    engine::NineSlice* m_pBackFrame = nullptr;
    engine::Node* m_pFill = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Node* m_pShade = nullptr;
    engine::Label* m_pName = nullptr;
    engine::Label* m_pStatusLabel = nullptr;
    engine::Node* m_pStatusBand = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItem* m_pDotsButton = nullptr;
    engine::MenuItem* m_pCheckButton = nullptr;
    engine::MenuItem* m_pPublishButton = nullptr;
    engine::MenuItem* m_pClaimButton = nullptr;
    engine::MenuItem* m_pFeaturedButton = nullptr;
    engine::MenuItem* m_pLikesItem = nullptr;
    engine::MenuItem* m_pRemixItem = nullptr;
    engine::MenuItem* m_pSyncButton = nullptr;
    CardBack m_back = _makeBack();
    CardTarget m_cardTarget;
    VexlorMyProjectCardListener* m_pListener = nullptr;
    engine::Size m_cardSize;
};

}
