#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "widgets/cards/TableViewAdapter.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/BackStackState.h"

namespace appui {

/// The grid of cards that every community list shows, whatever it lists: the items of one fill, the adapter that
/// shows them on `Card`s, and the table. An `Item` has `getId`; a blocked list has `isBlocked(id)`.
template <class Item, class Card, class Listener>
class CommunityGrid {
public:
    using Items = std::vector<engine::Ref<Item>>;
    using Adapter = TableViewAdapter<Items, Item, Card, Listener>;
    /// In points.
    static constexpr engine::Size kCellSize{307.2f, 305.5f};

    /// What one fill showed of what it was given.
    struct Fill {
        size_t offered = 0;
        size_t shown = 0;
        bool allBlocked() const { return offered > 0 && shown == 0; }
    };

    /// Makes the table view, with its lower left corner at the owner's origin, and adds it to `owner`. The view
    /// takes its place from `state` at its first `end`. `state` may be null.
    VexlorMultiColumnTableView* build(engine::Node* owner, engine::Size viewSize, Listener* listener,
                                      const BackStackState* state) {
        m_pOwner = owner;
        m_pAdapter = Adapter::create(&m_vItems, engine::Size(dp(kCellSize.width), dp(kCellSize.height)), listener);
        m_pTable = VexlorMultiColumnTableView::create(m_pAdapter.get(), viewSize);
        m_pTable->setDelegate(m_pAdapter.get());
        m_pTable->configureVexlorMultiColumnTableView({});
        m_pTable->onRestoreInstanceState(state);
        owner->addChild(m_pTable.get(), depth::kContent);
        return m_pTable;
    }
    VexlorMultiColumnTableView* table() const { return m_pTable; }
    const Items& items() const { return m_vItems; }

    /// Empties the list and removes the table's message; `keepFromEnd` as for `startRefresh`.
    void begin(bool keepFromEnd) {
        m_vItems.clear();
        m_pTable->startRefresh(keepFromEnd);
    }
    /// Adds those of `items` that are not blocked, each after `prepare(item)`, and reloads the table when there are
    /// any.
    template <class Blocked, class Prepare>
    Fill add(const Items& items, const Blocked& blocked, Prepare prepare) {
        Fill fill{.offered = items.size()};
        for (const engine::Ref<Item>& item : items) {
            if (!item || blocked.isBlocked(item->getId())) continue;
            prepare(item.get());
            m_vItems.push_back(item);
            ++fill.shown;
        }
        if (fill.shown > 0) m_pTable->reloadData();
        return fill;
    }
    void end() { m_pTable->endRefresh(); }

    /// The visible card of the first item with that id, or null.
    Card* findCard(std::string_view id) const {
        const int index = _indexOf(id);
        return index < 0 ? nullptr : dynamic_cast<Card*>(m_pTable->cellAtIndex(index));
    }
    void updateCellForId(std::string_view id) {
        if (const int index = _indexOf(id); index >= 0) m_pTable->updateCardAtIndex(index);
    }
    /// The answer to the request for an item's screenshot has come: one that brought none leaves the card to stop
    /// waiting for it.
    void screenshotAnswered(std::string_view id) {
        const int index = _indexOf(id);
        if (index < 0) return;
        if (!m_vItems[index]->hasScreenshot()) m_vItems[index]->setScreenshotUnavailable();
        m_pTable->updateCardAtIndex(index);
    }

protected:
    int _indexOf(std::string_view id) const {
        for (size_t i = 0; i < m_vItems.size(); ++i) {
            if (m_vItems[i]->getId() == id) return static_cast<int>(i);
        }
        return -1;
    }

    engine::Node* m_pOwner = nullptr;
    Items m_vItems;
    engine::Ref<Adapter> m_pAdapter;
    engine::Ref<VexlorMultiColumnTableView> m_pTable;
};

}
