// Every motion, costume and speech block with sockets that are absent, empty, no number or far too large.

#include "runtime/scheduler/Args.h"
#include "runtime/stage/ProjectDialogs.h"
#include "tests/runtime/support/StageTest.h"

namespace runtime {
namespace {

// The prefix of a name decides how it is tested: runKind evaluates names that begin with "value"
// as reporters and schedules the others as blocks.
constexpr std::string_view kKinds[] = {
    "blockMotionMove",
    "blockMotionTurnCW",
    "blockMotionTurnCCW",
    "blockMotionPointDirection",
    "blockMotionPointAngle",
    "blockMotionPointTowards",
    "blockMotionGoTo",
    "blockMotionGoTowards",
    "blockMotionGlide",
    "blockMotionChangeXBy",
    "blockMotionSetX",
    "blockMotionChangeYBy",
    "blockMotionSetY",
    "blockMotionBounceOnEdge",
    "blockMotionRotationStyle",
    "valueMotionXPosition",
    "valueMotionYPosition",
    "valueMotionDirection",
    "valueMotionAngle",
    "blockMotionSetAnchor",
    "blockMotionFollowActor",
    "blockLooksSetCharacterPart",
    "valueLooksGetCharacterPart",
    "blockLooksSwitchCostume",
    "blockLooksNextCostume",
    "blockLooksFirstCostumeInGroup",
    "blockLooksNextCostumeInGroup",
    "valueLooksCostumeNum",
    "valueLooksCostumeName",
    "blockLooksBackgroundColor",
    "blockLooksSwitchBackground",
    "blockLooksSwitchBackgroundAndWait",
    "blockLooksNextBackground",
    "blockLooksFirstBackgroundInGroup",
    "blockLooksNextBackgroundInGroup",
    "valueLooksBackground",
    "valueLooksBackgroundName",
    "blockLooksSetLabel",
    "blockLooksSetBubble",
    "blockLooksSetBubbleDock",
    "blockLooksSetBubbleWidth",
    "blockLooksSayFor",
    "blockLooksSay",
    "blockLooksSayStyledFor",
    "blockLooksSayStyled",
    "blockLooksThinkFor",
    "blockLooksThink",
    "blockLooksDialog",
    "blockLooksPromptChoices",
};

/// What every socket of a block holds; none for a block whose sockets are all absent.
const std::optional<BlockValue> kFillings[] = {
    std::nullopt,          BlockValue::emptyText(),       BlockValue("nan"),
    BlockValue("1e999"),   BlockValue(std::nan("")),      BlockValue(1e300),
    BlockValue(-1e300),    BlockValue(-2147483648.0),     BlockValue(std::string(100'000, '9')),
    BlockValue("../../x"), BlockValue::createList({"a"}), BlockValue::createObj(),
};

// Dismisses a dialog as soon as it is asked for, so a script that goes on when the dialog closes
// is not held up. It is the installed handler for as long as the object lives.
class NoDialogs : public ProjectDialogs {
public:
    NoDialogs() { install(this); }
    // Without this the installed pointer would dangle once the test's local object is gone.
    ~NoDialogs() override { install(nullptr); }
    void showProjectDialog(std::string_view, const Options&, std::function<void()> dismissed) override {
        // The callback may be empty, and calling an empty std::function throws.
        if (dismissed) dismissed();
    }
};

class AbsurdSocketsTest : public test::StageTest {
protected:
    // The files of the type "Test" are written before the hero is made, since its skeletonType
    // names that type.
    AbsurdSocketsTest() {
        addCat();
        writeTestCharacter();
        hero = Sprite::addSprite({.label = "Hero", .skeletonType = "Test", .skeletonParts = SkeletonSkins{}});
        addCostume(cat, "a");
        addCostume(background(), "sky");
    }

    // An absent filling removes the sockets. Otherwise the sockets that the label already has get
    // a literal of the same value, and their number stays as it was.
    static void fill(Label& label, const std::optional<BlockValue>& filling) {
        if (!filling) return label.setNumSockets(0);
        for (int index = 0; index < label.getNumSockets(); ++index)
            label.setSocketAt(index, Label::makeLiteral(*filling));
    }

    /// Runs it for a few frames, or reports it once.
    static void runKind(std::string_view kind, const std::optional<BlockValue>& filling, Sprite* actor) {
        if (kind.starts_with("value")) {
            const auto reporter = engine::makeRef<Label>(kind);
            fill(*reporter, filling);
            // The script gives the reporter an actor to be evaluated for; it is not scheduled, so
            // its wait block does not run.
            const auto script = engine::makeRef<Script>(actor, engine::makeRef<Block>("blockControlWait"));
            const BlockValue result = Args::evaluate(*script, reporter);
            // Text and objects pass as they are. Another result must be a finite number, so a
            // reporter may not hand on NaN or infinity from its sockets.
            EXPECT_TRUE(result.isText() || result.isObject() || std::isfinite(result.getDouble())) << kind;
            return;
        }
        const auto block = engine::makeRef<Block>(kind);
        fill(*block->getLabel(), filling);
        actor->getScripts().emplace_back(block);
        runtime().scheduleToRun(engine::makeRef<Script>(actor, block));
        runFrames(3);
        // Ends what three frames did not finish, such as a glide or a wait, so that it does not
        // run on into the next filling.
        runtime().stopScripts();
    }

    Sprite* hero = nullptr;
};

TEST_F(AbsurdSocketsTest, EveryBlockLeavesTheProjectRunningAndTheActorsOnTheStage) {
    const NoDialogs dialogs;
    // 49 kinds, 12 fillings and 3 actors make 1764 runs on the same actors, so a run starts from
    // whatever state the ones before it left.
    for (const std::string_view kind : kKinds) {
        for (const auto& filling : kFillings) {
            for (Sprite* actor : {cat, hero, background()}) runKind(kind, filling, actor);
        }
    }
    for (const Sprite* actor : {cat, hero}) {
        const SpriteObj& node = *actor->getSpriteObj();
        EXPECT_TRUE(std::isfinite(node.spriteGetPositionX()) && std::isfinite(node.spriteGetPositionY()));
        EXPECT_LE(std::abs(node.spriteGetPositionX()), 2 * SpriteObj::kMaxPos);
        EXPECT_LE(std::abs(node.spriteGetPositionY()), 2 * SpriteObj::kMaxPos);
        EXPECT_TRUE(std::isfinite(node.spriteGetRotation()));
    }
    // Drawing comes last, so that the state left by all the runs is rendered once too.
    draw();
}

}
}
