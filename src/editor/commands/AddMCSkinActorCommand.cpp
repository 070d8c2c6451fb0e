/*
 * Builds a new actor from a skin picture by cutting the skin into six body pieces and redrawing
 * them in several poses. execute drives it: it loads the skin, decides between two arm widths,
 * gets the poses, renders each to a stored picture, and only then creates the actor and gives it
 * costumes and a script. The poses come from the constant tables: a front or back base, changed by
 * the arm moves of a costume row, then shifted onto the canvas. Pixel work is in premultiplied
 * alpha throughout, which the blending and the emptiness tests depend on.
 */
#include "editor/commands/AddMCSkinActorCommand.h"

#include <cmath>

#include "editor/EditorHost.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/text/Encodings.h"
#include "widgets/layout/Layout.h"

namespace command {

namespace {

using engine::Image;

// In skin-pixel units. The width is set by both arms held out: a classic figure is 16 wide and
// each arm reaches 8 further, so 8 + 16 + 8 = 32.
constexpr float kClassicWidth = 32, kClassicHeight = 32;
constexpr float kSlimWidth = 32, kSlimHeight = 33;
// Positions within a pose; they must match the order of the pieces in the tables below.
constexpr size_t kRightArm = 4, kLeftArm = 5;

const MCSkinPose kFrontClassic{{8, 8, 8, 8, 4, 24},   {20, 20, 8, 12, 4, 12}, {4, 20, 4, 12, 4, 0},
                               {20, 52, 4, 12, 8, 0}, {44, 20, 4, 12, 0, 12}, {36, 52, 4, 12, 12, 12}};
const MCSkinPose kBackClassic{{24, 8, 8, 8, 4, 24},  {32, 20, 8, 12, 4, 12},  {12, 20, 4, 12, 4, 0},
                              {28, 52, 4, 12, 8, 0}, {52, 20, 4, 12, 12, 12}, {44, 52, 4, 12, 0, 12}};
// Arms of 3 pixels make the figure 14 wide instead of 16, so head and body start at 3, the left
// leg at 7 and the left arm at 11.
const MCSkinPose kFrontSlim{{8, 8, 8, 8, 3, 24},   {20, 20, 8, 12, 3, 12}, {4, 20, 4, 12, 3, 0},
                            {20, 52, 4, 12, 7, 0}, {44, 20, 3, 12, 0, 12}, {36, 52, 3, 12, 11, 12}};
// The back of an arm starts at 51, not 52, because the front before it is a pixel narrower: 44 + 3
// + 4 = 51. The other arm gives 36 + 3 + 4 = 43 in the same way.
const MCSkinPose kBackSlim{{24, 8, 8, 8, 3, 24},  {32, 20, 8, 12, 3, 12},  {12, 20, 4, 12, 3, 0},
                           {28, 52, 4, 12, 7, 0}, {51, 20, 3, 12, 11, 12}, {43, 52, 3, 12, 0, 12}};

/// How one arm moves in a pose: its turn and the offset added to its place.
struct ArmMove {
    float rotation;
    float dx, dy;
};
constexpr ArmMove kStays{0, 0, 0};

struct CostumeRow {
    const char* key;
    bool back;
    ArmMove left[2];  // classic, slim
    ArmMove right[2];
};

// Row order is costume order. execute pairs pose and name by index, so poses() must yield exactly
// one pose for each row.
const CostumeRow kCostumes[] = {
    {"TEXT_MINECRAFT_SKIN_FRONT", false, {kStays, kStays}, {kStays, kStays}},
    {"TEXT_MINECRAFT_SKIN_LEFT_ARM_OUT", false, {{270, 12, 8}, {270, 12, 9}}, {kStays, kStays}},
    {"TEXT_MINECRAFT_SKIN_LEFT_ARM_UP", false, {{180, 4, 20}, {180, 3, 21}}, {kStays, kStays}},
    {"TEXT_MINECRAFT_SKIN_RIGHT_ARM_OUT", false, {kStays, kStays}, {{90, -8, 12}, {90, -9, 12}}},
    {"TEXT_MINECRAFT_SKIN_RIGHT_ARM_UP", false, {kStays, kStays}, {{180, 4, 20}, {180, 3, 21}}},
    {"TEXT_MINECRAFT_SKIN_BOTH_ARMS_UP", false, {{180, 4, 20}, {180, 3, 21}}, {{180, 4, 20}, {180, 3, 21}}},
    {"TEXT_MINECRAFT_SKIN_BOTH_ARMS_OUT", false, {{270, 12, 8}, {270, 12, 9}}, {{90, -8, 12}, {90, -9, 12}}},
    {"TEXT_MINECRAFT_SKIN_BACK", true, {kStays, kStays}, {kStays, kStays}},
};

// Sets the turn but adds the offset, which is needed because a turn about the lower left corner
// swings the piece away from the shoulder. A classic left arm at (12, 12) with {180, 4, 20} gets
// its corner at (16, 32) and so covers x 12 to 16 and y 20 to 32, straight up.
void move(MCSkinMapping& arm, const ArmMove& change) {
    if (change.rotation == 0 && change.dx == 0 && change.dy == 0) return;
    arm.rotation = change.rotation;
    arm.toX += change.dx;
    arm.toY += change.dy;
}

/// The skin as it is drawn: premultiplied, so that a transparent pixel is all zero.
engine::Ref<Image> readSkin(const std::string& path) {
    engine::Ref<Image> skin = Image::load(path);
    // The piece rectangles reach down to row 52 + 12 = 64, so a smaller picture would be read
    // outside its bounds.
    if (!skin || skin->getWidth() < AddMCSkinActorCommand::kSkinSide ||
        skin->getHeight() < AddMCSkinActorCommand::kSkinSide) {
        return nullptr;
    }
    skin->convertTo(engine::AlphaMode::Premultiplied);
    return skin;
}

/// Draws `source` over the pixel at `at` of premultiplied bytes.
void blendOver(std::span<uint8_t> pixels, size_t at, engine::Color source) {
    // Source-over for premultiplied values, with 127 added to round to nearest. A channel of 100
    // with alpha 128 over 200 gives 100 + (200 * 127 + 127) / 255 = 200. The sum stays within a
    // byte only while no source channel exceeds its alpha.
    const int keep = 255 - source.a;
    const uint8_t channels[4] = {source.r, source.g, source.b, source.a};
    for (int channel = 0; channel < 4; ++channel) {
        pixels[at + channel] = static_cast<uint8_t>(channels[channel] + (pixels[at + channel] * keep + 127) / 255);
    }
}

}

AddMCSkinActorCommand::AddMCSkinActorCommand(std::string actorName, std::string skinPath)
    : m_sActorName(std::move(actorName)), m_sSkinPath(std::move(skinPath)) {}

bool AddMCSkinActorCommand::_isAlexSkin(const Image& skin) {
    // With slim arms the top and bottom faces take 44 + 3 + 3 = 50 columns, so columns 50 and 51
    // are unused; with classic arms they belong to the bottom face. One visible pixel there makes
    // the skin classic.
    Image probe(2, 4, engine::AlphaMode::Premultiplied);
    std::span<uint8_t> pixels = probe.getPixels();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            engine::Color colour = skin.getPixel(50 + x, 16 + y);
            // execute passes a premultiplied skin, but other callers may not. Without this step,
            // colour left behind in a fully transparent pixel would count as drawn.
            if (skin.getAlphaMode() == engine::AlphaMode::Straight) {
                const auto times = [&](uint8_t value) { return static_cast<uint8_t>((value * colour.a + 127) / 255); };
                colour = {times(colour.r), times(colour.g), times(colour.b), colour.a};
            }
            blendOver(pixels, static_cast<size_t>(y * 2 + x) * Image::kBytesPerPixel, colour);
        }
    }
    return std::ranges::all_of(pixels, [](uint8_t byte) { return byte == 0; });
}

