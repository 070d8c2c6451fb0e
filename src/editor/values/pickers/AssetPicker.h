#pragma once

#include <span>
#include "editor/blocks/RenderLabelInput.h"
#include "editor/values/ScrolledMenuTouches.h"

#include "editor/values/pickers/AssetLists.h"
#include "widgets/dialogs/Dialog.h"

namespace engine {
class ScrollView;
}

namespace editor {

/// A scrolling grid of six columns of pictures with captions. Touching one puts its name into the socket.
class AssetPicker : public Dialog {
public:
    /// The pictures are `folder` + name + ".png", where a variant "wool:1" is "wool-d1".
    static AssetPicker* create(RenderLabelInput* socket, std::span<const AssetInfo> table, std::string_view folder) {
        return engine::create<AssetPicker>(socket, table, folder);
    }
    using Dialog::init;
    bool init(RenderLabelInput* socket, std::span<const AssetInfo> table, std::string_view folder);

    static std::string pictureFile(std::string_view folder, std::string_view name);
    engine::MenuItem* createAssetButton(const std::string& picture, std::string_view caption, std::string_view name);
    void assetSelected(engine::MenuItem* item);

    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    engine::Menu* getGrid() const { return m_pGrid; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    static constexpr int kColumns = 6;

private:
    engine::Ref<RenderLabelInput> m_pInput;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::Menu* m_pGrid = nullptr;
    ScrolledMenuTouches m_touches;
    std::vector<std::string> m_vNames;
};

}
