/*
 * Shows the running stage inside a panel and lays the editing overlay over the selected actor: an
 * outline, a label, a direction arrow and buttons. Runtime events arrive in `runtimeEvent`, which
 * finds the actor by name and has `showOverlay` place the parts around it; presses on the buttons
 * go on to the installed editor. `reset` must run when the runtime gets another stage, and it
 * turns editing off until `allowEdit` turns it on again. Separately, two methods render a still
 * picture on white, one to a file and one to a block of pixels.
 */
#include "runtime/stage/ViewerLayer.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/core/Ref.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageEditor.h"
#include "util/Dp.h"
#include "util/text/Utf8.h"

namespace runtime {

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

// Marks the stage among the children, so that `reset` can find one left from before without
// keeping a pointer to it.
constexpr int kStageTag = 1;
enum Depth { StageDepth = 0, Panel, Outline, Arrow, Buttons };

constexpr size_t kMaxNameBytes = 63;
// This and the gap are in dp, and pass through `dp` before use.
constexpr float kSmallestBox = 64;
constexpr float kGap = 10;
/// What shows where the stage's canvas does not reach.
constexpr engine::Color kGround{50, 58, 69};
constexpr std::string_view kMinecraftMod = "mcpe";
constexpr engine::ColorF kHalfWhite{1, 1, 1, 0.5f};
constexpr engine::ColorF kArrowColour{1, 1, 1, 0.8f};

// Can be null, and the callers test for it: without an editor the buttons do nothing and no
// toolbar limits the overlay.
StageEditor* editor() {
    return StageEditor::installed();
}

/// The place, size and angle of an actor as the blocks give them: from the middle, y up, counter-clockwise.
std::string placeText(const SpriteObj& node, const Stage& stage) {
    // The stage counts from its top left corner with y down. On a 480 by 360 stage, (300, 100)
    // becomes (60,80). Fractions are cut towards zero.
    const auto x = static_cast<int>(std::trunc(node.spriteGetPositionX() - stage.getWidth() * 0.5));
    const auto y = static_cast<int>(std::trunc(stage.getHeight() * 0.5 - node.spriteGetPositionY()));
    const auto size = static_cast<int>(std::trunc(node.spriteGetScale() * 100));
    // The node's rotation runs clockwise, so 90 is shown as 270. `fmod` turns the 360 of an
    // unrotated actor into 0.
    const auto angle = static_cast<int>(std::trunc(std::fmod(360 - node.spriteGetRotation(), 360)));
    return fmt::format("({},{}) {}% {}°", x, y, size, angle);
}

/// The scale at which a picture of `size` covers `width` x `height`.
float coverScale(Size size, int width, int height) {
    // For 400 x 200 into 100 x 100, fitting the width gives a height of only 50, so the height
    // decides: the scale is 0.5 and the picture 200 x 100. It sticks out on one axis and is not
    // cropped here.
    return width / size.width * size.height < height ? height / size.height : width / size.width;
}

/// Draws `picture` at `scale` on white into a new target as large as the scaled picture, and `over` above it.
engine::Ref<engine::RenderTexture> drawOnWhite(engine::Sprite& picture, Size size, float scale,
                                               engine::Node* over = nullptr) {
    const int width = static_cast<int>(std::trunc(scale * size.width));
    const int height = static_cast<int>(std::trunc(scale * size.height));
    const engine::Ref target = engine::RenderTexture::create(width, height);
    if (!target) return nullptr;

    // The picture is the caller's, so its place and scale are kept and put back after the draw.
    const Point place = picture.getPosition();
    // A render texture's picture stands upright by a negative y scale, which stays.
    const float scaleX = picture.getScaleX();
    const float scaleY = picture.getScaleY();
    picture.setScaleX(scaleX < 0 ? -scale : scale);
    picture.setScaleY(scaleY < 0 ? -scale : scale);
    picture.setPosition({width / 2.f, height / 2.f});
    // Clearing to white is what shows through where the picture is transparent.
    target->beginWithClear(engine::kWhite);
    picture.visit();
    if (over) over->visit();
    target->end();
    picture.setScaleX(scaleX);
    picture.setScaleY(scaleY);
    picture.setPosition(place);
    return target;
}

}

