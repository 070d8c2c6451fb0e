#pragma once

// A list of numbered cards, for whatever needs something in a table.

#include <string>
#include <vector>

#include "widgets/cards/TableViewAdapter.h"
#include "widgets/menus/MenuInterfaces.h"

namespace test {

class SampleCards;

struct SampleItem : engine::Object {
    explicit SampleItem(int number) : number(number) {}
    int getTag() const { return tag; }

    int number;
    int tag = 0;
};

/// Shows "Card N", and a button "More N" in a strip at the bottom that otherwise takes no taps.
class SampleCard : public appui::VexlorCard, public ObjectWithMenu, public appui::ObjectWithAdjustedRect {
public:
    static constexpr engine::Size kSize{300, 250};
    static constexpr float kStripHeight = 80;

    static SampleCard* create(SampleItem* item, engine::Size size);

    void setListener(SampleCards* list) { m_pList = list; }
    void update(SampleItem* item);
    using Node::update;

    void tableCellTouched() override;
    engine::Menu* getMenu() override { return m_pMenu; }
    bool hasAdjustedRect() const override { return true; }
    engine::Rect adjustedRect() const override;

private:
    SampleCards* m_pList = nullptr;
    engine::Menu* m_pMenu = nullptr;
    std::string m_sNumber;
};

/// Shows "New".
class SampleCreateCard : public appui::VexlorCard {
public:
    static SampleCreateCard* create(SampleItem* item, engine::Size size);

    void setListener(SampleCards*) {}
    void update(SampleItem*) {}
    using Node::update;
};

/// Owns the items, their adapter and a table, as a screen does.
class SampleCards {
public:
    using Items = std::vector<engine::Ref<SampleItem>>;
    using Adapter = appui::TwoCardTableViewAdapter<Items, SampleItem, SampleCard, SampleCreateCard, SampleCards>;

    SampleCards(int count, engine::Size viewSize, engine::Size cellSize = SampleCard::kSize);

    /// Adds or drops items at the end, and reloads the table.
    void resize(int count);

    Items items;
    engine::Ref<Adapter> adapter;
    engine::Ref<appui::VexlorMultiColumnTableView> table;
    /// The texts of the cards and buttons that were tapped.
    std::vector<std::string> taps;
};

}
