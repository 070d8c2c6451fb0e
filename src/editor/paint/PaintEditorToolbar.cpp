/*
 * Builds a column of tool buttons and keeps the chosen one highlighted. A tap reaches the column
 * through the target set on each button; the column first updates the highlights and then runs the
 * button's own callback. Buttons that are not selectable run their callback without changing any
 * highlight. Each button's picture lies over its background and can be swapped later.
 */
#include "editor/paint/PaintEditorToolbar.h"

#include "util/Dp.h"

namespace editor {

namespace {

const char* backgroundOf(EditorToolbarButtonType type, bool selected) {
    switch (type) {
        case EditorToolbarButtonType::Top:
            return selected ? "paint/paint-toolbgtop-selected.png" : "paint/paint-toolbgtop.png";
        case EditorToolbarButtonType::Middle:
            return selected ? "paint/paint-toolbg-selected.png" : "paint/paint-toolbg.png";
        case EditorToolbarButtonType::Bottom:
            return selected ? "paint/paint-toolbgbottom-selected.png" : "paint/paint-toolbgbottom.png";
    }
    return "";
}

}

bool EditorToolbarButton::init(EditorToolbarButtonType type, const std::string& image, Callback callback) {
    // The order matters: index 0 is the normal background and index 1 the selected one, as the
    // toggle methods assume.
    setSubItems({engine::MenuItemImage::create(backgroundOf(type, false)),
                 engine::MenuItemImage::create(backgroundOf(type, true))});
    setSelectedIndex(0);
    m_callback = std::move(callback);
    updatePreviewImage(image);
    return true;
}

void EditorToolbarButton::toggleSelected() {
    // A disabled button keeps the background it has. One with a single background stays on index
    // 0.
    if (isEnabled()) {
        setSelectedIndex(getSubItems().size() > 1 ? 1 : 0);
    }
}

void EditorToolbarButton::toggleNormal() {
    if (isEnabled()) {
        setSelectedIndex(0);
    }
}

void EditorToolbarButton::activate() {
    MenuItem::activate();  // NOLINT(bugprone-parent-virtual-call): the toggle's own would choose this button
}

void EditorToolbarButton::activateCallback() {
    if (m_callback) {
        m_callback(this);
    }
}

void EditorToolbarButton::updatePreviewImage(const std::string& image) {
    if (m_pPreview) {
        m_pPreview->removeFromParent();
    }
    m_pPreview = engine::Sprite::create(image);
    // An empty sprite stands in for a picture that fails to load, so m_pPreview can be used
    // without a check, as setScale is below.
    if (!m_pPreview) {
        m_pPreview = engine::Sprite::create();
    }
    m_pPreview->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    addChild(m_pPreview.get(), 10);
}

bool PaintEditorToolbarButton::init(EditorToolbarButtonType type, const std::string& image, Callback callback,
                                    float scale, bool selectable) {
    m_bSelectable = selectable;
    EditorToolbarButton::init(type, image, std::move(callback));
    m_pPreview->setScale(scale);
    return true;
}

void PaintEditorToolbarButton::toggleSelected() {
    if (m_bSelectable) {
        EditorToolbarButton::toggleSelected();
    }
}

void PaintEditorToolbarButton::toggleNormal() {
    if (m_bSelectable) {
        EditorToolbarButton::toggleNormal();
    }
}

void PaintEditorToolbarButton::updatePreviewImage(const std::string& image, float scale) {
    EditorToolbarButton::updatePreviewImage(image);
    // The picture was just replaced by a new sprite, so the scale has to be applied again.
    m_pPreview->setScale(scale);
}

bool EditorToolbar::init(int x, int y, const std::vector<EditorToolbarButton*>& buttons, float scale) {
    if (!Node::init()) {
        return false;
    }
    m_fCell = dp(73) * scale;
    // `y` is the top edge of the column, and buttons are placed by their centres. With a cell of
    // 73 and `y` at 600, 563.5 is cut to 563, and the next button sits at 490.
    const int top = static_cast<int>(y - m_fCell / 2);
    engine::Menu::Items items;
    for (size_t i = 0; i < buttons.size(); ++i) {
        EditorToolbarButton* button = buttons[i];
        button->setTarget(this, [this, button] { _buttonSelected(button); });
        button->setScale(scale);
        button->setPosition({x + m_fCell / 2, top - static_cast<float>(i) * m_fCell});
        button->setTag(static_cast<int>(i));
        m_vButtons.emplace_back(button);
        items.emplace_back(button);
    }
    if (!m_vButtons.empty()) {
        // Only the highlight is set here; the first button's callback does not run.
        m_vButtons.front()->toggleSelected();
    }
    m_pMenu = engine::Menu::create(items);
    m_pMenu->setPosition({});
    addChild(m_pMenu.get(), 5);
    return true;
}

void EditorToolbar::setTouchPriority(int priority) {
    m_pMenu->setTouchPriority(priority);
}

void EditorToolbar::_buttonSelected(EditorToolbarButton* button) {
    if (button->isSelectable()) {
        // Clearing them all first leaves exactly one highlighted. The callback comes last and so
        // sees the new state.
        for (const auto& other : m_vButtons) {
            other->toggleNormal();
        }
        button->toggleSelected();
    }
    button->activateCallback();
}

void PaintEditorToolbar::updateButtonImage(int index, const std::string& image, float scale) {
    if (index < 0 || index >= static_cast<int>(getButtons().size())) {
        return;
    }
    // Only this button type has the scaled version; another type at that index is left as it is.
    if (auto* button = dynamic_cast<PaintEditorToolbarButton*>(getButtons()[index].get())) {
        button->updatePreviewImage(image, scale);
    }
}

}
