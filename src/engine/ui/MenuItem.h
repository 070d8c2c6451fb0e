#pragma once

// The things that a menu holds: a bare item, and items that show a label, pictures, or one of several other items.

#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// A box that can be pressed. Its anchor starts at the centre, and its colour and opacity cascade.
class MenuItem : public Node {
public:
    using Handler = Callback<MenuItem*>;

    static MenuItem* create(Handler handler = {});

    MenuItem();

    /// An item with no handler is inert.
    void setCallback(Handler handler) { m_handler = std::move(handler); }
    /// `function` takes the item or nothing. The target is not kept alive.
    template <class T, class Function>
    void setTarget(T* target, Function function) {
        setCallback(weakCall(target, std::move(function)));
    }

    /// Calls the handler, if the item is enabled. The item outlives the call, whatever the handler removes.
    virtual void activate();
    /// A finger has come onto the item.
    virtual void selected() { m_bSelected = true; }
    /// The finger has left it or lifted; `activate` may follow.
    virtual void unselected() { m_bSelected = false; }
    virtual bool isSelected() const { return m_bSelected; }

    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    /// The item's box in its parent, leaving scale and rotation out.
    Rect rect() const { return {getPosition() - getAnchorPointInPoints(), getContentSize()}; }

protected:
    bool m_bSelected = false;

private:
    Handler m_handler;
    bool m_bEnabled = true;
};

/// Shows any node as its label, zooms while pressed and greys the label while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Handler handler = {});
    bool initWithLabel(Node* label, Handler handler = {});

    /// The label is anchored at its lower left corner, and the item takes its size.
    void setLabel(Node* label);
    Node* getLabel() const { return m_pLabel; }
    /// For a label that is a `LabelProtocol`.
    void setString(std::string_view text);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void _zoomTo(float scale);

    Ref<Node> m_pLabel;
    Color m_enabledColor = kWhite;
    std::optional<float> m_restingScale;  // while it zooms or is zoomed
};

/// A label item made from a text, in the font that was last set for the whole class.
class MenuItemFont : public MenuItemLabel {
public:
    static void setFontName(std::string_view name);
    static void setFontSize(float size);

    static MenuItemFont* create(std::string_view text, Handler handler = {});
    bool initWithString(std::string_view text, Handler handler = {});
};

/// Shows one node at rest, one while pressed and one while disabled. Any of them may be the same node, and a null one
/// falls back to the normal look. They are anchored at their lower left corner; the item takes the normal one's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Handler handler = {});
    bool initWithNormalSprite(Node* normal, Node* selected = nullptr, Node* disabled = nullptr, Handler handler = {});

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image) { _replace(m_pSelected, image); }
    void setDisabledImage(Node* image) { _replace(m_pDisabled, image); }
    Node* getNormalImage() const { return m_pNormal; }
    Node* getSelectedImage() const { return m_pSelected; }
    Node* getDisabledImage() const { return m_pDisabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void _replace(Ref<Node>& look, Node* image);
    void _showCurrentLook();

    Ref<Node> m_pNormal;
    Ref<Node> m_pSelected;
    Ref<Node> m_pDisabled;
};

/// A sprite item made from picture files. An empty name or a missing picture leaves that look out.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(std::string_view normal, std::string_view selected = {},
                                 std::string_view disabled = {}, Handler handler = {});
    bool initWithNormalImage(std::string_view normal, std::string_view selected = {}, std::string_view disabled = {},
                             Handler handler = {});
};

/// Shows one of its sub-items and takes its size. Activating it moves on to the next and then calls the handler.
class MenuItemToggle : public MenuItem {
public:
    using Items = std::vector<Ref<MenuItem>>;

    static constexpr int kNoIndex = -1;

    /// Shows the first sub-item.
    static MenuItemToggle* create(Items subItems = {}, Handler handler = {});

    /// Shows none of them until an index is set.
    void setSubItems(Items subItems);
    void addSubItem(MenuItem* item);
    const Items& getSubItems() const { return m_vSubItems; }

    /// Calls nobody. An index that has no sub-item is ignored.
    virtual void setSelectedIndex(int index);
    int getSelectedIndex() const { return m_iSelectedIndex; }
    /// Null while none shows.
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Items m_vSubItems;
    int m_iSelectedIndex = kNoIndex;
};

}
