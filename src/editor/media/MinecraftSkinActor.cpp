/*
 * Builds an actor with a front and a back costume from a 64 by 64 skin picture. The skin is read
 * and checked, its arm width selects a pair of poses, and each pose lists six rectangles that are
 * copied, enlarged, into a new picture. Each picture is stored in the project under a name made
 * from its content, and that name goes into the actor dictionary for the editor host. The host is
 * called only after both costumes have been stored; a failure before that returns false.
 */
#include "editor/media/MinecraftSkinActor.h"

#include <array>

#include "editor/EditorHost.h"
#include "engine/core/Containers.h"
#include "engine/render/Image.h"
#include "runtime/scheduler/Runtime.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/text/Encodings.h"

using namespace engine;

namespace editor {

namespace {

constexpr int kSkinSide = 64;
constexpr int kCanvasWidth = 16;
constexpr int kCanvasHeight = 32;
// The canvas of 16 by 32 skin pixels thus becomes a costume of 128 by 256.
constexpr int kZoom = 8;  // pixels of a costume per skin pixel

/// One piece of the character: where it lies in the skin (from the top left) and where it goes in the costume
/// (from the lower left).
struct Piece {
    int x, y, width, height;
    int toX, toY;
};
using Pose = std::array<Piece, 6>;  // head, body, right leg, left leg, right arm, left arm

// The pieces tile the canvas without overlapping, so their drawing order does not matter. Upwards,
// legs fill rows 0 to 11, body and arms 12 to 23, the head 24 to 31. Across, arm, body and arm
// take 4 + 8 + 4 = 16 columns.
constexpr Pose kFrontClassic{{{8, 8, 8, 8, 4, 24},
                              {20, 20, 8, 12, 4, 12},
                              {4, 20, 4, 12, 4, 0},
                              {20, 52, 4, 12, 8, 0},
                              {44, 20, 4, 12, 0, 12},
                              {36, 52, 4, 12, 12, 12}}};
constexpr Pose kBackClassic{{{24, 8, 8, 8, 4, 24},
                             {32, 20, 8, 12, 4, 12},
                             {12, 20, 4, 12, 4, 0},
                             {28, 52, 4, 12, 8, 0},
                             {52, 20, 4, 12, 12, 12},
                             {44, 52, 4, 12, 0, 12}}};
// Arms are three columns wide here, so body, head and legs move one column left and the figure
// takes 3 + 8 + 3 = 14 of the 16 columns.
constexpr Pose kFrontSlim{{{8, 8, 8, 8, 3, 24},
                           {20, 20, 8, 12, 3, 12},
                           {4, 20, 4, 12, 3, 0},
                           {20, 52, 4, 12, 7, 0},
                           {44, 20, 3, 12, 0, 12},
                           {36, 52, 3, 12, 11, 12}}};
constexpr Pose kBackSlim{{{24, 8, 8, 8, 3, 24},
                          {32, 20, 8, 12, 3, 12},
                          {12, 20, 4, 12, 3, 0},
                          {28, 52, 4, 12, 7, 0},
                          {51, 20, 3, 12, 11, 12},
                          {43, 52, 3, 12, 0, 12}}};

// Null for a file that does not load or has another size. The size check keeps the poses inside
// the picture: the left limbs start at row 52 and their 12 rows end exactly at 64. Straight alpha
// matches the costume that draw() makes, so channels can be copied unchanged.
Ref<Image> readSkin(const std::string& path) {
    Ref<Image> skin = Image::load(path);
    if (!skin || skin->getWidth() != kSkinSide || skin->getHeight() != kSkinSide) return nullptr;
    skin->convertTo(AlphaMode::Straight);
    return skin;
}

// The end faces of the right arm lie side by side above it, starting at x = 44. Two faces four
// wide reach x = 51, two faces three wide stop at x = 49, so columns 50 and 51 are blank only for
// slim arms. One pixel with a non-zero channel is enough for classic arms, even if it is fully
// transparent.
bool slimArms(const Image& skin) {
    for (int y = 16; y < 20; ++y) {
        for (int x = 50; x < 52; ++x) {
            const Color pixel = skin.getPixel(x, y);
            if (pixel.r || pixel.g || pixel.b || pixel.a) return false;
        }
    }
    return true;
}

// Turns each piece's lower-left position into a row from the top: the body, 12 high at height 12,
// starts at 32 - 12 - 12 = 8. Canvas parts that no piece covers are not written.
Ref<Image> draw(const Image& skin, const Pose& pose) {
    auto costume = makeRef<Image>(kCanvasWidth * kZoom, kCanvasHeight * kZoom, AlphaMode::Straight);
    std::span<uint8_t> pixels = costume->getPixels();
    const int width = costume->getWidth();
    for (const Piece& piece : pose) {
        for (int row = 0; row < piece.height; ++row) {
            for (int column = 0; column < piece.width; ++column) {
                const Color colour = skin.getPixel(piece.x + column, piece.y + row);
                // From the lower left in the costume, from the top left in the picture.
                const int top = kCanvasHeight - piece.toY - piece.height + row;
                const int left = piece.toX + column;
                // Repeats the skin pixel as a block of 8 by 8 without smoothing, which keeps its
                // edges sharp.
                for (int dy = 0; dy < kZoom; ++dy) {
                    for (int dx = 0; dx < kZoom; ++dx) {
                        // For the body's first pixel, top 8 and left 4 give pixel 64 * 128 + 32 =
                        // 8224, which is then scaled to bytes.
                        const size_t at = (static_cast<size_t>(top * kZoom + dy) * width + (left * kZoom + dx)) *
                                          Image::kBytesPerPixel;
                        pixels[at] = colour.r;
                        pixels[at + 1] = colour.g;
                        pixels[at + 2] = colour.b;
                        pixels[at + 3] = colour.a;
                    }
                }
            }
        }
    }
    return costume;
}

/// Stores the costume in the project's "commit/" under its content id; the name, or empty.
std::string store(const Image& costume) {
    std::string folder = runtime::Runtime::sharedInstance()->getProjectPath();
    runtime::Utils::ensureDirPathIsValid(folder);
    folder += "commit/";
    if (!runtime::Utils::ensureDir(folder)) return {};
    // The final name depends on the written file, so the picture is saved under a fixed name
    // first. Both costumes use it in turn, which works because the first is renamed before the
    // second is saved.
    const std::string temporary = folder + "_skin.png";
    if (!costume.saveToFile(temporary)) return {};
    const std::string id = runtime::Utils::sha(temporary);
    const std::string name = "u" + id + ".png";
    // An empty id would give a name that says nothing about the content, so it counts as a failure
    // like a failed rename, and the temporary file is removed.
    if (id.empty() || !runtime::Utils::renameFile(temporary, folder + name)) {
        runtime::Utils::removeFile(temporary);
        return {};
    }
    return name;
}

}

// False also when the skin cannot be read or has the wrong size, so it does not prove classic
// arms.
bool isSlimArmSkin(const std::string& skinPath) {
    const Ref<Image> skin = readSkin(skinPath);
    return skin && slimArms(*skin);
}

bool addMinecraftSkinActor(std::string_view name, const std::string& skinPath) {
    const Ref<Image> skin = readSkin(skinPath);
    if (!skin) return false;
    const bool slim = slimArms(*skin);
    Array* costumes = Array::create();
    // Both poses come from the same arm width, and the front is stored first, so it is the first
    // costume in the list.
    for (const auto& [pose, costumeName] : {std::pair{&(slim ? kFrontSlim : kFrontClassic), "front"},
                                            std::pair{&(slim ? kBackSlim : kBackClassic), "back"}}) {
        const std::string file = store(*draw(*skin, *pose));
        if (file.empty()) return false;
        Dictionary* costume = Dictionary::create();
        costume->setObject("name", String::create(costumeName));
        costume->setObject("costume", String::create(costumeName));
        costume->setObject("file", String::create(file));
        costumes->addObject(costume);
    }
    Dictionary* actor = Dictionary::create();
    actor->setObject("actor", String::create(std::string(name)));
    actor->setObject("name", String::create(std::string(name)));
    actor->setObject("costumes", costumes);
    return EditorHost::current().addMediaActor(actor);
}

}
