// The tool column's buttons and the pop-ups that set the tools.

#include <fmt/format.h>

#include "editor/paint/PaintEditor.h"
#include "engine/render/NineSlice.h"
#include "util/Dp.h"

namespace editor {

using engine::Color;
using engine::Point;

namespace {

// The list ends with nullptr, which is what stops the loop in stampToolSelected, so new names go
// before it.
const char* const kBrushes[] = {
    "b_8ball.png",   "b_invader1.png",   "b_wheel.png",       "b_alien.png",   "b_ladybug.png",     "b_apple.png",
    "b_octopus.png", "b_balloon.png",    "b_pirate-flag.png", "b_bird.png",    "b_pirateflag2.png", "b_butterfly.png",
    "b_planet.png",  "b_butterfly2.png", "b_puffer.png",      "b_candy.png",   "b_raindrop.png",    "b_clover.png",
    "b_robot1.png",  "b_cupcake.png",    "b_robot2.png",      "b_disco.png",   "b_rocket.png",      "b_fish2.png",
    "b_tennis.png",  "b_flower.png",     "b_trex.png",        "b_flower2.png", "b_turtle.png",      "b_football.png",
    "b_ufo.png",     "b_heart.png",      "b_unicorn.png",     nullptr};

// Both shape tables are indexed by tool number minus kLine, so their order must match each other
// and the tool constants from kLine to kFilledEllipse.
const char* const kShapeIcons[] = {"paint/paint-toolLine.png", "paint/paint-toolRectangle.png",
                                   "paint/paint-toolFilledRectangle.png", "paint/paint-toolEllipse.png",
                                   "paint/paint-toolFilledEllipse.png"};
const char* const kShapeButtons[] = {"Line", "Rectangle", "FilledRectangle", "Ellipse", "FilledEllipse"};

// Returns null when the swatch picture is missing, and the caller then leaves that size out. Even
// at opacity 0 the swatch is needed, since it gives the node its size and the dot its centre.
engine::Node* sizeSwatch(Color tint, uint8_t opacity, float radius, engine::ColorF dot) {
    engine::Sprite* swatch = engine::Sprite::create("paint/sizeSwatch.png");
    if (!swatch) {
        return nullptr;
    }
    engine::Node* node = engine::Node::create();
    node->setContentSize(swatch->getContentSize());
    const Point centre{swatch->getContentSize().width / 2, swatch->getContentSize().height / 2};
    swatch->setColor(tint);
    swatch->setOpacity(opacity);
    swatch->setPosition(centre);
    node->addChild(swatch);
    engine::DrawNode* mark = engine::DrawNode::create();
    mark->drawDot(centre, radius, dot);
    node->addChild(mark, 1);
    return node;
}

}

// Appends the buttons to `out` and returns the one for `currentSize`. A size set with the slider
// may match none: 20 lies between 16 and 32, so the result is null and nothing is marked.
EditorToolPropertiesButton* PaintEditor::_getSizeButtons(int currentSize,
                                                         std::vector<EditorToolPropertiesButton*>& out) {
    // Pairs of tool size and dot radius. The radius is for show only and does not keep pace with
    // the size: 16 gets a radius of 8, but 64 gets 20. Only the size is stored in the button.
    static constexpr std::pair<int, float> kSizes[] = {{1, 2}, {8, 4}, {16, 8}, {32, 16}, {64, 20}};
    EditorToolPropertiesButton* current = nullptr;
    for (const auto& [size, radius] : kSizes) {
        engine::Node* normal = sizeSwatch({33, 138, 197}, 0, dp(radius), engine::ColorF(Color{16, 101, 165}));
        engine::Node* selected = sizeSwatch({16, 101, 165}, 255, dp(radius), {1, 1, 1, 1});
        if (!normal) {
            continue;
        }
        EditorToolPropertiesButton* button = EditorToolPropertiesButton::create(normal, selected);
        button->setValue(size);
        out.push_back(button);
        if (size == currentSize) {
            current = button;
        }
    }
    return current;
}

PaintToolProperties* PaintEditor::getToolProperties() const {
    return dynamic_cast<PaintToolProperties*>(getChildByTag(PaintToolProperties::kTag));
}

void PaintEditor::_dismissToolProperties() {
    if (PaintToolProperties* popup = getToolProperties()) {
        // The tag is cleared before dismissing, so getToolProperties no longer finds this pop-up
        // and a new one can take the tag straight away.
        popup->setTag(-1);
        popup->dismiss();
    }
}

// The pop-up comes back without a target. Callers set its size, opacity and mark first and call
// _connectToolProperties last.
PaintToolProperties* PaintEditor::_openToolProperties(EditorToolbarButton* button,
                                                      const std::vector<EditorToolPropertiesButton*>& buttons,
                                                      int width, bool showSize, bool showTransparency) {
    Point at;
    if (button && button->getParent()) {
        const Point world = button->getParent()->convertToWorldSpace(button->getPosition());
        // The button's position is converted to this editor's space and moved right by half its
        // scaled width: a button 80 wide at scale 0.5 adds 20. Without a button or a parent, `at`
        // keeps its default.
        at = convertToNodeSpace(world) + Point{button->getContentSize().width * button->getScale() / 2, 0};
    }
    PaintToolProperties* popup = PaintToolProperties::create(at, buttons, width, showSize, showTransparency);
    popup->setTag(PaintToolProperties::kTag);
    addChild(popup, 6);
    return popup;
}

/// The pop-up of a tool that draws with a size: its size buttons, and the transparency slider for the brush.
void PaintEditor::_openSizeTool(EditorToolbarButton* button, float size, bool withOpacity,
                                void (PaintEditor::*changed)(PaintToolProperties*)) {
    std::vector<EditorToolPropertiesButton*> buttons;
    EditorToolPropertiesButton* marked = _getSizeButtons(static_cast<int>(size), buttons);
    PaintToolProperties* popup = _openToolProperties(button, buttons, -1, true, withOpacity);
    popup->setSize(static_cast<int>(size));
    // The value is the brush's own, so `withOpacity` suits no other tool without a change here.
    if (withOpacity) popup->setToolOpacity(m_fBrushOpacity);
    popup->setSelectedButton(marked);
    _connectToolProperties(popup, changed);
}

// The first tap only chooses the tool and brings back its own colour. A tap while the pen is
// already chosen opens its pop-up. The brush, eraser and fill follow the same pattern.
void PaintEditor::penToolSelected(EditorToolbarButton* button) {
    _dismissToolProperties();
    if (m_iCurrentTool != kPen) {
        _selectTool(kPen);
        _selectColor(m_penColor);
        return;
    }
    _openSizeTool(button, m_fPenSize, false, &PaintEditor::penToolChanged);
}

void PaintEditor::brushToolSelected(EditorToolbarButton* button) {
    _dismissToolProperties();
    if (m_iCurrentTool != kBrush) {
        _selectTool(kBrush);
        _selectColor(m_brushColor);
        return;
    }
    _openSizeTool(button, m_fBrushSize, true, &PaintEditor::brushToolChanged);
}

void PaintEditor::eraserToolSelected(EditorToolbarButton* button) {
    _dismissToolProperties();
    // Unlike the pen and brush, the eraser leaves the chosen colour alone.
    if (m_iCurrentTool != kEraser) {
        _selectTool(kEraser);
        return;
    }
    _openSizeTool(button, m_fEraserSize, false, &PaintEditor::eraserToolChanged);
}

void PaintEditor::fillToolSelected(EditorToolbarButton* button) {
    _dismissToolProperties();
    if (m_iCurrentTool != kFill) {
        _selectTool(kFill);
        _selectColor(m_fillColor);
        return;
    }
    // Filling has no size, so there are no buttons and only the transparency is offered.
    PaintToolProperties* popup = _openToolProperties(button, {}, -1, false, true);
    popup->setToolOpacity(m_fFillOpacity);
    _connectToolProperties(popup, &PaintEditor::fillToolChanged);
}

// Opens the pop-up on every tap, including the first, because a stamp has to be picked from it.
// Pictures that fail to load are left out.
void PaintEditor::stampToolSelected(EditorToolbarButton* button) {
    _dismissToolProperties();
    std::vector<EditorToolPropertiesButton*> buttons;
    EditorToolPropertiesButton* marked = nullptr;
    for (const char* const* brush = kBrushes; *brush; ++brush) {
        const std::string file = std::string("common/brushes/") + *brush;
        engine::Sprite* normal = engine::Sprite::create(file);
        if (!normal) {
            continue;
        }
        engine::NineSlice* selected = engine::NineSlice::create("paint/paint-widgetbg.png",
                                                                {dp(3), dp(4), dp(20), dp(17)}, {dp(13), dp(13), 1, 1});
        if (selected) {
            selected->setColor({16, 101, 165});
            selected->setPreferredSize(normal->getContentSize());
            // The selected look needs a second sprite of the same file, since `normal` is already
            // used for the other state and a node can have only one parent.
            engine::Sprite* picture = engine::Sprite::create(file);
            picture->setPosition({normal->getContentSize().width / 2, normal->getContentSize().height / 2});
            selected->addChild(picture);
        }
        EditorToolPropertiesButton* stamp = EditorToolPropertiesButton::create(normal, selected);
        // The text carries the file path, which stampToolChanged reads back to set the stamp.
        stamp->setText(file);
        buttons.push_back(stamp);
        if (file == m_sStampFile) {
            marked = stamp;
        }
    }
    PaintToolProperties* popup = _openToolProperties(button, buttons, 704, false, true);
    popup->setToolOpacity(m_fStampOpacity);
    popup->setSelectedButton(marked);
    _selectTool(kStamp);
    _connectToolProperties(popup, &PaintEditor::stampToolChanged);
}

void PaintEditor::shapeToolSelected(EditorToolbarButton* button) {
    _dismissToolProperties();
    _selectColor(m_shapeColor);
    std::vector<EditorToolPropertiesButton*> buttons;
    EditorToolPropertiesButton* marked = nullptr;
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* normal = engine::Sprite::create(fmt::format("paint/paint-prop-tool{}.png", kShapeButtons[i]));
        if (!normal) {
            continue;
        }
        EditorToolPropertiesButton* shape = EditorToolPropertiesButton::create(
            normal, engine::Sprite::create(fmt::format("paint/paint-propsel-tool{}.png", kShapeButtons[i])));
        // The tag is the tool number itself. For i = 2 it is kLine + 2, the filled rectangle, and
        // shapeToolChanged subtracts kLine again to find icon 2.
        shape->setTag(kLine + i);
        buttons.push_back(shape);
        if (kLine + i == m_iCurrentShape) {
            marked = shape;
        }
    }
    PaintToolProperties* popup = _openToolProperties(button, buttons, -1, true, true);
    popup->setSize(static_cast<int>(m_fShapeSize));
    popup->setToolOpacity(m_fShapeOpacity);
    popup->setSelectedButton(marked);
    // Takes up the shape used last, so drawing can go on without picking one from the pop-up.
    _selectTool(m_iCurrentShape);
    _connectToolProperties(popup, &PaintEditor::shapeToolChanged);
}

