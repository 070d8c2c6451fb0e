#pragma once

#include "engine/core/Ref.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/menus/MenuInterfaces.h"

namespace data {
class MCCommunityAddon;
}
namespace engine {
class Label;
class Menu;
class MenuItem;
class NineSlice;
}

class IconLabel;

namespace appui {

class VexlorMCCommunityCard;

/// Whom a community add-on card tells of a tap on its picture, and of its like count, report button and publisher.
class VexlorMCCommunityCardListener {
public:
    virtual void onCardTouched(data::MCCommunityAddon* addon) = 0;
    /// `tag` is that of the item: `kLikeTag`, `kReportTag` or `kPublisherTag`.
    virtual void onCardMenuItemSelected(VexlorMCCommunityCard* card, int tag) = 0;

protected:
    ~VexlorMCCommunityCardListener() = default;
};

/// One published add-on in a community list: its screenshot (a turning spinner until it has come), its name, its
/// likes as a heart to tap, its views, a report button and, where the list wants it, its publisher as a link. The
/// card decides nothing: its listener does. Only the like count and the heart change here, when asked.
class VexlorMCCommunityCard : public VexlorCard, public ObjectWithMenu, public ObjectWithAdjustedRect {
public:
    enum ChildTag { kLikesLabelTag = 0, kViewsTag = 1, kSeparatorTag = 2, kSpinnerTag = 3 };
    enum ItemTag { kLikeTag = 8, kReportTag = 9, kPublisherTag = 11 };

    /// Null for a null add-on.
    static VexlorMCCommunityCard* create(data::MCCommunityAddon* addon, engine::Size cellSize) {
        return engine::create<VexlorMCCommunityCard>(addon, cellSize);
    }
    using VexlorCard::init;
    bool init(data::MCCommunityAddon* addon, engine::Size cellSize);

    using Node::update;
    /// Shows another add-on in this cell.
    void update(data::MCCommunityAddon* addon);
    void setSize(engine::Size size);
    void initScreenshot();
    /// Puts the screenshot in place of the spinner once it has come.
    void refreshView();
    /// Redraws the like count and the heart from the add-on.
    void refreshNode();
    /// Flips the add-on's liked flag, moves its likes by one (never below 0), and answers the new flag.
    bool toggleLikeLocally();
    void setPublisherNameVisible(bool visible);
    void setTarget();
    void menuItemSelected(engine::MenuItem* item);
    void setListener(VexlorMCCommunityCardListener* listener) { m_pListener = listener; }

    void tableCellTouched() override;
    engine::Menu* getMenu() override { return m_pMenu; }
    bool hasAdjustedRect() const override { return true; }
    /// The top 200 points of the cell: a touch lower down never opens the add-on.
    engine::Rect adjustedRect() const override;
    data::MCCommunityAddon* getMCCommunityAddon() const { return m_pAddon; }

    // For tests.
    IconLabel* getLikesLabel() const { return m_pLikesLabel; }
    engine::Label* getTitle() const { return m_pTitle; }
    engine::MenuItem* getPublisherItem() const { return m_pPublisherItem; }
    bool isPublisherShown() const { return m_bPublisherShown; }
    engine::Node* getScreenshot() const { return m_pScreenshot; }

private:
    bool _waitsForScreenshot() const;
    void _showSpinner();
    void _placeScreenshot();

    engine::Ref<data::MCCommunityAddon> m_pAddon;
    VexlorMCCommunityCardListener* m_pListener = nullptr;
    engine::Size m_cellSize;
    engine::Size m_cardSize;
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pPlaceholder = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Label* m_pTitle = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItem* m_pReportButton = nullptr;
    engine::MenuItem* m_pLikeItem = nullptr;
    IconLabel* m_pLikesLabel = nullptr;
    engine::Label* m_pPublisherLabel = nullptr;
    engine::MenuItem* m_pPublisherItem = nullptr;
    bool m_bPublisherShown = false;
};

}
