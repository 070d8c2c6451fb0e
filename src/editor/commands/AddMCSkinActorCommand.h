#pragma once

#include <string>
#include <vector>

#include "command/Command.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace runtime {
class Sprite;
}

namespace command {

/// One piece of a Minecraft character: a rectangle of the skin, in skin pixels from its top left corner, placed with
/// its lower left corner at a point of the costume, in canvas units from the lower left corner, and turned clockwise
/// about that corner.
struct MCSkinMapping {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float toX = 0;
    float toY = 0;
    float rotation = 0;
};

/// A pose: head, body, right leg, left leg, right arm, left arm, in that order.
using MCSkinPose = std::vector<MCSkinMapping>;

/// A costume made from the skin.
struct CostumeSpec {
    std::string file;
    std::string name;
};

/// Turns a 64 x 64 Minecraft skin into a new actor of the open project: eight costumes of the character seen from the
/// front with its arms in different poses and from the back, and a script that steps through them. A skin that cannot
/// be read, is smaller than 64 x 64, or whose costumes cannot be stored adds nothing.
class AddMCSkinActorCommand : public Command {
public:
    static constexpr int kSkinSide = 64;
    static constexpr float kScale = 8;

    AddMCSkinActorCommand(std::string actorName, std::string skinPath);

    void execute() override;
    std::string_view getDisplayName() const override { return "Add Minecraft Skin Actor"; }

    /// The actor made by the last `execute`; null when it added none.
    runtime::Sprite* getAddedActor() const { return m_pAdded; }

    /// Whether the skin has slim (three pixel) arms: its area at (50, 16), 2 x 4 pixels, is empty once drawn.
    static bool _isAlexSkin(const engine::Image& skin);
    /// Draws the pose on a canvas of that size in units, `factor` pixels a unit, and stores it in the project's
    /// "commit/" under its content id. The file name, or empty when it could not be stored.
    static std::string _genImage(const engine::Image& skin, const MCSkinPose& pose, float canvasWidth,
                                 float canvasHeight, float factor);
    /// Draws one piece over `canvas` (premultiplied, rows top first), `factor` pixels a unit.
    static void _addSprite(const MCSkinMapping& mapping, const engine::Image& skin, engine::Image& canvas,
                           float factor);
    /// The eight costumes' poses, in their order, centred on their canvas.
    static std::vector<MCSkinPose> poses(bool slim);

private:
    std::string m_sActorName;
    std::string m_sSkinPath;
    runtime::Sprite* m_pAdded = nullptr;
};

}

namespace data {

/// Scripts that the app gives to actors it makes.
enum class CodeIdentifier : int { NextCostume = 0 };

class VexlorProjectSourceCode {
public:
    static constexpr CodeIdentifier NEXT_COSTUME_CODE = CodeIdentifier::NextCostume;

    /// Adds the stored script to the actor: when the flag is pressed, forever show the next costume and wait 0.2
    /// seconds. Nothing for an unknown identifier.
    static void addCode(runtime::Sprite* actor, CodeIdentifier code);
};

}