void PaintEditor::_connectToolProperties(PaintToolProperties* popup,
                                         void (PaintEditor::*changed)(PaintToolProperties*)) {
    // Only now that it shows the tool's values: setting them moves its sliders, which call back.
    popup->setTarget(
        [this, changed](EditorToolProperties* sender) { (this->*changed)(static_cast<PaintToolProperties*>(sender)); });
}

// `size` refers to the tool's own member, so each assignment takes effect at once. Moving the
// slider to 20 gives no trigger: the member becomes 20 and the button's mark is cleared.
void PaintEditor::_sizeToolChanged(PaintToolProperties* popup, float& size) {
    // Setting the pop-up's size moves its slider, which calls back here without a trigger: read the trigger first.
    EditorToolPropertiesButton* trigger = popup->getButtonTrigger();
    size = static_cast<float>(popup->getSize());
    if (trigger) {
        popup->setSize(trigger->getValue());
        // Tapping the 32 button while the slider stands at 20 first stores 20, then moves the
        // slider and stores 32.
        size = static_cast<float>(trigger->getValue());
    }
    // Must come last: the nested call caused by setSize has no trigger and clears the mark, which
    // is set again here.
    popup->setSelectedButton(trigger);
}

void PaintEditor::penToolChanged(PaintToolProperties* popup) {
    _sizeToolChanged(popup, m_fPenSize);
}
void PaintEditor::eraserToolChanged(PaintToolProperties* popup) {
    _sizeToolChanged(popup, m_fEraserSize);
}

