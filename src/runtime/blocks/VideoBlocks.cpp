/*
 * Drives the stage's camera picture for the script blocks and reads motion, direction and colours
 * from it. Picking a colour takes several steps: the first empties the stage, loads a calibrating
 * actor and stores a Calibration in the script, later ones poll that actor's variable, and the
 * last stores the answer and restores the layers. The other blocks finish in one step. Colour
 * search keeps its result on the actor: blockSensingVideoFindColor writes the centre, and the two
 * centre readers only convert it to stage coordinates.
 */
#include "runtime/blocks/VideoBlocks.h"

#include <cmath>

#include <fmt/format.h>

#include "data/i18n/VexlorI18N.h"
#include "engine/actions/Actions.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "runtime/blocks/Scopes.h"
#include "runtime/format/Serialize.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"

namespace runtime {

namespace {

using data::CameraDevice;
using engine::Point;

// The calibrating actor is looked up and sent its message by this name, so the sprite loaded from
// the kCalibratorKey text must carry it.
constexpr std::string_view kCalibratorLabel = "$$$.videoCalibrator";
constexpr std::string_view kCalibrateMessage = "$$$.videoCalibrate";
constexpr std::string_view kCalibratedColor = "$$$.videoColor";
// The text under this key is parsed as JSON describing a sprite, not shown to the user.
constexpr std::string_view kCalibratorKey = "TEXT_VIDEO_CALIBRATE_ACTOR";
constexpr std::string_view kScreenshotFile = "tmpscreenshot.png";
constexpr float kThumbnailSeconds = 1;
constexpr float kThumbnailScale = 0.1f;

Stage& stage() {
    // Dereferenced without a test, so the callers here need a runtime that has a stage.
    return *theRuntime().getStage();
}

struct CameraChoice {
    std::string_view option;
    CameraDevice device;
    bool mirrored;
};

// Options are matched by exact text; one that is not listed, such as "off", turns the camera off.
constexpr CameraChoice kCameraChoices[] = {
    {"on", CameraDevice::Front, false},
    {"on (front)", CameraDevice::Front, false},
    {"on (back)", CameraDevice::Back, false},
    {"on-flipped", CameraDevice::Front, true},
    {"on (front flipped)", CameraDevice::Front, true},
    {"on (back flipped)", CameraDevice::Back, true},
};

/// While the user picks a colour from the camera's picture, the stage shows only the actor that lets them.
struct Calibration {
    // Kept from the first step, since the later ones do not read the socket again.
    Name variable;
};

/// The background, tiles, pen drawing and actors give way to the calibrating actor.
void clearStageForCalibration() {
    Stage& shown = stage();
    // Hidden rather than removed, so the layers still exist when restoreLayers runs at the end.
    shown.getBackgroundLayer()->setVisible(false);
    shown.getTileLayer()->setVisible(false);
    shown.getDrawContext()->clear();
    // Has to come before the calibrating actor is loaded, or that actor would go too.
    shown.stageRemoveAll();
}

/// In the first of the script's, the function's, the actor's and the stage's variables that has the name; else in the
/// script's.
void storeCalibratedColor(Script& script, const Name& name, const BlockValue& color) {
    Sprite& actor = actorOf(script);
    if (!replaceIn(name, color, script.getScriptVars(), script.getFnArgs(), actor.getVariables(),
                   background().getVariables())) {
        script.getScriptVars().set(name, color);
    }
}

/// The calibrating actor's answer, once the user has picked a colour.
std::optional<BlockValue> calibratedColor() {
    Sprite* calibrator = Sprite::getSpriteByName(kCalibratorLabel);
    // No value means the user is still choosing: the actor, its variable or a non-empty text is
    // not there yet.
    if (!calibrator) return std::nullopt;
    const BlockValue* color = calibrator->getVariables().find(kCalibratedColor);
    if (!color || !color->isText() || color->textView().empty()) return std::nullopt;
    return *color;
}

Step beginCalibration(Script& script, const Args& args) {
    const Name variable = variableOrListName(args, 0);
    // The checks that can end the block come before the stage is touched, so an early Done leaves
    // the project on screen.
    if (variable.empty()) return Step::Done;
    util::JsonDocument calibrator;
    if (!util::JsonUtils::readFromString(calibrator, VexlorI18N::get(kCalibratorKey)) || !calibrator.IsObject())
        return Step::Done;

    script.setData(Calibration{variable});
    clearStageForCalibration();
    // Loaded before the broadcast, which needs its receiver to exist.
    Serialize::deserializeSprite(calibrator);
    theRuntime().broadcastEvent(kCalibrateMessage, kCalibratorLabel);
    return Step::Wait;
}

/// A thumbnail of the shot flies into the corner.
void showThumbnail(engine::Image& image) {
    engine::Texture* texture = engine::Texture::createWithImage(&image);
    engine::Sprite* thumbnail = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!thumbnail) return;
    const engine::Size window = engine::Director::sharedInstance()->getWinSize();
    thumbnail->setPosition(window.center());
    stage().addChild(thumbnail);
    // In a window of 800 by 600 the curve starts at (400, 300), is drawn towards (400, 600) and
    // (600, 600), and ends at (800, 0), while the picture shrinks to a tenth. The sequence then
    // removes the node, so no other code here has to.
    thumbnail->runAction(engine::act::sequence(
        engine::act::spawn(engine::act::bezierTo(kThumbnailSeconds, Point(window.width / 2, window.height),
                                                 Point(window.width * 3 / 4, window.height), Point(window.width, 0)),
                           engine::act::scaleTo(kThumbnailSeconds, kThumbnailScale)),
        engine::act::removeSelf()));
}

/// The stage's rectangle for an actor: its clipped bounds, or the whole canvas for one without a node.
std::optional<engine::Rect> sensedArea(const Script& script, std::string_view target) {
    // An empty or unknown name gives no area, which valueSensingVideo reports as 0.
    if (target.empty()) return std::nullopt;
    const Sprite* actor = target == "stage" ? &background() : findActor(script, target);
    if (!actor) return std::nullopt;
    if (const SpriteObj* node = actor->getSpriteObj()) return node->spriteGetClippedBounds();
    return engine::Rect({}, stage().getCanvasSize());
}

uint32_t colorOf(const BlockValue& value) {
    if (value.isText()) return DrawContext::parseRGBA(value.textView());
    // A number holds only red, green and blue; this moves them up one byte and adds full opacity:
    // 0xFF8000 becomes 0xFF8000FF.
    return static_cast<uint32_t>(value.getInteger()) * 256 + 255;
}

}

