/*
 * Gives menu items their looks and their reaction to being pressed, switched off and activated. A
 * menu calls selected() and unselected() as the finger moves, then activate(), which ends in the
 * base class calling the handler if the item is enabled. Label items zoom around a remembered
 * scale, sprite items show one of up to three child nodes, and toggles show one sub-item at a time
 * and pass their state on to it. The sprite and toggle overrides call the base first, since the
 * look is chosen from the state it keeps.
 */
#include "engine/ui/MenuItem.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Immortal.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr int kZoomTag = 0x200D;
constexpr float kZoom = 1.2f;
constexpr float kZoomSeconds = 0.1f;
constexpr Color kDisabledLabel = Color::grey(126);

struct ItemFont {
    std::string name = "Helvetica";
    float size = 32;
};

// An empty file name means no image, and _showCurrentLook() then uses the normal one in its place.
Sprite* optionalSprite(std::string_view file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

}

MenuItem* MenuItem::create(Handler handler) {
    auto* item = engine::create<MenuItem>();
    item->setCallback(std::move(handler));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void MenuItem::activate() {
    // The handler may drop the last reference to the item, so autorelease holds it beyond the
    // call.
    if (m_bEnabled) notify(m_handler, autorelease(this));
}

MenuItemLabel* MenuItemLabel::create(Node* label, Handler handler) {
    auto* item = engine::create<MenuItemLabel>();
    return item->initWithLabel(label, std::move(handler)) ? item : nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, Handler handler) {
    setLabel(label);
    setCallback(std::move(handler));
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    const Ref<Node> old = std::exchange(m_pLabel, label);
    // Setting the same label again keeps it as a child and only renews its anchor and the item's
    // size. Null removes the old label and leaves the size as it was.
    if (old && old != label) removeChild(old);
    if (!label) return;
    if (old != label) addChild(label);
    label->setAnchorPoint({});
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(std::string_view text) {
    auto* label = dynamic_cast<LabelProtocol*>(m_pLabel.get());
    if (!label) return;
    label->setString(text);
    // New text has a new size, and Menu tests touches against the item's content size, not the
    // label's.
    setContentSize(m_pLabel->getContentSize());
}

void MenuItemLabel::activate() {
    // A menu calls unselected() just before this, which starts the zoom back. It is cut short
    // here, so the handler finds the item at its resting scale and may change that scale without
    // the action overwriting it.
    if (const std::optional<float> resting = std::exchange(m_restingScale, std::nullopt)) {
        stopActionByTag(kZoomTag);
        setScale(*resting);
    }
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // Taken only when no zoom is under way. An item resting at 1 and pressed again while shrinking
    // through 1.1 would otherwise take 1.1 as its rest and grow to 1.32 instead of 1.2.
    if (!m_restingScale) m_restingScale = getScale();
    _zoomTo(*m_restingScale * kZoom);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    if (m_restingScale) _zoomTo(*m_restingScale);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The colour is saved only on a real change, as a second disabling would save the grey as the
    // enabled colour. The base is called last because this test needs the old state.
    if (m_pLabel && enabled != isEnabled()) {
        if (!enabled) m_enabledColor = m_pLabel->getColor();
        m_pLabel->setColor(enabled ? m_enabledColor : kDisabledLabel);
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::_zoomTo(float scale) {
    // While the item is still pressed, the resting scale is needed for the way back. Once back it
    // is forgotten, so that the next press reads whatever scale has been set since.
    const auto arrived = [this] {
        if (!m_bSelected) m_restingScale.reset();
    };
    // Stops the earlier zoom together with the call at its end, leaving one zoom at a time to work
    // on the scale.
    stopActionByTag(kZoomTag);
    runAction(act::tagged(kZoomTag, act::sequence(act::scaleTo(kZoomSeconds, scale), act::call(arrived))));
}

void MenuItemFont::setFontName(std::string_view name) {
    immortal<ItemFont>().name = name;
}

void MenuItemFont::setFontSize(float size) {
    immortal<ItemFont>().size = size;
}

MenuItemFont* MenuItemFont::create(std::string_view text, Handler handler) {
    auto* item = engine::create<MenuItemFont>();
    return item->initWithString(text, std::move(handler)) ? item : nullptr;
}

bool MenuItemFont::initWithString(std::string_view text, Handler handler) {
    // The shared font is read as the item is made, so a later setFontName() or setFontSize()
    // affects only items initialised afterwards.
    const ItemFont& font = immortal<ItemFont>();
    return initWithLabel(Label::create(text, font.name, font.size), std::move(handler));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
    auto* item = engine::create<MenuItemSprite>();
    return item->initWithNormalSprite(normal, selected, disabled, std::move(handler)) ? item : nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Handler handler) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCallback(std::move(handler));
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    _replace(m_pNormal, image);
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    _showCurrentLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    _showCurrentLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    _showCurrentLook();
}

void MenuItemSprite::_replace(Ref<Node>& look, Node* image) {
    const Ref<Node> old = std::exchange(look, image);
    // One node may serve as several looks. The new image is already in its slot, so the old one is
    // removed only if no slot holds it any more.
    if (old && old != m_pNormal && old != m_pSelected && old != m_pDisabled) removeChild(old);
    // A node that is already a child, being another look of this item, must not be added twice.
    if (image && image->getParent() != this) {
        image->setAnchorPoint({});
        addChild(image);
    }
    _showCurrentLook();
}

void MenuItemSprite::_showCurrentLook() {
    // Disabled wins over pressed. The loop below compares nodes rather than slots, so a node
    // shared by two looks stays visible if either is current.
    Node* current = !isEnabled() ? m_pDisabled : m_bSelected ? m_pSelected : m_pNormal;
    if (!current) current = m_pNormal;
    for (Node* look : {m_pNormal.get(), m_pSelected.get(), m_pDisabled.get()}) {
        if (look) look->setVisible(look == current);
    }
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected, std::string_view disabled,
                                     Handler handler) {
    auto* item = engine::create<MenuItemImage>();
    return item->initWithNormalImage(normal, selected, disabled, std::move(handler)) ? item : nullptr;
}

bool MenuItemImage::initWithNormalImage(std::string_view normal, std::string_view selected, std::string_view disabled,
                                        Handler handler) {
    return initWithNormalSprite(optionalSprite(normal), optionalSprite(selected), optionalSprite(disabled),
                                std::move(handler));
}

MenuItemToggle* MenuItemToggle::create(Items subItems, Handler handler) {
    auto* item = engine::create<MenuItemToggle>();
    item->setSubItems(std::move(subItems));
    // With no sub-items the range check refuses index 0, and the toggle stays without a selected
    // item.
    item->setSelectedIndex(0);
    item->setCallback(std::move(handler));
    return item;
}

void MenuItemToggle::setSubItems(Items subItems) {
    if (MenuItem* shown = getSelectedItem()) removeChild(shown);
    // The shown item was looked up while the index still matched the old list. From here on
    // nothing is shown until setSelectedIndex() is called.
    m_iSelectedIndex = kNoIndex;
    m_vSubItems = std::move(subItems);
    // The other methods use the entries without a check for null.
    std::erase(m_vSubItems, nullptr);
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item) m_vSubItems.emplace_back(item);
}

void MenuItemToggle::setSelectedIndex(int index) {
    if (index == m_iSelectedIndex || index < 0 || index >= std::ssize(m_vSubItems)) return;
    if (MenuItem* shown = getSelectedItem()) {
        // An item taken away while pressed is released first, so it doesn't come back later in its
        // pressed look.
        if (shown->isSelected()) shown->unselected();
        removeChild(shown, false);
    }
    m_iSelectedIndex = index;
    MenuItem* item = getSelectedItem();
    setContentSize(item->getContentSize());
    // Menu items are anchored at their centre, so one of 80 by 40 is put at (40, 20) and fills the
    // toggle's box exactly.
    item->setPosition(item->getContentSize().center());
    addChild(item, 0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return m_iSelectedIndex == kNoIndex ? nullptr : m_vSubItems[m_iSelectedIndex].get();
}

void MenuItemToggle::activate() {
    // Steps on before the handler is called, so the handler reads the new index. With three items,
    // 2 is followed by 0. A single item stays as it is, and the handler still runs.
    if (isEnabled() && !m_vSubItems.empty()) {
        setSelectedIndex((m_iSelectedIndex + 1) % static_cast<int>(m_vSubItems.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* shown = getSelectedItem()) shown->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* shown = getSelectedItem()) shown->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are included, so each has the right state when its turn comes.
    for (const auto& item : m_vSubItems) item->setEnabled(enabled);
}

}