// Walks the canvas and maps each pixel back into the piece, rather than the piece forward, so a
// turned piece has no holes.
void AddMCSkinActorCommand::_addSprite(const MCSkinMapping& mapping, const Image& skin, Image& canvas, float factor) {
    const int width = canvas.getWidth();
    const int height = canvas.getHeight();
    std::span<uint8_t> pixels = canvas.getPixels();
    const double turn = mapping.rotation * std::numbers::pi / 180;
    const double cosine = std::cos(turn), sine = std::sin(turn);
    const double originX = mapping.toX * factor, originY = mapping.toY * factor;
    const double pieceWidth = mapping.width * factor, pieceHeight = mapping.height * factor;
    for (int row = 0; row < height; ++row) {
        // The canvas counts from its lower left corner, the picture's rows from the top.
        const double y = height - row - 0.5 - originY;
        for (int column = 0; column < width; ++column) {
            // Pixel centres are sampled. At a whole-number scale and quarter turns they lie half a
            // pixel from the piece's edges, so rounding in the sine and cosine cannot push them
            // across.
            const double x = column + 0.5 - originX;
            // Undo the clockwise turn about the piece's lower left corner.
            const double u = x * cosine - y * sine;
            const double v = x * sine + y * cosine;
            if (u < 0 || v < 0 || u >= pieceWidth || v >= pieceHeight) continue;
            const int skinX = static_cast<int>(mapping.x) + static_cast<int>(u / factor);
            // v counts up from the piece's bottom while skin rows count down. For a head with y 8
            // and height 8, v / factor of 7.9 gives 8 + 8 - 1 - 7 = row 8, its top row.
            const int skinY = static_cast<int>(mapping.y + mapping.height) - 1 - static_cast<int>(v / factor);
            const engine::Color colour = skin.getPixel(skinX, skinY);
            // Blending an empty pixel would change nothing, so this only saves work.
            if (colour.a == 0 && !colour.r && !colour.g && !colour.b) continue;
            blendOver(pixels, (static_cast<size_t>(row) * width + column) * Image::kBytesPerPixel, colour);
        }
    }
}