void PaintEditor::brushToolChanged(PaintToolProperties* popup) {
    _sizeToolChanged(popup, m_fBrushSize);
    m_fBrushOpacity = popup->getToolOpacity();
}

void PaintEditor::fillToolChanged(PaintToolProperties* popup) {
    m_fFillOpacity = popup->getToolOpacity();
}

void PaintEditor::stampToolChanged(PaintToolProperties* popup) {
    // Stored before the check below, so moving the slider counts even when no stamp is marked.
    m_fStampOpacity = popup->getToolOpacity();
    EditorToolPropertiesButton* marked = popup->getSelectedButton();
    if (!marked) {
        return;
    }
    const std::string file = marked->getText();
    m_pToolbar->updateButtonImage(4, file, 0.75f);
    // Compared while m_sStampFile still holds the earlier choice. The slider calls back with the
    // same stamp marked, and the pop-up then stays open; only a different stamp closes it.
    const bool other = file != m_sStampFile;
    setStampImage(file);
    if (other) {
        popup->dismiss();
    }
}

void PaintEditor::shapeToolChanged(PaintToolProperties* popup) {
    m_fShapeSize = static_cast<float>(popup->getSize());
    m_fShapeOpacity = popup->getToolOpacity();
    EditorToolPropertiesButton* trigger = popup->getButtonTrigger();
    // Slider moves come without a trigger and change only the size and opacity above. The range
    // check also keeps the index into kShapeIcons within its five entries.
    if (trigger && trigger->getTag() >= kLine && trigger->getTag() <= kFilledEllipse) {
        m_pToolbar->updateButtonImage(5, kShapeIcons[trigger->getTag() - kLine], 1);
        // Both are set: m_iCurrentTool makes the shape active now, and m_iCurrentShape remembers
        // it for the next tap on the shape button.
        m_iCurrentTool = m_iCurrentShape = trigger->getTag();
        popup->dismiss();
    }
}

float PaintEditor::getToolSize(int tool) const {
    switch (tool) {
        case kPen: return m_fPenSize;
        case kBrush: return m_fBrushSize;
        case kEraser: return m_fEraserSize;
        case kFill:
        case kStamp: return 0;
        // Every tool without a case counts as a shape, so a new tool of another kind needs its own
        // case.
        default: return m_fShapeSize;
    }
}

}