// The instance is stored before `init` runs, so a call to this method from within `init` gets the
// same object and does not start a second one.
ViewerLayer* ViewerLayer::sharedInstance() {
    if (!s_instance) {
        s_instance = engine::makeRef<ViewerLayer>();
        s_instance->init();
    }
    return s_instance.get();
}

// Undoes the registration made in `init`; without it the runtime would go on reporting to a viewer
// that is gone.
ViewerLayer::~ViewerLayer() {
    Runtime::sharedInstance()->removeRuntimeListener(this);
}

bool ViewerLayer::init() {
    if (!LayerColor::initWithColor(kGround)) return false;
    setAnchorPoint({0, 0});
    setCascadeOpacityEnabled(true);
    setClipsToBounds(true);
    Runtime::sharedInstance()->addRuntimeListener(this);

    // The starting text gives the label a size, which `_drawInfoBackground` measures below.
    m_pInfoLabel = engine::Label::create("(0,0) 0% 0°", "Helvetica", dp(20));
    m_pInfoLabel->setColor(engine::kBlack);
    m_pInfoLabel->setAnchorPoint({0, 0});
    m_pInfoPanel = engine::DrawNode::create();
    m_pInfoPanel->setAnchorPoint({0.5f, 0});
    m_pInfoPanel->addChild(m_pInfoLabel, 1);
    _drawInfoBackground();

    m_pOutline = engine::NineSlice::create("ide/actor-outline.png", {{}, dpSize(25, 25)}, {dpPoint(12, 12), {1, 1}});
    // An empty slice stands in for a picture that fails to load, so the rest of the class can use
    // the outline without testing it.
    if (!m_pOutline) m_pOutline = engine::create<engine::NineSlice>();
    m_pOutline->setAnchorPoint({0, 0});
    m_pArrow = engine::DrawNode::create();
    m_pArrow->setAnchorPoint({0, 0});

    m_pCodeButton = _makeButton("ide/actor-code.png", weakCall(this, &ViewerLayer::editClicked));
    m_pPropertiesButton = _makeButton("ide/actor-properties.png", weakCall(this, &ViewerLayer::propertiesClicked));
    m_pDeleteButton = _makeButton("ide/actor-delete.png", weakCall(this, &ViewerLayer::deleteClicked));
    m_pControllerButton = _makeButton("ide/actor-control.png", weakCall(this, &ViewerLayer::controllerClicked));
    m_pButtons = engine::Menu::create({m_pCodeButton, m_pPropertiesButton, m_pDeleteButton, m_pControllerButton});
    // With the menu at the origin, button positions worked out in the layer's space can be used as
    // they are.
    m_pButtons->setPosition({0, 0});
    // The parts are the viewer's from the start: one that nobody held would go with the frame, even if the viewer is
    // first met by a level switch and shown only later.
    _holdOverlayParts();
    hideOverlay();
    return true;
}

// May be called again at any time: a part that is already a child is left alone, and one that was
// taken away is put back.
void ViewerLayer::_holdOverlayParts() {
    const std::pair<Node*, int> parts[] = {
        {m_pInfoPanel, Panel}, {m_pOutline, Outline}, {m_pArrow, Arrow}, {m_pButtons, Buttons}};
    for (const auto& [part, depth] : parts) {
        if (part->getParent() != this) addChild(part, depth);
    }
}

engine::Node* ViewerLayer::getInfoPanel() const {
    return m_pInfoPanel;
}

void ViewerLayer::addToParent(engine::Node* parent, int zOrder) {
    // Leaving the old parent may drop the last other reference, so this one keeps the layer alive
    // until it is added again. A null parent just detaches it.
    const engine::Ref<ViewerLayer> self = this;
    if (getParent() == parent) return setZOrder(zOrder);
    removeFromParent(false);
    if (parent) parent->addChild(this, zOrder);
}