std::string AddMCSkinActorCommand::_genImage(const Image& skin, const MCSkinPose& pose, float canvasWidth,
                                             float canvasHeight, float factor) {
    Image canvas(static_cast<int>(canvasWidth * factor), static_cast<int>(canvasHeight * factor),
                 engine::AlphaMode::Premultiplied);
    // Later pieces cover earlier ones, so the arms, last in a pose, lie on top.
    for (const MCSkinMapping& mapping : pose) _addSprite(mapping, skin, canvas, factor);

    // The picture is saved first because its name is derived from the saved file. The temporary
    // name is fixed, so each call must move or remove the file before the next one writes.
    const std::string temporary = data::CppUtil::getTempDir() + "_faceImportImage.png";
    if (!canvas.saveToFile(temporary)) return {};
    const std::string id = runtime::Utils::sha(temporary);
    std::string folder = runtime::Runtime::sharedInstance()->getProjectPath();
    runtime::Utils::ensureDirPathIsValid(folder);
    folder += "commit/";
    const std::string name = "u" + id + ".png";
    // The checks run in order and stop at the first failure, so nothing is renamed without an id
    // and a folder. The returned name leaves out the folder.
    if (id.empty() || !runtime::Utils::ensureDir(folder) || !runtime::Utils::renameFile(temporary, folder + name)) {
        runtime::Utils::removeFile(temporary);
        return {};
    }
    return name;
}

