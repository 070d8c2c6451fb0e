/*
 * Declares the strip as the meeting point of three interfaces: its cards report taps, its footer
 * asks for a new frame, and changes to the frames are announced to it. Requests leave through a
 * single listener, set after creation, and are dropped while there is none. The manager and the
 * listener are held as plain pointers and not owned, so both must outlive the strip or at least
 * its last use of them.
 */
#pragma once

#include <memory>

#include "editor/paint/AddImageFooter.h"
#include "editor/paint/PaintEditorImage.h"
#include "editor/paint/PaintEditorImageCard.h"
#include "editor/paint/PaintEditorImageSelectorListener.h"
#include "engine/scene/LayerColor.h"
#include "widgets/cards/TableViewAdapter.h"

namespace engine {
class NineSlice;
}

namespace editor {

class ImageSelectorFlyoutMenu;

/// The strip of frames beside the paint editor's canvas: a card for each frame not deleted, the frame being edited
/// marked, and buttons to play them, to copy the frame, to add one and, on the marked card, a menu to move, rename
/// or delete it. It decides nothing: every request goes to its listener.
class PaintEditorImageSelector : public engine::LayerColor,
                                 public PaintEditorImageCardListener,
                                 public AddImageFooterListener,
                                 public PaintEditorImageDataListener {
public:
    static constexpr float kWidth = 140;  ///< in points
    // The card's content of 120 by 90 sits in the middle, which leaves 10 points on each side.
    static constexpr engine::Size kCellSize{140, 110};

    // The items of the frame's menu.
    static constexpr int kMoveUp = 11;
    static constexpr int kMoveDown = 12;
    static constexpr int kRename = 13;
    static constexpr int kDelete = 14;

    // The height is used as given, while the width comes from kWidth and is converted from points.
    static PaintEditorImageSelector* create(PaintEditorImageManager* manager, int height, uint8_t baseOpacity) {
        return engine::create<PaintEditorImageSelector>(manager, height, baseOpacity);
    }
    using LayerColor::init;
    // This declaration alone would hide the init overloads of LayerColor; the using line above
    // keeps them callable.
    bool init(PaintEditorImageManager* manager, int height, uint8_t baseOpacity);
    ~PaintEditorImageSelector() override;
    void setListener(PaintEditorImageSelectorListener* listener) { m_pListener = listener; }

    /// Fades every part; the background keeps its own share.
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

    void onCardTouched(int id) override;
    void onCardContextMenuSelected(int id) override;
    void onFooterSelected() override;
    // Needed after frames are added, removed, moved or copied; the strip does not watch the
    // manager by itself.
    void onDataChanged(PaintEditorImageManager* manager) override;
    // Redraws the selected frame's card alone, without rereading which frame is selected.
    void onCurrentSelectionChanged() override;

    bool onTouchBegan(const engine::Touch& touch) override;

    void _onMenuItemSelected(engine::MenuItem* item);
    void _menuDismiss();
    // The strip's own record, which can lag behind the manager's until onDataChanged is called.
    int getSelectedId() const { return m_iSelectedId; }
    engine::MenuItem* getPlayButton() const { return m_pPlayButton; }
    engine::MenuItem* getDuplicateButton() const { return m_pDuplicateButton; }
    // Null while no menu is open.
    ImageSelectorFlyoutMenu* getContextMenu() const { return m_pContextMenu.get(); }
    AddImageFooter* getFooter() const { return m_pFooter; }
    appui::VexlorMultiColumnTableView* getTable() const { return m_pTable.get(); }
    // The index counts only frames that are not deleted.
    PaintEditorImageCard* _findCardByIndex(int index) const;

private:
    using Frames = appui::DataSourceAdapter<PaintEditorImageManager, PaintEditorImage>;
    using Adapter = appui::TwoCardTableViewAdapter<Frames, PaintEditorImage, PaintEditorImageCard, PaintEditorImageCard,
                                                   PaintEditorImageCardListener>;

    void _editImage(int id);
    void _importImages(engine::MenuItem* sender);
    void _deleteImage(int id);
    void _renameImage(int id);
    void _changeImageOrder(int id, int direction);
    void _onImageOpSelected(int id, int tag);
    void _configurePlayButton();
    void _playSelected(engine::MenuItem* sender);
    void _duplicateSelected(engine::MenuItem* sender);
    static void _addMenuItem(engine::Menu::Items& items, std::string_view icon, std::string_view text, int tag,
                             bool enabled, engine::MenuItem::Handler handler);
    void _applyOpacity(engine::Node* node, uint8_t opacity);

    PaintEditorImageManager* m_pManager = nullptr;
    PaintEditorImageSelectorListener* m_pListener = nullptr;
    // Declared before the adapter and the table, which work on it through a plain pointer: members
    // are destroyed in reverse order, so the strip lets go of those two first.
    std::unique_ptr<Frames> m_pFrames;
    engine::Ref<Adapter> m_pAdapter;
    engine::Ref<appui::VexlorMultiColumnTableView> m_pTable;
    // The scene holds the open menu as a child as well, so dropping this reference alone does not
    // take it off the screen.
    engine::Ref<ImageSelectorFlyoutMenu> m_pContextMenu;
    engine::Ref<engine::NineSlice> m_pBackground;
    engine::Ref<engine::MenuItem> m_pPlayButton;
    engine::MenuItem* m_pDuplicateButton = nullptr;
    AddImageFooter* m_pFooter = nullptr;
    // The background's opacity when the strip is fully opaque; setOpacity scales it down from
    // there.
    uint8_t m_iBaseOpacity = 255;
    // An image id, not an index, so it stays right when frames change places.
    int m_iSelectedId = 0;
};

}