// Puts the runtime's current stage in place of any earlier one and fits it to the panel. The
// runtime must have a stage by now.
void ViewerLayer::reset() {
    Stage* stage = Runtime::sharedInstance()->getStage();
    if (Node* shown = getChildByTag(kStageTag); shown && shown != stage) removeChild(shown, false);
    if (stage->getParent() != this) {
        // Held across the move, as the old parent may have had the only reference.
        const engine::Ref<Stage> held = stage;
        stage->removeFromParent(false);
        addChild(stage, StageDepth, kStageTag);
    }
    stage->setAnchorPoint({0, 0});
    stage->setPosition({0, 0});
    stage->setContentSize(getContentSize());
    stage->setViewportSize(getContentSize());
    _holdOverlayParts();
    allowEdit(false);
}

// The stage follows the new size at once. The overlay keeps its place until the next
// `showOverlay`.
void ViewerLayer::setPanelSize(engine::Size size) {
    if (size == getContentSize()) return;
    setContentSize(size);
    if (Node* shown = getChildByTag(kStageTag)) {
        if (auto* stage = dynamic_cast<Stage*>(shown)) {
            stage->setContentSize(size);
            stage->setViewportSize(size);
        }
    }
}

// Hides the overlay in both cases: after editing is allowed, it takes a new event to show it.
void ViewerLayer::allowEdit(bool allow) {
    m_bAllowEdit = allow;
    hideOverlay();
}

// The overlay

void ViewerLayer::hideOverlay() {
    m_pOutline->setVisible(false);
    m_pArrow->clear();
    m_pArrow->setVisible(false);
    m_pInfoPanel->setVisible(false);
    for (engine::MenuItem* button : {m_pCodeButton, m_pPropertiesButton, m_pDeleteButton, m_pControllerButton})
        button->setVisible(false);
}

engine::MenuItem* ViewerLayer::_makeButton(std::string_view picture, engine::MenuItem::Handler handler) {
    // The factory is given a copy of the handler, so the original is still there for the standard
    // button when the factory gives none.
    engine::MenuItem* button = s_buttonFactory ? s_buttonFactory(picture, handler) : nullptr;
    if (!button) button = engine::MenuItemImage::create(picture, picture, {}, std::move(handler));
    button->setVisible(false);
    return button;
}

// The two buttons share one place beside an actor, so at most one may show. An actor with hardware
// gets the controller button, or neither if it has no controller; any other gets the properties
// button.
void ViewerLayer::_showPropertiesOrControllerButton(const Sprite* actor) {
    const bool isDevice = actor && actor->hasHardware();
    m_pPropertiesButton->setVisible(!isDevice);
    m_pControllerButton->setVisible(isDevice && actor->hasHardwareUIController());
}

void ViewerLayer::_showActorButtons(const Sprite* actor) {
    m_pCodeButton->setVisible(true);
    _showPropertiesOrControllerButton(actor);
}

// Run this after each change of the label's text, since the size comes from the label. The margin
// lies outside the content size, so the panel is placed by its text and not by its background.
void ViewerLayer::_drawInfoBackground() {
    const Size label = m_pInfoLabel->getContentSize();
    const float margin = dp(5);
    const Point corners[] = {{-margin, -margin},
                             {label.width + margin, -margin},
                             {label.width + margin, label.height + margin},
                             {-margin, label.height + margin}};
    m_pInfoPanel->clear();
    m_pInfoPanel->drawPolygon(corners, kHalfWhite);
    m_pInfoPanel->setContentSize(label);
}

