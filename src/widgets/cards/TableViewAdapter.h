#pragma once

// Show a list of items as cards. An adapter is both the data source and the delegate of a table view:
//
//     m_pAdapter = Adapter::create(&m_vProjects, cellSize, this);
//     m_pTable = VexlorMultiColumnTableView::create(m_pAdapter, size);
//     m_pTable->setDelegate(m_pAdapter);
//
// The owner holds the adapter and the container. A `Container` has `size` and `[]`, like a `std::vector<Ref<Item>>`.

#include "widgets/cards/VexlorCard.h"
#include "widgets/scroll/VexlorMultiColumnTableView.h"

namespace appui {

/// The container of an owner that can count its items and hand them out.
template <class Owner, class Item>
class DataSourceAdapter {
public:
    explicit DataSourceAdapter(Owner* owner) : m_pOwner(owner) {}

    size_t size() const { return m_pOwner->getNotDeletedImagesCount(); }
    Item* operator[](size_t index) const { return m_pOwner->getNotDeletedImageAt(static_cast<int>(index)); }

private:
    Owner* m_pOwner;
};

/// What the two adapters share.
template <class Container, class Item, class Listener>
class CardAdapter : public engine::Object, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using Table = engine::TableView;
    using Cell = engine::TableViewCell;

    /// `owner` becomes the listener of every card, and may be null.
    CardAdapter(const Container* items, engine::Size cellSize, Listener* owner)
        : m_pItems(items), m_cellSize(cellSize), m_pOwner(owner) {}

    int numberOfCellsInTableView(Table*) override { return static_cast<int>(m_pItems->size()); }
    engine::Size cellSizeForTable(Table*) override { return m_cellSize; }

    void tableCellTouched(Table*, Cell* cell) override { _card(cell).tableCellTouched(); }
    void tableCellHighlight(Table*, Cell* cell) override { _card(cell).highlight(); }
    void tableCellUnhighlight(Table*, Cell* cell) override { _card(cell).unhighlight(); }
    void tableCellWillRecycle(Table*, Cell* cell) override { _card(cell).willRecycle(); }

protected:
    Item* _itemAt(int index) const { return (*m_pItems)[index]; }

    /// Shows `item` on `reusable`, or on a new card if that is null. No item leaves its place empty.
    template <std::derived_from<VexlorCard> Card>
    Card* _cardFor(Item* item, Cell* reusable) const {
        if (!item) return nullptr;
        auto* card = dynamic_cast<Card*>(reusable);
        if (!card) {
            card = Card::create(item, m_cellSize);
            if (!card) return nullptr;
            card->setListener(m_pOwner);
        }
        card->update(item);
        return card;
    }

private:
    static VexlorCard& _card(Cell* cell) { return static_cast<VexlorCard&>(*cell); }

    const Container* m_pItems;
    engine::Size m_cellSize;
    Listener* m_pOwner;
};

/// Shows every item on a `Card`.
template <class Container, class Item, class Card, class Listener>
class TableViewAdapter : public CardAdapter<Container, Item, Listener> {
public:
    static TableViewAdapter* create(const Container* items, engine::Size cellSize, Listener* owner) {
        return engine::autorelease(engine::makeRef<TableViewAdapter>(items, cellSize, owner));
    }
    using CardAdapter<Container, Item, Listener>::CardAdapter;

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int index) override {
        return this->template _cardFor<Card>(this->_itemAt(index), table->dequeueCell());
    }
};

/// Shows the items whose `getTag` is 0 on a `Card`, and the others on a `CreateCard`.
template <class Container, class Item, class Card, class CreateCard, class Listener>
class TwoCardTableViewAdapter : public CardAdapter<Container, Item, Listener> {
public:
    static TwoCardTableViewAdapter* create(const Container* items, engine::Size cellSize, Listener* owner) {
        return engine::autorelease(engine::makeRef<TwoCardTableViewAdapter>(items, cellSize, owner));
    }
    using CardAdapter<Container, Item, Listener>::CardAdapter;

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int index) override {
        Item* item = this->_itemAt(index);
        if (!item) return nullptr;
        const int kind = item->getTag();
        auto* grid = dynamic_cast<VexlorMultiColumnTableView*>(table);
        engine::TableViewCell* cell = grid ? grid->dequeueCellWithTag(kind) : nullptr;
        // NOLINTNEXTLINE(bugprone-branch-clone): the two kinds of card are one type in some adapters only.
        if (kind == 0) {
            cell = this->template _cardFor<Card>(item, cell);
        } else {
            cell = this->template _cardFor<CreateCard>(item, cell);
        }
        if (cell) cell->setTag(kind);
        return cell;
    }
};

}
