/*
 * Builds the labels, buttons, number fields and name boxes that the property panels share, and
 * fits a list's scroll content to its rows. The builders keep no state and leave the place of what
 * they make to the caller. fitRows has to run after the rows are placed and the list's view has
 * its final size, since it measures both.
 */
#include "editor/properties/PropertiesPanel.h"

#include <algorithm>
#include <limits>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"

using namespace engine;

namespace editor {

namespace {

constexpr float kFontSize = 20;
constexpr float kFieldHeight = 48;
constexpr float kFieldTextInset = 4;
constexpr std::string_view kField = "controls/input.png";

}

Label* PropertiesPanel::makePanelLabel(Node* parent, std::string_view text) {
    Label* label = makeLabel(text, dp(kFontSize), {.color = kLabelColor});
    label->setAnchorPoint(Anchor::Left);
    if (parent) parent->addChild(label);
    return label;
}

MenuItem* PropertiesPanel::makeAddButton(std::string_view text, MenuItem::Handler tapped) {
    using namespace rows;
    constexpr float kLabelInset = 16;  // points between the text's end and the field's
    Node* look = makeGroup({0, dp(kAddHeight)});
    Sprite* plus = makeSprite("ide/prop-add.png");
    plus->setPosition({dp(kAddHeight) / 2, dp(kAddHeight) / 2});
    look->addChild(plus);
    Sprite* dotted = makeSprite("controls/input-dotted.png");
    dotted->setAnchorPoint(Anchor::Left);
    dotted->setPosition({dp(kAddHeight + kGap), dp(kAddHeight) / 2});
    look->addChild(dotted);
    Label* label = makePanelLabel(look, text);
    label->setPosition({dotted->getPositionX() + dp(kGap), dp(kAddHeight) / 2});
    shrinkToFit(label, {widthOf(dotted) - dp(kLabelInset), 0});
    // The group starts with no width and gets its real size here, once the dotted field's width is
    // known: 55 for the plus, 10 of gap, then the field.
    look->setContentSize({dp(kAddHeight + kGap) + widthOf(dotted), dp(kAddHeight)});
    return SpriteButton::create(look, std::move(tapped));
}

MenuItem* PropertiesPanel::makeNumericField(float width, MenuItem::Handler tapped) {
    const Size size{width, dp(kFieldHeight)};
    MenuItem* field = ImageButton::create(makeFrame(kField, size), makeFrame(kField, size), nullptr, std::move(tapped));
    static_cast<ImageButton*>(field)->setDisableScaleWhenTouched(true);
    field->setAnchorPoint(Anchor::Left);
    Label* text = makeLabel("", dp(kFontSize), {.font = fonts::kPlain});
    text->setAnchorPoint(Anchor::Left);
    text->setPosition({dp(kFieldTextInset), size.height / 2});
    field->addChild(text, 1, kFieldTextTag);
    return field;
}

// Null for a null field, a missing child or a child that is no label, so a caller may pass the
// result of a failed cast and test just the answer.
Label* PropertiesPanel::fieldText(Node* field) {
    return field ? dynamic_cast<Label*>(field->getChildByTag(kFieldTextTag)) : nullptr;
}

EditBox* PropertiesPanel::makeNameBox(Size size, std::string_view text, EditBoxDelegate* delegate) {
    EditBox* box = EditBox::create(size, makeFrame(kField, size));
    box->setFontColor(colors::kWhite);
    box->setFont(fonts::kPlain, dp(kFontSize));
    box->setPlaceHolder("");
    box->setTouchPriority(kTouchPriority);
    box->setInputMode(engine::InputMode::SingleLine);
    box->setInputFlag(engine::InputFlag::Sensitive);
    box->setReturnType(engine::ReturnType::Done);
    box->setAnchorPoint(Anchor::Left);
    box->setText(text);
    box->setDelegate(delegate);
    return box;
}

void PropertiesPanel::fitRows(ScrollView* list, float width, float left, int menuTag) {
    std::vector<Node*> rows;
    for (Node* child : list->getContainer()->getChildren()) {
        // The menu's buttons are measured and moved in place of the menu; moving both would shift
        // the buttons twice. Boxes of both kinds are compared directly, so the menu has to stand
        // at the container's origin.
        if (child->getTag() == menuTag) {
            for (Node* button : child->getChildren()) rows.push_back(button);
        } else {
            rows.push_back(child);
        }
    }
    const float viewHeight = list->getViewSize().height;
    if (rows.empty()) {
        list->setContentSize({width, viewHeight});
        return;
    }
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    float leftmost = std::numeric_limits<float>::max();
    for (const Node* row : rows) {
        const Rect box = row->getBoundingBox();
        lowest = std::min(lowest, box.minY());
        highest = std::max(highest, box.maxY());
        leftmost = std::min(leftmost, box.minX());
    }
    const float height = std::max(viewHeight, highest - lowest);
    list->setContentSize({width, height});
    // With a view 300 high and rows from -20 to 400, the content is 420 high and the rows move up
    // by 20, to fill 0 to 420. Rows lower than the view hang from its top instead.
    const Point shift{left - leftmost, height - highest};
    for (Node* row : rows) row->setPosition(row->getPosition() + shift);
    // Shows the top of the content: -120 in that example, 0 when everything fits.
    list->setContentOffset({0, viewHeight - height});
}

}
