#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace editor {

enum class EditorToolbarButtonType { Top = 0, Middle = 1, Bottom = 2 };

/// A button of a tool column: a background that shows whether it is the chosen one, and a picture over it.
class EditorToolbarButton : public engine::MenuItemToggle {
public:
    using Callback = std::function<void(EditorToolbarButton*)>;

    bool init(EditorToolbarButtonType type, const std::string& image, Callback callback);

    virtual void toggleSelected();
    virtual void toggleNormal();
    virtual bool isSelectable() const { return true; }
    /// Only tells the tool bar; the tool bar decides what shows as chosen.
    void activate() override;
    void activateCallback();
    void updatePreviewImage(const std::string& image);
    engine::Sprite* getPreviewImage() const { return m_pPreview.get(); }

protected:
    engine::Ref<engine::Sprite> m_pPreview;
    Callback m_callback;
};

class PaintEditorToolbarButton : public EditorToolbarButton {
public:
    static PaintEditorToolbarButton* create(EditorToolbarButtonType type, const std::string& image, Callback callback,
                                            float scale = 1, bool selectable = true) {
        return engine::create<PaintEditorToolbarButton>(type, image, std::move(callback), scale, selectable);
    }
    bool init(EditorToolbarButtonType type, const std::string& image, Callback callback, float scale, bool selectable);

    void toggleSelected() override;
    void toggleNormal() override;
    bool isSelectable() const override { return m_bSelectable; }
    void updatePreviewImage(const std::string& image, float scale);

private:
    bool m_bSelectable = true;
};

/// A column of tool buttons hanging down from a point, one of them shown as chosen.
class EditorToolbar : public engine::Node {
public:
    bool init(int x, int y, const std::vector<EditorToolbarButton*>& buttons, float scale);
    void setTouchPriority(int priority);
    const std::vector<engine::Ref<EditorToolbarButton>>& getButtons() const { return m_vButtons; }
    /// The height of one button.
    float getCellSize() const { return m_fCell; }
    void _buttonSelected(EditorToolbarButton* button);

private:
    engine::Ref<engine::Menu> m_pMenu;
    std::vector<engine::Ref<EditorToolbarButton>> m_vButtons;
    float m_fCell = 0;
};

class PaintEditorToolbar : public EditorToolbar {
public:
    static PaintEditorToolbar* create(int x, int y, const std::vector<EditorToolbarButton*>& buttons, float scale) {
        return engine::create<PaintEditorToolbar>(x, y, buttons, scale);
    }
    void updateButtonImage(int index, const std::string& image, float scale);
};

}
