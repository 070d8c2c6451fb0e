#pragma once

#include <string>
#include <vector>

#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

namespace editor {

/// What the dialogs that name functions and variables share: their fields, their rows of names, their layout, and the
/// shake that says no. The return key in a field neither submits nor closes.
class NamingDialog : public Dialog, public engine::EditBoxDelegate {
public:
    using Dialog::init;
    bool init(std::string_view title);

    void editBoxEditingDidBegin(engine::EditBox* box) override { box->setPosition(box->getPosition()); }

protected:
    using Boxes = std::vector<engine::Ref<engine::EditBox>>;

    /// A field for dark text.
    engine::EditBox* _makeField(engine::Size size, std::string_view text, std::string_view placeholder = {});
    /// Its bottom edge `gap` below that of `above`, or below 0.
    template <class T>
    T* _addBelow(T* node, const engine::Node* above, float gap);

    /// The texts of the rows, which then go.
    static std::vector<std::string> _takeTexts(Boxes& boxes);
    /// One field per text with a remove button beside it, under `above`; the fields go to `boxes`. Gives the last.
    engine::Node* _addRows(const std::vector<std::string>& texts, const engine::Node* above, Boxes& boxes,
                           engine::Menu::Items& buttons, engine::MenuItem::Handler remove);
    /// The dotted button that adds a row, with its caption on it.
    engine::MenuItem* _addRowButton(const engine::Node* above, std::string_view captionKey, engine::Color color,
                                    bool fitCaption, engine::MenuItem::Handler add);
    /// Fits the body around the content with a margin on every side.
    void layout();
    /// Closes on an empty answer; else shakes and stays open.
    void _answered(const std::string& refusal, Node* sender);
    static int _rowIndex(const Node* sender, const Boxes& boxes);

    static float _margin();
};

template <class T>
T* NamingDialog::_addBelow(T* node, const engine::Node* above, float gap) {
    const float top = above ? above->getBoundingBox().minY() : 0;
    node->setIgnoreAnchorPointForPosition(false);
    const float x = node->getAnchorPoint().x * widthOf(node);
    node->setPosition({x, static_cast<float>(static_cast<int>(top - (heightOf(node) + gap))) +
                              node->getAnchorPoint().y * heightOf(node)});
    return node;
}

}