// The rotation is clockwise in degrees and the angle here counter-clockwise in radians: 0 points
// right, and 90 gives 270°, straight down. The shaft runs from 50 to 100 dp from the centre, and
// the two barbs lean back 135° from its direction.
void ViewerLayer::_drawArrow(Size box, double rotation) {
    const double theta = (360 - rotation) * std::numbers::pi / 180;
    const Point centre(box.width / 2, box.height / 2);
    const auto towards = [](double angle, float length) {
        return Point(static_cast<float>(std::cos(angle)) * length, static_cast<float>(std::sin(angle)) * length);
    };
    const Point tip = centre + towards(theta, dp(100));
    m_pArrow->drawSegment(centre + towards(theta, dp(50)), tip, 3, kArrowColour);
    m_pArrow->drawSegment(tip + towards(theta + 3 * std::numbers::pi / 4, dp(20)), tip, 3, kArrowColour);
    m_pArrow->drawSegment(tip + towards(theta - 3 * std::numbers::pi / 4, dp(20)), tip, 3, kArrowColour);
}

// A selected actor gets its name and the buttons; otherwise the label gives its place, size and
// angle, and the arrow its direction. The label's text is set before anything is placed, because
// the layout depends on its height.
void ViewerLayer::showOverlay(Sprite* actor, bool selected) {
    m_pArrow->clear();
    const Size view = getContentSize();
    Runtime* runtime = Runtime::sharedInstance();
    const SpriteObj* node = actor ? actor->getSpriteObj() : nullptr;

    // The background, and an actor that is not on the stage, count as the stage itself. This
    // branch places two buttons but makes nothing visible.
    if (!actor || actor == runtime->getBackground() || !node || !node->getParent()) {
        // The stage's own buttons stand at its right edge.
        m_pInfoPanel->setVisible(false);
        m_pDeleteButton->setVisible(false);
        const float middle = view.height / 2;
        const float right = view.width - dp(20);
        const float codeHeight = m_pCodeButton->getContentSize().height;
        const float propertiesHeight = m_pPropertiesButton->getContentSize().height;
        m_pCodeButton->setPosition({right - m_pCodeButton->getContentSize().width / 2, middle + propertiesHeight});
        m_pPropertiesButton->setPosition(
            {right - m_pPropertiesButton->getContentSize().width / 2, middle - codeHeight});
        return;
    }

    // The actor's box in this layer's space, no smaller than a finger.
    const Rect bounds = node->getBoundingBox();
    const Node* parent = node->getParent();
    const Point low = convertToNodeSpace(parent->convertToWorldSpace(bounds.origin));
    const Point high =
        convertToNodeSpace(parent->convertToWorldSpace(bounds.origin + Point(bounds.size.width, bounds.size.height)));
    // A flip or turn on the way through world space can swap the corners, so the smaller
    // coordinate is picked on each axis and the size is made positive.
    Rect box(Point(std::min(low.x, high.x), std::min(low.y, high.y)),
             Size(std::abs(high.x - low.x), std::abs(high.y - low.y)));
    const float smallest = dp(kSmallestBox);
    // Grows around the middle: where a dp is one unit, a box from 100 to 120 becomes one from 78
    // to 142.
    if (box.size.width < smallest) box = Rect({box.midX() - smallest / 2, box.origin.y}, {smallest, box.size.height});
    if (box.size.height < smallest) box = Rect({box.origin.x, box.midY() - smallest / 2}, {box.size.width, smallest});

    m_pInfoLabel->setString(selected ? std::string(util::utf8::cut(actor->getLabel(), kMaxNameBytes))
                                     : placeText(*node, *runtime->getStage()));
    _drawInfoBackground();
    m_pInfoPanel->setVisible(true);
    m_pOutline->setVisible(true);
    m_pArrow->setVisible(true);

    // The editor's toolbar covers the stage's top: what is shown over the actor stays below it.
    float top = view.height;
    if (const StageEditor* host = editor()) {
        const Rect band = host->getTopControlRectInScreenCoordinates();
        // A toolbar without height leaves the limit at the view's top edge.
        if (band.size.height > 0) top = std::min(top, convertToNodeSpace(band.origin).y);
    }
    const float gap = dp(kGap);
    const float labelHeight = m_pInfoLabel->getContentSize().height;
    // With a limit of 600, a gap of 10 and a label 24 high, a box reaching up to 560 has room, as
    // 594 fits. One reaching up to 570 would need 604, so its label goes below it.
    const bool roomAbove = box.maxY() + gap + labelHeight <= top;
    if (roomAbove) {
        m_pInfoPanel->setPosition({box.midX(), box.maxY() + gap});
        // Below the actor, or at the foot of the view for one that stands at or past it.
        const float half = m_pDeleteButton->getContentSize().height / 2;
        m_pDeleteButton->setPosition({box.midX(), std::max(box.minY() - gap - half, gap + half)});
    } else {
        m_pInfoPanel->setPosition({box.midX(), box.minY() - labelHeight - gap});
    }

    // The wider of the two buttons decides the side, so that both stand on the same one.
    const float sideWidth =
        std::max(m_pCodeButton->getContentSize().width, m_pPropertiesButton->getContentSize().width);
    const bool onTheRight = box.maxX() + gap + sideWidth <= view.width;
    const auto sideX = [&](const engine::MenuItem* button) {
        const float half = button->getContentSize().width / 2;
        return onTheRight ? box.maxX() + gap + half : box.minX() - gap - half;
    };
    const float codeHeight = std::trunc(m_pCodeButton->getContentSize().height);
    const float propertiesHeight = std::trunc(m_pPropertiesButton->getContentSize().height);
    // The pair stands beside the actor's middle, but never past the view's foot nor into the toolbar.
    const float middle =
        std::max(std::min(box.midY(), top - propertiesHeight / 2 - codeHeight), propertiesHeight + codeHeight / 2);
    m_pCodeButton->setPosition({sideX(m_pCodeButton), middle + propertiesHeight / 2 + codeHeight / 2});
    m_pPropertiesButton->setPosition({sideX(m_pPropertiesButton), middle - propertiesHeight / 2 - codeHeight / 2});
    m_pControllerButton->setPosition(m_pPropertiesButton->getPosition());

    // The frame stands 5 dp outside the box on every side, hence twice that in the size.
    m_pOutline->setContentSize({box.size.width + 2 * dp(5), box.size.height + 2 * dp(5)});
    m_pOutline->setPosition({box.minX() - dp(5), box.minY() - dp(5)});

    if (selected) {
        _showActorButtons(actor);
        // Without room above, the label has taken the delete button's place below the actor, so
        // the button stays hidden.
        m_pDeleteButton->setVisible(roomAbove);
    } else {
        _drawArrow(box.size, node->spriteGetRotation());
        m_pArrow->setPosition(m_pOutline->getPosition());
        for (engine::MenuItem* button : {m_pCodeButton, m_pPropertiesButton, m_pDeleteButton, m_pControllerButton})
            button->setVisible(false);
    }
}

