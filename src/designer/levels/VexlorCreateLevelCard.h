/*
 * Declares a table cell whose init builds the children, whose update rebuilds them and whose taps
 * go to a listener.
 */
#pragma once

#include "designer/levels/LevelCardListeners.h"
#include "widgets/cards/VexlorCard.h"

namespace engine {
class Label;
class NineSlice;
}

namespace runtime {
class LevelSummary;
}

namespace appui {

/// The first card of the level navigator, which adds a level when tapped.
class VexlorCreateLevelCard : public VexlorCard {
public:
    static VexlorCreateLevelCard* create(runtime::LevelSummary* level, engine::Size cellSize) {
        return engine::create<VexlorCreateLevelCard>(level, cellSize);
    }
    using VexlorCard::init;
    /// The level is not used.
    bool init(runtime::LevelSummary* level, engine::Size cellSize);
    using Node::update;
    void update(runtime::LevelSummary* level);
    void tableCellTouched() override;
    void setListener(VexlorCreateLevelCardListener* listener) { m_pListener = listener; }
    void setSize(engine::Size size);

private:
    // Plain pointers to nodes held by the scene tree. setSize uses the frame and label unchecked,
    // so it may only be called once init has made them.
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pPicture = nullptr;
    engine::Label* m_pLabel = nullptr;
    // May stay null; a tap then does nothing.
    VexlorCreateLevelCardListener* m_pListener = nullptr;
    engine::Size m_cardSize;
};

}