// Showing the camera's picture

Step blockLooksVideo(Script&, const Args& args) {
    const std::string option = args.text(0);
    Stage& shown = stage();
    const auto choice = std::ranges::find(kCameraChoices, option, &CameraChoice::option);
    if (choice == std::end(kCameraChoices)) {
        shown.stageEnableCamera(false, CameraDevice::Front);
        return Step::Done;
    }
    shown.stageEnableCamera(true, choice->device);
    // The plain options keep the picture as it was.
    if (choice->mirrored) shown.stageSetCameraPreviewOrientation(true);
    return Step::Done;
}

Step blockLooksVideoTransparency(Script&, const Args& args) {
    // A percentage: 25 becomes 0.25 and 150 is held at 1. Input without a finite number counts as
    // 0.
    const double percent = args.finite(0).value_or(0);
    stage().stageSetTransparency(static_cast<float>(std::clamp(percent / 100, 0.0, 1.0)));
    return Step::Done;
}

Step blockLooksVideoMask(Script&, const Args& args) {
    const std::string type = args.text(0);
    const int width = args.integer(1);
    const int height = args.integer(2);
    Stage& shown = stage();
    shown.setVideoMaskType(type == "rectangle" ? VideoMaskType::Rectangle
                           : type == "oval"    ? VideoMaskType::Ellipse
                                               : VideoMaskType::None);
    shown.setVideoMask(std::max(width, 0), std::max(height, 0));
    return Step::Done;
}

Step blockLooksVideoGetColor(Script& script, const Args& args) {
    const Calibration* calibration = script.getData<Calibration>();
    if (!calibration) return beginCalibration(script, args);

    const std::optional<BlockValue> color = calibratedColor();
    if (!color) return Step::Wait;
    // Stored before the calibrating actor is deleted, under the name remembered by the first step.
    storeCalibratedColor(script, calibration->variable, *color);
    if (Sprite* calibrator = Sprite::getSpriteByName(kCalibratorLabel)) calibrator->deleteActor();
    stage().restoreLayers();
    return Step::DoneAndYield;
}

Step blockLooksTakeScreenshot(Script&, const Args&) {
    engine::RenderTexture* shot = stage().saveScreenshot();
    const engine::Ref<engine::Image> image = shot ? shot->newImage(true) : engine::Ref<engine::Image>();
    if (!image) return Step::Done;

    const std::string path = data::CppUtil::getUserDataDir() + std::string(kScreenshotFile);
    if (image->saveToFile(path, true)) data::CppUtil::saveImageToPhotos(path);
    showThumbnail(*image);
    Utils::removeFile(path);
    return Step::Done;
}

// Sensing the camera's picture

BlockValue valueSensingVideo(Script& script, const Args& args) {
    const std::string type = args.text(0);
    const std::string target = args.text(1);
    const std::optional<engine::Rect> area = sensedArea(script, target);
    if (!area) return 0.0;
    if (type == "motion") return stage().stageGetChangedPixels(*area) * 100.0;
    if (type == "direction") return static_cast<double>(stage().stageGetDirectionPixels(*area));
    return 0.0;
}

Step blockSensingVideoFindColor(Script& script, const Args& args) {
    const uint32_t color = colorOf(args.value(0));
    const double tolerance = args.finite(1).value_or(0) / 100;
    Sprite& actor = actorOf(script);
    Stage& shown = stage();
    const double frameTime = shown.getVideoUpdated();
    // A frame in which this actor has already found a colour is not searched again; the old centre
    // stands.
    if (frameTime <= actor.getVideoUpdated()) return Step::Done;
    if (const std::optional<Point> center =
            shown.stageFindCenterColor(engine::Color::rgba(color), static_cast<float>(tolerance))) {
        // Centre and frame time change together; when nothing matches, both keep their earlier
        // values.
        actor.setLastVideoColorCenter(*center);
        actor.setVideoUpdated(frameTime);
    }
    return Step::Done;
}

BlockValue valueSensingVideoLastColorCenterX(Script& script, const Args&) {
    // Measured from the middle of the stage: at a width of 480, a centre at 300 gives 60.
    return actorOf(script).getLastVideoColorCenter().x - stage().getWidth() / 2;
}

BlockValue valueSensingVideoLastColorCenterY(Script& script, const Args&) {
    // Subtracted the other way round, so that up is positive: at a height of 360, a centre at 100
    // gives 80.
    return stage().getHeight() / 2 - actorOf(script).getLastVideoColorCenter().y;
}

BlockValue valueSensingVideoGetColor(Script& script, const Args&) {
    Stage& shown = stage();
    const SpriteObj* node = nodeOf(script);
    const Point place =
        node ? Point(node->spriteGetPositionX(), node->spriteGetPositionY()) : shown.getCanvasSize().center();
    const engine::Color color = shown.getColorOnVideoAt(place);
    // Two hexadecimal digits per channel, without alpha: 255, 128, 0 gives #FF8000.
    return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

}
