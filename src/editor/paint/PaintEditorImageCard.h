#pragma once

#include "engine/ui/MenuItem.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/menus/MenuInterfaces.h"

namespace engine {
class Label;
class Menu;
}

namespace editor {

class PaintEditorImage;

/// What a frame's card reports.
class PaintEditorImageCardListener {
public:
    virtual ~PaintEditorImageCardListener() = default;
    virtual void onCardTouched(int id) = 0;
    virtual void onCardContextMenuSelected(int id) = 0;
};

/// One frame in the frame strip: its picture, and for the frame being edited its name, a frame round it and the
/// button of its menu.
class PaintEditorImageCard : public appui::VexlorCard, public ObjectWithMenu {
public:
    static constexpr engine::Size kContentSize{120, 90};  ///< in points

    static PaintEditorImageCard* create(PaintEditorImage* frame, engine::Size cellSize);
    void setListener(PaintEditorImageCardListener* listener) { m_pListener = listener; }
    void update(PaintEditorImage* frame);
    void willRecycle();
    void tableCellTouched() override;
    void _onContextMenuSelected(engine::MenuItem* sender);
    engine::Menu* getMenu() override { return m_pMenu; }

    int getImageId() const { return m_iImageId; }
    engine::MenuItem* getMoreButton() const { return m_pMoreButton; }
    engine::Label* getNameLabel() const { return m_pNameLabel; }

private:
    int m_iImageId = -1;
    engine::Node* m_pNameBar = nullptr;
    engine::Label* m_pNameLabel = nullptr;
    engine::MenuItem* m_pMoreButton = nullptr;
    engine::Menu* m_pMenu = nullptr;
    PaintEditorImageCardListener* m_pListener = nullptr;
};

}
