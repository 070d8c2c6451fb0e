#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/TableView.h"
#include "widgets/scroll/MenuPress.h"
#include "widgets/scroll/RefreshHold.h"
#include "widgets/scroll/ScrollMemory.h"

namespace appui {

/// The list behind every grid of cards: equal cells in as many columns as fit, between an optional header and footer.
/// Cells, header and footer may have buttons of their own (`ObjectWithMenu`); header and footer may also be menus.
///
/// To rebuild the list and keep the user's place, reload it between `startRefresh` and `endRefresh`; a rebuild that
/// comes of a reply or a load first asks `holdRefresh`.
class VexlorMultiColumnTableView : public engine::TableView {
public:
    static VexlorMultiColumnTableView* create(engine::TableViewDataSource* dataSource, engine::Size viewSize,
                                              Node* container = nullptr);
    /// Makes it a vertical list that shows its top, with its lower left corner at `position`.
    void configureVexlorMultiColumnTableView(engine::Point position);

    /// Counts only in a table that scrolls both ways.
    void setColCount(int count);
    int getColCount() const { return m_iColumns; }

    /// An autoreleased cell of that kind to reuse, or null.
    engine::TableViewCell* dequeueCellWithTag(int tag);

    /// Ignored while there is one already. All four reload the table.
    void addHeader(Node* header) { _addBand(m_pHeader, header); }
    void addFooter(Node* footer) { _addBand(m_pFooter, footer); }
    void removeHeader() { _removeBand(m_pHeader); }
    void removeFooter() { _removeBand(m_pFooter); }
    Node* getHeader() const { return m_pHeader; }
    Node* getFooter() const { return m_pFooter; }

    /// For an empty list: shows `text` below the header, under a picture if one is named.
    void setMessage(std::string_view text, std::string_view imageFile = {});
    void removeMessage();
    bool hasMessage() const { return m_pMessage != nullptr; }

    /// Whether a finger is down on a cell, a card's button, the header or the footer, which a refresh would take from
    /// under it.
    bool isPressed() const { return m_pTouchedCell != nullptr || m_press.isPressing(); }
    /// True when the list is pressed: then `refresh` waits for the finger to lift or slide off. See `RefreshHold`.
    bool holdRefresh(bool keepFromEnd, RefreshHold::Refresh refresh) {
        return m_hold.hold(
            *this, [this] { return isPressed(); }, keepFromEnd, std::move(refresh));
    }
    /// Shows the item at `index` anew, as when its picture has come in. The card that a finger is on waits for it to
    /// lift or slide off: a new card in its place would not take the tap.
    void updateCardAtIndex(int index);
    /// Removes the message. See `ScrollMemory` for `keepFromEnd`.
    void startRefresh(bool keepFromEnd);
    void endRefresh();

    void onSaveInstanceState(BackStackState& state) const { ScrollMemory::save(*this, state); }
    /// Takes effect at the next `endRefresh`. `state` may be null.
    void onRestoreInstanceState(const BackStackState* state) { m_memory.restore(state); }
    /// Whether a restored place is still waiting for `endRefresh`.
    bool isBack() const { return m_memory.hasSavedPlace(); }

    /// The content stays aligned with the top of the view.
    void resizeViewHeight(float height);

    /// Takes effect at `endRefresh`.
    void setDisableScrollingIfContentFitsView(bool disable) { m_bStillIfContentFits = disable; }
    /// Keeps a horizontal table from being pulled past its ends.
    void setClamp(bool clamp) { m_bClamp = clamp; }
    /// Set it before the table enters the scene.
    void setSwallowTouches(bool swallow) { m_bSwallowTouches = swallow; }

    /// Lets `autoScrollCellInView` work, and has a tapped card with a menu glide into view.
    void setAutoScrollCellInView(bool autoScroll) { m_bAutoScroll = autoScroll; }
    /// Glides by the least amount that shows all of that cell, or of that row unless `countsCells`, and of the footer
    /// below the last row.
    void autoScrollCellInView(int index, bool countsCells = true);

    void scrollViewDidScroll(ScrollView* view) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;
    bool onWheelScroll(engine::Point distance) override;

protected:
    /// Equal cells need no table of positions, so a reload costs the same however long the list is.
    void _updateCellPositions() override {}
    void _updateContentSize() override;
    engine::Point _offsetFromIndex(int index) override;
    std::optional<int> _indexFromOffset(engine::Point offset) override;

private:
    // The layout is worked out as for a vertical table; these swap the axes, either way, for a horizontal one.
    engine::Size _upright(engine::Size size) const;
    engine::Point _upright(engine::Point point) const;

    engine::Size _uniformCellSize();
    float _lengthOf(const Node* band) const;
    float _slotWidth() const { return _upright(getContentSize()).width / static_cast<float>(m_iColumns); }
    void _placeBands();
    void _addBand(engine::Ref<Node>& band, Node* node);
    void _removeBand(engine::Ref<Node>& band);

    bool _isPressedOn(int index) const;
    void _pressCell(engine::TableViewCell* cell, const engine::Touch& touch);
    bool _pressBand(Node* band, const engine::Touch& touch);
    void _autoScrollInView(float bottom, float top);

    engine::Ref<Node> m_pHeader;
    engine::Ref<Node> m_pFooter;
    engine::Ref<Node> m_pMessage;
    MenuPress m_press;
    ScrollMemory m_memory;
    RefreshHold m_hold;
    RefreshHold m_cardHold{"held cards"};
    std::vector<int> m_vHeldCards;
    int m_iColumns = 1;
    bool m_bStillIfContentFits = false;
    bool m_bClamp = false;
    bool m_bSwallowTouches = false;
    bool m_bAutoScroll = false;
};

}