std::vector<MCSkinPose> AddMCSkinActorCommand::poses(bool slim) {
    const int layout = slim ? 1 : 0;
    // Brings the leftmost reach of an outstretched right arm to 0: it starts at -8 for classic
    // arms and -9 for slim ones.
    const float shiftX = slim ? 9 : 8;
    const float shiftY = slim ? -1 : 0;
    std::vector<MCSkinPose> all;
    for (const CostumeRow& row : kCostumes) {
        // A copy, so the moves and shifts below leave the shared tables untouched.
        MCSkinPose pose = row.back ? (slim ? kBackSlim : kBackClassic) : (slim ? kFrontSlim : kFrontClassic);
        move(pose[kLeftArm], row.left[layout]);
        move(pose[kRightArm], row.right[layout]);
        for (MCSkinMapping& piece : pose) {
            piece.toX += shiftX;
            piece.toY += shiftY;
        }
        all.push_back(std::move(pose));
    }
    return all;
}

void AddMCSkinActorCommand::execute() {
    // Cleared first, so that a run that stops early does not report the actor of an earlier one.
    m_pAdded = nullptr;
    const engine::Ref<Image> skin = readSkin(m_sSkinPath);
    // A later skin picked to the same path is read afresh.
    engine::TextureCache::sharedInstance()->removeTextureForKey(m_sSkinPath);
    if (!skin) return;
    const bool slim = _isAlexSkin(*skin);
    const float canvasWidth = slim ? kSlimWidth : kClassicWidth;
    const float canvasHeight = slim ? kSlimHeight : kClassicHeight;

    std::vector<CostumeSpec> costumes;
    const std::vector<MCSkinPose> all = poses(slim);
    for (size_t index = 0; index < all.size(); ++index) {
        std::string file = _genImage(*skin, all[index], canvasWidth, canvasHeight, kScale);
        // All pictures are stored before the actor is created, so a failure here leaves no
        // half-made actor.
        if (file.empty()) return;
        costumes.push_back({std::move(file), tr(kCostumes[index].key)});
    }

    runtime::Sprite* actor = runtime::Sprite::addSprite({.label = m_sActorName,
                                                         .x = 0,
                                                         .y = 0,
                                                         .scale = 1,
                                                         .rotation = 0,
                                                         .rotateLock = runtime::RotateLock::AllAround,
                                                         .isHidden = false,
                                                         .draggable = false});
    if (!actor) return;
    data::VexlorProjectSourceCode::addCode(actor, data::VexlorProjectSourceCode::NEXT_COSTUME_CODE);
    // Clears whatever costumes the actor has, so that index 0 below is the first pose, the plain
    // front view.
    actor->deleteAllCostumes();
    for (const CostumeSpec& costume : costumes) {
        actor->addCostume(engine::makeRef<runtime::Costume>(costume.name, costume.file));
    }
    actor->setCostume(0, true);
    m_pAdded = actor;
    editor::EditorHost::current().addSprite(actor);
}

}

namespace data {

namespace {

// One script in an array: "next" links a block to the one after it, and "containers" holds the
// body of the forever loop. The line breaks fall between JSON tokens, where they have no effect.
constexpr std::string_view kNextCostumeCode =
    R"([{"func":"registerFlagTrigger","values":[],"containers":[],"x":40,"y":40,
"next":{"func":"blockControlForever","values":[],"containers":[{"func":"blockLooksNextCostume","values":[],
"containers":[],"next":{"func":"blockControlWait","values":[{"type":"string","value":".2"}],"containers":[]}}]}}])";

}

void VexlorProjectSourceCode::addCode(runtime::Sprite* actor, CodeIdentifier code) {
    if (!actor || code != NEXT_COSTUME_CODE) return;
    util::JsonDocument document;
    // The script reaches the actor only once it has parsed as an array; otherwise the actor is
    // left as it was.
    if (!util::JsonUtils::readFromString(document, kNextCostumeCode) || !document.IsArray()) return;
    runtime::Serialize::deserializeScript(actor, document);
}

}