// Goes through the event handler, so the same rules hold as for a click: nothing happens while
// editing is off or when the name is unknown.
void ViewerLayer::selectSpriteByName(std::string_view name) {
    runtimeEvent(Runtime::RT_SPRITECLICKED, name, std::nullopt);
}

// A click without a name means the stage. An actor being modified is shown with its figures, and
// one that is released with its buttons. A name that finds no actor leaves the overlay as it was.
void ViewerLayer::runtimeEvent(std::string_view event, Argument first, Argument /*second*/) {
    if (!m_bAllowEdit) return;
    Runtime* runtime = Runtime::sharedInstance();
    Sprite* actor = first ? runtime->getSpriteByName(*first) : nullptr;

    if (event == Runtime::RT_SPRITECLICKED) {
        if (!first) {
            showOverlay(nullptr, true);
            // `showOverlay` does not touch the outline or the side buttons' visibility for the
            // stage, so what an earlier actor left showing has to be hidden here.
            return hideOverlay();
        }
        if (!actor) return;
        showOverlay(actor, true);
    } else if (event == Runtime::RT_SPRITEMODIFIED) {
        if (actor) showOverlay(actor, false);
    } else if (event == Runtime::RT_SPRITERELEASED) {
        if (actor) showOverlay(actor, true);
    }
}

// The buttons

