#pragma once

#include "appui/projects/cards/VexlorMyProjectCardListener.h"
#include "engine/core/Ref.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/menus/MenuInterfaces.h"

namespace data {
class ProjectItem;
}
namespace engine {
class Label;
class Menu;
class MenuItem;
class NineSlice;
}

class IconLabel;

namespace appui {

class VexlorPublishedProjectCard;

/// Whom a community card tells of a tap, and of its like count, report button and publisher name.
class VexlorPublishedProjectCardListener {
public:
    virtual void onCardTouched(data::ProjectItem* project) = 0;
    virtual void onCardMenuItemSelected(VexlorPublishedProjectCard* card, ProjectOpType operation) = 0;

protected:
    ~VexlorPublishedProjectCardListener() = default;
};

enum class VexlorPublishedProjectCardRefreshType { ScreenshotArrived = 1 };

/// A project that somebody shared with the community: its screenshot, its name, its publisher, and a row with its
/// likes, its views and a report button. A like shows at once, before the service has heard of it.
class VexlorPublishedProjectCard : public VexlorCard, public ObjectWithAdjustedRect, public ObjectWithMenu {
public:
    enum ChildTag { kViewsTag = 1, kSeparatorTag = 2, kBusySpinnerTag = 3 };

    /// Null for a null project: there is nothing to show.
    static VexlorPublishedProjectCard* create(data::ProjectItem* project, engine::Size cellSize) {
        return engine::create<VexlorPublishedProjectCard>(project, cellSize);
    }
    ~VexlorPublishedProjectCard() override;
    using VexlorCard::init;
    bool init(data::ProjectItem* project, engine::Size cellSize);

    using Node::update;
    void update(data::ProjectItem* project);
    void tableCellTouched() override;
    void menuItemSelected(engine::MenuItem* item);
    void setTarget();

    bool hasAdjustedRect() const override { return true; }
    engine::Rect adjustedRect() const override;
    engine::Menu* getMenu() override { return m_pMenu; }
    engine::Menu* getAltMenu() { return m_pMenu; }
    data::ProjectItem* getProject() const { return m_pProject; }
    void setListener(VexlorPublishedProjectCardListener* listener) { m_pListener = listener; }
    void setLabel(std::string_view text);

    /// Flips the liked flag in memory, moves the count by one (never below 0), and answers the new flag.
    bool toggleLikeLocally();
    static bool userLikesProject(const data::ProjectItem* project);
    void refreshNode();
    void setShowPublisherName(bool show);
    bool shouldShowPublisherName() const { return m_bShowPublisherName; }
    bool shouldShowSpinner() const;
    void refreshView(int refreshType);
    void setSize(engine::Size size);

    // For tests.
    IconLabel* getLikesLabel() const { return m_pLikesLabel; }
    engine::Label* getPublisherLabel() const { return m_pPublisherLabel; }

protected:
    /// The community's own lists: the project counts as published, a user's own list leaves out the publisher, and
    /// counts are short. The older family shows what the project says, exact counts, and a play-only band.
    virtual bool _isCommunityCard() const { return true; }

private:
    std::string _likesText() const;
    void _addPlayOnlyStatus();
    void _refreshViewAfterScreenshotDownloaded();
    void _refreshViewAfterProjectDownloaded() {}
    void _showSpinner(bool show);
    void _placeScreenshot();

    engine::Ref<data::ProjectItem> m_pProject;
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pFill = nullptr;
    engine::Node* m_pInfoBand = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Label* m_pName = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItem* m_pReportButton = nullptr;
    engine::MenuItem* m_pLikesItem = nullptr;
    IconLabel* m_pLikesLabel = nullptr;
    engine::Label* m_pPublisherLabel = nullptr;
    engine::MenuItem* m_pPublisherItem = nullptr;
    bool m_bShowPublisherName = true;
    VexlorPublishedProjectCardListener* m_pListener = nullptr;
    engine::Size m_cardSize;
    bool m_bDestructorCalled = false;
};

}