void ViewerLayer::editClicked() {
    StageEditor* host = editor();
    if (!host) return;
    host->showEditor(true);
    host->editorViewSwitchedByUser();
}

void ViewerLayer::propertiesClicked() {
    if (StageEditor* host = editor()) host->showProperties();
}

void ViewerLayer::deleteClicked() {
    // The editor asks first: the actor stays framed until it has gone.
    if (StageEditor* host = editor()) host->deleteCurrentActor();
}

void ViewerLayer::controllerClicked() {
    if (StageEditor* host = editor()) host->showController(true);
}

// A project of the mod type is pictured by a fixed thumbnail, any other by its stage. The file
// covers `width` x `height` and may be larger on one axis. False comes back before anything is
// written when there is nothing to draw.
bool ViewerLayer::saveScreenshot(const std::string& path, int width, int height) {
    Runtime* runtime = Runtime::sharedInstance();
    if (width < 1 || height < 1) return false;

    engine::Ref<engine::RenderTexture> target;
    if (runtime->getProjectType() == kMinecraftMod) {
        const engine::Ref<engine::Sprite> thumbnail = engine::Sprite::create(kModThumbnail);
        const Size size = thumbnail ? thumbnail->getContentSize() : Size();
        if (size.width < 1 || size.height < 1) return false;
        target = drawOnWhite(*thumbnail, size, coverScale(size, width, height));
    } else {
        Stage* stage = runtime->getStage();
        const Size canvas = stage ? stage->getCanvasSize() : Size();
        if (canvas.width < 1 || canvas.height < 1) return false;
        const engine::Ref<engine::RenderTexture> shot = stage->saveScreenshot();
        if (!shot) return false;
        target = drawOnWhite(*shot->getSprite(), canvas, coverScale(canvas, width, height));
    }
    return target && target->saveToFile(path, false);
}

// Takes the stage whatever the project's type. On failure `pixels` stays null, so test that before
// using the result. On success read the size from the result, as it can exceed the one asked for.
ViewerLayer::Screenshot ViewerLayer::saveScreenshotWithWatermark(int width, int height) {
    Screenshot result;
    Stage* stage = Runtime::sharedInstance()->getStage();
    if (!stage || width < 1 || height < 1) return result;
    const Size canvas = stage->getCanvasSize();
    if (canvas.width < 1 || canvas.height < 1) return result;
    const engine::Ref<engine::RenderTexture> shot = stage->saveScreenshot();
    if (!shot) return result;

    const float scale = coverScale(canvas, width, height);
    // Worked out just as in `drawOnWhite`, so that these match the target's real size when its
    // pixels are read.
    const int w = static_cast<int>(std::trunc(scale * canvas.width));
    const int h = static_cast<int>(std::trunc(scale * canvas.height));
    const engine::Ref<engine::Sprite> mark = engine::Sprite::create(kWatermark);
    // A mark that fails to load is left out, and the picture is still made.
    if (mark) {
        mark->setScale(0.5f * scale);
        const Size size = mark->getContentSize() * (0.5f * scale);
        // 50·c from the left of the stage's picture, which is itself drawn c times larger.
        mark->setPosition({50 * scale * scale + size.width / 2, h - size.height / 2});
    }
    const engine::Ref<engine::RenderTexture> target = drawOnWhite(*shot->getSprite(), canvas, scale, mark);
    if (!target) return result;

    const std::vector<uint8_t> bottomUp = target->readPixels(0, 0, w, h);
    const size_t row = static_cast<size_t>(w) * 4;
    // A short read gives up here, before the copy below could run past the end of the buffer.
    if (bottomUp.size() < row * h) return result;
    result.pixels = std::make_unique<uint8_t[]>(row * h);
    for (int y = 0; y < h; ++y) {
        // The pixels come with the bottom row first, and the result has the top row first: with
        // three rows, row 0 is copied from row 2.
        std::copy_n(bottomUp.data() + row * (h - 1 - y), row, result.pixels.get() + row * y);
    }
    result.width = w;
    result.height = h;
    return result;
}

}
