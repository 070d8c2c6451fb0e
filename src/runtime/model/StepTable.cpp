/*
 * Spells out the catalogue of block kinds as compile-time rows and turns them into a table of
 * `StepInfo`. A row starts from `command`, `hat`, `reporter` or `category`, and chained calls then
 * adjust copies of it. Headings and kinds share one array, so a kind takes its category, and its
 * palettes unless it names its own, from the nearest heading above it. `makeStepTable` walks the
 * array from top to bottom, drops the headings and fills in what a row can't know alone: category,
 * palette mask and whether the kind is enabled.
 */
#include "runtime/model/StepTable.h"

#include "runtime/blocks/AnimationBlocks.h"
#include "runtime/blocks/CloneBlocks.h"
#include "runtime/blocks/CostumeBlocks.h"
#include "runtime/blocks/EventBlocks.h"
#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/LevelBlocks.h"
#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/LooksBlocks.h"
#include "runtime/blocks/MessageBlocks.h"
#include "runtime/blocks/MotionBlocks.h"
#include "runtime/blocks/NetworkBlocks.h"
#include "runtime/blocks/OperatorBlocks.h"
#include "runtime/blocks/PenBlocks.h"
#include "runtime/blocks/PhysicsBlocks.h"
#include "runtime/blocks/SensingBlocks.h"
#include "runtime/blocks/SoundBlocks.h"
#include "runtime/blocks/SpeechBlocks.h"
#include "runtime/blocks/VariableBlocks.h"
#include "runtime/blocks/VideoBlocks.h"
#include "runtime/blocks/devices/BoardBlocks.h"
#include "runtime/blocks/devices/DroneBlocks.h"
#include "runtime/blocks/devices/HueBlocks.h"
#include "runtime/blocks/devices/JumpingSumoBlocks.h"
#include "runtime/blocks/devices/MinecraftBlocks.h"
#include "runtime/blocks/devices/SpheroBlocks.h"
#include "runtime/blocks/devices/Wedo2Blocks.h"

namespace runtime {
namespace {

// Which palettes offer a kind.
constexpr uint32_t kNowhere = 0;
// Just bit 1, so the mask is 2. It lacks the standard bit that the project masks below carry, so a
// palette that asks for `kStandard` alone finds none of the kinds under the "mcpe-" headings: 2 &
// 1 is 0. Adding the standard bit here would bring all of them into the ordinary palettes at once,
// because those headings use this mask and their rows don't override it.
constexpr uint32_t kMods = palette::kMinecraft;
// Bit 0 and bit 12, which makes 1 + 4096 = 4097. The group bit lets a palette ask for scenery
// kinds in particular, while the standard bit makes the same kinds turn up in a palette that asks
// for no group. It is the usual mask of the "pen" heading, and rows under "looks" and "physics"
// switch to it one by one with `in`.
constexpr uint32_t kScenery = palette::kStandard | palette::kSceneryGroup;
// Bit 0 and bit 13, which makes 1 + 8192 = 8193. It shares the standard bit with `kScenery`, so
// the two masks overlap: 8193 & 4097 is 1. One shared bit is enough to show a kind, so a palette
// that wants actor kinds without scenery kinds has to ask for `kActorGroup` by itself and leave
// `kStandard` out.
constexpr uint32_t kActors = palette::kStandard | palette::kActorGroup;
// The union of the two groups, 4097 | 8193 = 12289. The standard bit is in both and counts once,
// which is why these masks are joined with "or" and not added; a sum would give 12290 and turn the
// standard bit into the Minecraft one. Kinds with this mask are found through either group bit as
// well as through the standard one.
constexpr uint32_t kProjects = kScenery | kActors;
// Widens the project mask by bit 2: 12289 | 4 = 12293. The masks from here on nest, so a kind
// under a "hardware-" heading still has the standard and both group bits and is matched by project
// palettes too. The device bit adds one more palette and takes none away. To keep a kind out of
// the project palettes, a mask without those bits is needed, as `kMods` is.
constexpr uint32_t kDevices = kProjects | palette::kDevice;
// Adds the Minecraft bit to the device mask: 12293 | 2 = 12295. What it leaves out is `kBoard`,
// and this is the whole difference from `kEverywhere`. Rows under a `kEverywhere` heading use it
// to step out of the board palette: `blockControlWait` does so under "flow", while its neighbour
// `blockControlForever` keeps the heading's mask.
constexpr uint32_t kGeneral = kDevices | kMods;
// Adds the board bit to the device mask: 12293 | 8 = 12301. It leaves out `kMinecraft`, so it is
// the counterpart of `kGeneral`, and neither of the two contains the other. The "vexlorvm" heading
// uses it. A palette with just the board bit also finds the kinds of `kEverywhere`, since 12303 &
// 8 is not 0, but not those of `kGeneral`, since 12295 & 8 is 0.
constexpr uint32_t kBoards = kDevices | palette::kBoard;
// The union of both branches, 12295 | 12301 = 12303, which holds all six bits of the `palette`
// namespace. A bit that is added there reaches this mask only if one of the masks above takes it
// in. Under a narrower heading a row uses it to widen itself: "operator" gives `kGeneral`, and
// `valueOpAdd` moves up to this mask while `valueOpJoin` stays with the heading's and so out of
// the board palette.
constexpr uint32_t kEverywhere = kGeneral | kBoards;

/// A line of the table: a kind, or the heading that gives the kinds below it their category and usual palettes.
struct Row {
    // Still incomplete while it sits in a row. In a kind, `category`, `paletteMask` and `enabled`
    // have their defaults until `makeStepTable` sets them in its copy, so whatever a row puts
    // there would be overwritten. In a heading, the category is the one part that is set. An empty
    // `name` is what marks a heading, so a kind must have a name, though its label may well be
    // empty, as that of `blockControlCall` is.
    StepInfo info;
    // Unset means "as the heading says", which is not the same as 0. The row of
    // "registerExternalTrigger" sets `kNowhere`, which is 0, and so ends with an empty mask under
    // a heading that gives `kProjects`. A plain number with 0 for "not given" could not tell the
    // two apart and would put that kind back into the palettes. In a heading it has to be set,
    // because `makeStepTable` reads it without a check.
    std::optional<uint32_t> palettes;
    // Kept beside `info` because it is an input to `enabled` and not a property that the finished
    // entry has. `makeStepTable` weighs it against the app's feature flag, and after that nothing
    // in a `StepInfo` tells why a kind is disabled. It comes last so that the factories can leave
    // it out and get false.
    bool isSoundEffect = false;

    // Before its uses: some compilers evaluate the table before they have instantiated a template defined later.
    template <class Field>
    constexpr Row with(Field StepInfo::*field, Field value) const {
        // Works on a copy because the method is const and the rows are constant expressions. A
        // chain such as `.untranslated().searchAs(...)` therefore hands a fresh row from call to
        // call and never changes the one it was called on; a result that is not used is lost. For
        // `kRows` all of this copying happens at compile time and costs nothing when the program
        // runs.
        Row row = *this;
        // Reads as `(row.info).*field`, so the pointer to member picks the field of the copy.
        // `Field` is deduced from both parameters, and the two must agree exactly: a string
        // literal passed for a `std::string_view` field, or a plain int for `paletteMask`, would
        // not compile. That is why `keywords` and `searchAs` take a `std::string_view` themselves
        // and pass that on.
        row.info.*field = value;
        // Palettes and the sound-effect mark come along with the copy, so the order of calls on
        // different fields doesn't matter: `.hidden().in(kGeneral)` and `.in(kGeneral).hidden()`
        // give equal rows. For two calls on the same field the later one wins.
        return row;
    }

    // Replaces the heading's mask and doesn't add to it. Under "looks", whose heading gives
    // `kActors`, a row with `.in(kScenery)` ends with 4097 and has lost the actor-group bit 8192.
    // To keep the usual palettes and gain one, the row has to name a mask that covers both, as
    // `.in(kProjects)` does there. The mark is passed on by hand, since this builds a new row from
    // its parts in the order of their declaration; a field added to `Row` has to be passed on here
    // too.
    constexpr Row in(uint32_t mask) const { return {info, mask, isSoundEffect}; }
    // Marks a row whose kind depends on the app's feature flag. Like `in`, it can't go through
    // `with`, which reaches only the fields of `StepInfo`. Palettes are handed on as they are, so
    // a row that has none stays unset and still inherits them: the effect rows under "sound" get
    // `kProjects` from their heading. The mark doesn't remove a kind from the table; it can only
    // leave it disabled.
    constexpr Row soundEffect() const { return {info, palettes, true}; }
    // How many blocks of nested code the kind holds; the default is 0. "forever" has 1, while
    // `blockControlIfElse` has 2, although its label shows only the "if" part. The count doesn't
    // make a kind a loop: `StepInfo::isLoopBlock` compares step functions, so `blockControlFor`
    // has a body and still isn't one by that test. A new kind with a body needs a look at those
    // tests as well.
    constexpr Row bodies(int count) const { return with(&StepInfo::containerCount, count); }
    // Undoes what `reporter` did last, for reporters that carry `hasNext` all the same, such as
    // `valueSoundVolume` or `valueObjGet`. On a command or a hat it would change nothing, because
    // they begin with the flag set. It has to follow the factory, which any chained call does, and
    // must not be followed by `endsChain`, or the flag is gone again.
    constexpr Row withNext() const { return with(&StepInfo::hasNext, true); }
    // For commands after which nothing in the same chain can follow, such as `blockControlReturn`,
    // `blockControlStop` and `blockControlBreak`. `reporter` uses it too, since `command`, on
    // which it builds, sets `hasNext`. The flag says nothing about bodies: `blockControlForeverIf`
    // has one body and ends its chain, and `StepInfo::requiresNextOnBreak` singles that same kind
    // out for a "break".
    constexpr Row endsChain() const { return with(&StepInfo::hasNext, false); }
    // Affects the search alone. The row keeps its palettes, its place in the order and its
    // `enabled` value, so a hidden kind can still be found by name, index or step function, and
    // projects that use it can look it up. `valueSensingUserId`, for instance, is hidden and yet
    // gets the full `kProjects` mask from its heading. Taking a kind out of the palettes needs
    // `.in(kNowhere)` besides, as in the row of "registerExternalTrigger".
    constexpr Row hidden() const { return with(&StepInfo::hidden, true); }
    // A flag of its own, which neither sets a mask nor clears `actorOnly`. The background rows
    // under "looks" therefore say both things, `.stageOnly().in(kScenery)`: the heading there
    // gives `kActors`, and the flag alone would leave that mask in place.
    constexpr Row stageOnly() const { return with(&StepInfo::stageOnly, true); }
    // Has to be said in each row it applies to, because a heading passes on its category and
    // palettes and no flags. That is why the rows under "motion" repeat it although their heading
    // already gives `kActors`. The mask can't stand in for it either: `registerAnimationDone` is
    // under an actor heading too and doesn't have the flag.
    constexpr Row actorOnly() const { return with(&StepInfo::actorOnly, true); }
    // Clears a flag that `command` sets, and `hat` and `reporter` through it, so a kind counts as
    // translated unless its row says otherwise. It is a mark and no switch:
    // `Catalogue::takeWording` looks up each kind by name without reading it, so a wording that
    // the language does have for an untranslated kind is still taken.
    constexpr Row untranslated() const { return with(&StepInfo::translated, false); }
    // One string with commas between the words: "if,else" makes `blockControlIfElse` findable by
    // "else", which its label lacks. Choices are the other use, since a label like "{choice:math2}
    // of {number:10} and {number:10}" doesn't show "max" or "pow". A second call replaces the
    // first list and doesn't extend it. Where the words are split over two literals, as for
    // `valueOpMath`, the compiler joins them without a separator, so the first part has to end in
    // its own comma.
    constexpr Row keywords(std::string_view words) const { return with(&StepInfo::keywords, words); }
    // Gives the search a text free of sockets and pictures. The label "turn {image:button-cw.png}
    // {angle:15} degrees" is searched as "turn degrees". The text need not be unique: both turning
    // kinds under "motion" have that same one, so it can't serve as a key. Without the call it
    // stays empty and the label is matched. A language may bring its own text later; if it brings
    // none, `Catalogue::takeWording` keeps this one, even beside a label that it has replaced.
    constexpr Row searchAs(std::string_view text) const { return with(&StepInfo::searchLabel, text); }
};

// Makes a heading, which applies to the rows after it up to the next heading. The same name may
// come back with other palettes or the same ones: "flow" and "functions" alternate several times,
// because the order of the kinds is fixed and a kind can't be moved to join its category. A kind
// put in at the wrong side of a heading silently gets the other category and mask.
constexpr Row category(std::string_view name, uint32_t palettes) {
    // Leaves `info.name` empty, which is the whole difference between a heading and a kind for
    // `makeStepTable`. The category itself may be empty, as in the heading above the network rows,
    // and it is a heading all the same, since the test looks at the other name. The mask is always
    // filled in, and the rows below depend on that.
    return {{.category = name}, palettes};
}

// The base of the three kinds of row; `hat` and `reporter` change what it returns. Name and
// function are separate parameters because they can differ: "blockPenClearRect" runs
// `blockPenClearRectangle`, and three names share `blockMCPEGive`. Where `STEP` supplies both, the
// name follows the function's spelling. Since projects store the name, renaming such a function
// means writing the old name out in its row, as "blockPenClearRect" does.
constexpr Row command(std::string_view name, StepFunction function, std::string_view label) {
    // The designators have to stay in the order in which `StepInfo` declares its fields, or this
    // doesn't compile. What isn't named gets its default: no hat, no reporter, no bodies, not
    // hidden. The outer braces leave `palettes` unset, so the row follows its heading until `in`
    // is called. The texts are views and not copies, so a row must be given literals or other text
    // that lasts as long as the table and its snapshots.
    return {{.name = name, .label = label, .hasNext = true, .function = function, .translated = true}};
}

// A hat keeps `hasNext`, because the script hangs below it, and it takes a step function of the
// same shape as a command: both return a `Step`. There is no counterpart that clears the flag, so
// a kind is made a hat by this factory and by nothing else in the chain. The label may be empty,
// as for `registerFunction`.
constexpr Row hat(std::string_view name, StepFunction function, std::string_view label) {
    // `hat` is a bool and so is the literal, so `with` deduces one type from both. Going through
    // `command` also means that a default added there reaches hats and reporters without a change
    // here.
    return command(name, function, label).with(&StepInfo::hat, true);
}

// Sets the flag that makes the kind a value, whatever the shape of its function. Most rows pass a
// function that returns a `BlockValue`, but "valueSensingSoundLevel" passes `nop`, which has the
// shape of a command. `StepInfo::reporter` and `StepFunction::reporter()` can thus disagree, and
// code that calls the function has to look at the pointers and not at the flag.
constexpr Row reporter(std::string_view name, StepFunction function, std::string_view label) {
    // `command` has set `hasNext`, so it is cleared here at the end. Rows that want it back call
    // `withNext` on the result, which works because chained calls run after the factory has
    // returned. The value of `hasNext` goes from true to false and, for `valueObjGet`, to true
    // again.
    return command(name, function, label).with(&StepInfo::reporter, true).endsChain();
}

/// A kind that is named after its step function.
#define STEP(function) #function, function

// Projects store the names, and indexes and search results follow the order: change neither.
// content/steps/wording.py reads the labels and search labels from here to make "blockstrings.json".
// clang-format off
constexpr Row kRows[] = {
    category("events", kProjects),
    hat(STEP(registerFlagTrigger), "{image:button-play.png} on start").in(kEverywhere).searchAs("on start"),
    hat(STEP(registerKeyTrigger), "when {choice:keys} pressed"),
    hat(STEP(registerTiltTrigger), "when tilting {choice:tiltdirection}")
        .untranslated().searchAs("when tilting").keywords("tilt"),
    hat(STEP(registerTrigger), "when {boolean} occurs"),
    hat(STEP(registerSpriteTrigger), "when actor touched"),
    hat(STEP(registerScreenTrigger), "when screen {choice:screenaction}").untranslated(),
    hat(STEP(registerBackgroundChange), "when background switches to {scenes:select background}"),
    hat("registerExternalTrigger", nop, "[UNAVAILABLE] when{choice:events} > {number}").hidden().in(kNowhere),
    command(STEP(blockControlBroadcast), "broadcast {events}").in(kEverywhere),
    command(STEP(blockControlBroadcastWait), "broadcast {events} and wait").in(kEverywhere),
    command(STEP(blockControlPostMessage), "send message {events} to {actor:select actor} with {string}").in(kGeneral),
    command(STEP(blockControlPostMessageAndWait),
        "send message {events} to {actor:select actor} with {string} and wait").in(kGeneral),
    reporter(STEP(valueControlMessageValue), "received value").in(kGeneral),
    reporter(STEP(valueControlMessageSource), "received source").in(kGeneral),
    hat(STEP(registerBroadcastTrigger), "when I receive {events}").in(kEverywhere).searchAs("when i receive"),
    hat(STEP(registerCloned), "clone startup").in(kActors),
    reporter(STEP(valueControlIsClone), "is clone?").in(kActors),

    category("functions", kEverywhere),
    command(STEP(blockControlCall), ""),
    reporter(STEP(valueControlCall), ""),
    command(STEP(blockControlCallMember), "{actor:select actor} . {method:select function}({varargs})").in(kProjects),
    reporter(STEP(valueControlCallMember), "{actor:select actor} . {method:select function}({varargs})").in(kProjects),
    command(STEP(blockControlCallLibrary), "").in(kGeneral),
    reporter(STEP(valueControlCallLibrary), "").in(kGeneral),

    category("flow", kEverywhere),
    command(STEP(blockControlWait), "wait {number:1} secs").in(kGeneral),
    command(STEP(blockControlForever), "forever").bodies(1),
    command(STEP(blockControlRepeat), "repeat {number:10}").bodies(1),
    command(STEP(blockControlCloneActor), "create clone of {actor_self:select actor}").in(kProjects),
    reporter(STEP(valueControlLastClonedActor), "name of last cloned actor").withNext().in(kProjects),
    reporter(STEP(valueControlCloneName), "clone name of {string}").in(kProjects),
    command(STEP(blockControlDeleteActor), "delete this clone").in(kProjects),
    command(STEP(blockControlForeverIf), "forever if {boolean}").bodies(1).endsChain(),
    command(STEP(blockControlIf), "if {boolean} then").bodies(1).in(kGeneral),
    command(STEP(blockControlIfElse), "if {boolean} then").bodies(2).keywords("if,else"),
    reporter(STEP(valueControlIfElse), "if {boolean} then {string} else {string}"),
    command(STEP(blockControlWaitUntil), "wait until {boolean}"),
    command(STEP(blockControlWhile), "repeat while {boolean}").bodies(1),
    command(STEP(blockControlRepeatUntil), "repeat until {boolean}").bodies(1),

    category("functions", kEverywhere),
    command(STEP(blockControlReturn), "return {string}").endsChain(),
    command(STEP(_valueControlReturn), "").endsChain().hidden(),

    category("flow", kEverywhere),
    command(STEP(blockControlStop), "stop {choice:stop}").endsChain().in(kGeneral),
    command(STEP(blockControlStopScript), "[deprecated] stop script").endsChain().hidden().in(kGeneral),
    command(STEP(blockControlStopAll), "[deprecated] stop all").endsChain().hidden().in(kGeneral),

    category("scriptvar", kEverywhere),
    command(STEP(blockControlScriptVar), "script variables "),

    category("flow", kEverywhere),
    command(STEP(blockControlFor), "for {variables} from {number:0} to {number:10} step by {number:1}").bodies(1),
    command(STEP(blockControlForEach), "for each {string} as {variables}").bodies(1).in(kGeneral),
    command(STEP(blockControlBreak), "break").endsChain(),
    command(STEP(blockControlContinue), "continue").endsChain(),
    command(STEP(blockControlRequestBlocking), "do until done").bodies(1).hidden(),
    command(STEP(blockControlPrint), "print {string}{varargs}").hidden().in(kGeneral),
    reporter(STEP(valueControlLanguageWithDefault), "text ID {string} ({string}) with {varargs}").hidden().in(kGeneral),

    category("functions", kEverywhere),
    hat(STEP(registerFunction), ""),

    category("flow", kEverywhere),
    command("blockControlComment", nop, "").hidden(),
    command(STEP(blockComment), "/* {string} */").hidden(),
    command(STEP(blockInlineComment), "// {string}").keywords("comment"),
    command(STEP(blockControlDebugBreak), "breakpoint").hidden().in(kGeneral),
    command(STEP(blockControlDebugBreakOn), "breakpoint when {boolean}").hidden().in(kGeneral),
    command(STEP(nop), "").hidden().in(kGeneral),

    category("motion", kActors),
    command(STEP(blockMotionMove), "move {number:10} pixels").actorOnly(),
    command(STEP(blockMotionTurnCW), "turn {image:button-cw.png} {angle:15} degrees")
        .actorOnly().searchAs("turn degrees"),
    command(STEP(blockMotionTurnCCW), "turn {image:button-ccw.png} {angle:15} degrees")
        .actorOnly().searchAs("turn degrees"),
    command(STEP(blockMotionPointDirection), "point in direction {angle:90} degrees").actorOnly(),
    command(STEP(blockMotionPointAngle), "set angle to {mathangle:0} degrees")
        .actorOnly().searchAs("set angle to degrees"),
    command(STEP(blockMotionPointTowards), "point towards {where:select actor}").actorOnly().searchAs("point towards"),
    command(STEP(blockMotionGoTo), "go to x:{number:0} y:{number:0}").actorOnly(),
    command(STEP(blockMotionGoTowards), "go to {where:select actor}").actorOnly().searchAs("go to"),
    command(STEP(blockMotionGlide), "glide {number:1} secs to x:{number:10} y:{number:0}").actorOnly(),
    command(STEP(blockMotionChangeXBy), "change x by {number:10}").actorOnly(),
    command(STEP(blockMotionSetX), "set x to {number:0}").actorOnly(),
    command(STEP(blockMotionChangeYBy), "change y by {number:10}").actorOnly(),
    command(STEP(blockMotionSetY), "set y to {number:0}").actorOnly(),
    command(STEP(blockMotionBounceOnEdge), "if on edge, bounce").actorOnly(),
    command(STEP(blockMotionRotationStyle), "set rotation style {choice:rotatestyle}").actorOnly(),
    reporter(STEP(valueMotionXPosition), "x position").actorOnly(),
    reporter(STEP(valueMotionYPosition), "y position").actorOnly(),
    reporter(STEP(valueMotionDirection), "direction").actorOnly(),
    reporter(STEP(valueMotionAngle), "angle").actorOnly(),
    command(STEP(blockMotionSetAnchor), "set anchor to x:{number:0.5} y:{number:0.5}").actorOnly(),
    command(STEP(blockMotionFollowActor), "follow actor {actor}").actorOnly(),

    category("animation", kActors),
    hat(STEP(registerAnimationDone), "when animation named {animations} is done"),
    command(STEP(blockAnimationMoveBy),
        "move {number:1} secs by x:{number:0},y:{number:0} using {choice:easing} with name {animations}")
        .hidden().actorOnly(),
    command(STEP(blockAnimationMoveTo),
        "move {number:1} secs to x:{number:0},y:{number:0} using {choice:easing} with name {animations}")
        .hidden().actorOnly(),
    command(STEP(blockAnimationScaleBy),
        "scale {number:1} secs by {number:10}% using {choice:easing} with name {animations}").hidden().actorOnly(),
    command(STEP(blockAnimationScaleTo),
        "scale {number:1} secs to {number:100}% using {choice:easing} with name {animations}").hidden().actorOnly(),
    command(STEP(blockAnimationRotateBy),
        "rotate {number:1} secs by {number:15} degrees using {choice:easing} with name {animations}")
        .hidden().actorOnly(),
    command(STEP(blockAnimationRotateTo),
        "rotate {number:1} secs to {number:0} degrees using {choice:easing} with name {animations}")
        .hidden().actorOnly(),
    command(STEP(blockAnimationBezierBy),
        "bezier {number:1} secs by x:{number:0},y:{number:0} with cx1:{number:0},cy1:{number:0} and "
        "cx2:{number:0},cy2:{number:0} using {choice:easing} with name {animations}").hidden().actorOnly(),
    command(STEP(blockAnimationBezierTo),
        "bezier {number:1} secs to x:{number:0},y:{number:0} with cx1:{number:0},cy1:{number:0} and "
        "cx2:{number:0},cy2:{number:0} using {choice:easing} with name {animations}").hidden().actorOnly(),
    command(STEP(blockAnimationEffectBy),
        "change {number:1} secs for {choice:effect} by {number:10} using {choice:easing} with name {animations}")
        .hidden().actorOnly(),
    command(STEP(blockAnimationEffectTo),
        "change {number:1} secs for {choice:effect} to {number:100} using {choice:easing} with name {animations}")
        .hidden().actorOnly(),
    command(STEP(blockAnimationSwitchCostume),
        "switch costumes for {number:1} secs with {number:30} fps and prefixed {costumes} using {choice:easing} "
        "with name {animations}").hidden().actorOnly(),
    command(STEP(blockAnimationSetSpeed), "set animation speed to {number:100}%").actorOnly(),
    command(STEP(blockLooksSetCharacterPart), "set part {charparts} to {charskins}").actorOnly(),
    reporter(STEP(valueLooksGetCharacterPart), "get part {charparts}").actorOnly(),
    reporter(STEP(valueAnimationTime), "time for animation {costumes}").actorOnly(),
    command(STEP(blockAnimationWaitFor), "wait for animation named {animations}"),
    command(STEP(blockAnimationStop), "stop animation named {animations}"),
    reporter(STEP(valueAnimationIsRunning), "is animation {animations} running?"),
    command(STEP(blockAnimationSimpleMoveBy),
        "move by x:{number:0},y:{number:0}\nin {number:1} secs\nand name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleMoveTo),
        "move to x:{number:0},y:{number:0}\nin {number:1} secs\nand name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleScaleBy), "scale by {number:10}%\nin {number:1} secs\nand name it {animations}")
        .actorOnly(),
    command(STEP(blockAnimationSimpleScaleTo), "scale to {number:100}%\nin {number:1} secs\nand name it {animations}")
        .actorOnly(),
    command(STEP(blockAnimationSimpleRotateBy),
        "rotate by {number:15} degrees\nin {number:1} secs\nand name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleRotateTo),
        "rotate to {number:0} degrees\nin {number:1} secs\nand name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleBezierBy),
        "bezier by x:{number:0},y:{number:0}\n"
        "with cx1:{number:0},cy1:{number:0}\n"
        "and cx2:{number:0},cy2:{number:0}\n"
        "for {number:1} secs\n"
        "and name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleBezierTo),
        "bezier to x:{number:0},y:{number:0}\n"
        "with cx1:{number:0},cy1:{number:0}\n"
        "and cx2:{number:0},cy2:{number:0}\n"
        "for {number:1} secs\n"
        "and name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleEffectBy),
        "change {choice:effect} by {number:10}\nin {number:1} secs\nand name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleEffectTo),
        "change {choice:effect} to {number:100}\nin {number:1} secs\nand name it {animations}").actorOnly(),
    command(STEP(blockAnimationAnimate),
        "animate {costumes} at {number:30} fps\nfor {number:1} secs\nand name it {animations}").actorOnly(),
    command(STEP(blockAnimationSimpleSwitchCostume), "animate {costumes}").actorOnly(),
    command(STEP(blockAnimationSimpleSwitchCostumeAndWait), "animate {costumes} and wait").actorOnly(),
    command(STEP(blockAnimationEasing), "set easing to {choice:easing}").hidden().actorOnly(),

    category("looks", kActors),
    command(STEP(blockLooksSwitchCostume), "switch to costume {costumes:select costume}").actorOnly(),
    command(STEP(blockLooksNextCostume), "next costume").actorOnly(),
    command(STEP(blockLooksFirstCostumeInGroup), "first costume starting with {costumes:select costume}").actorOnly(),
    command(STEP(blockLooksNextCostumeInGroup), "next costume starting with {costumes:select costume}").actorOnly(),
    reporter(STEP(valueLooksCostumeNum), "costume #").actorOnly(),
    reporter(STEP(valueLooksCostumeName), "costume name").actorOnly(),
    command(STEP(blockLooksBackgroundColor), "set background color {color}").stageOnly(),
    command(STEP(blockLooksSwitchBackground), "switch to background {scenes:select background}")
        .stageOnly().in(kScenery),
    command(STEP(blockLooksSwitchBackgroundAndWait), "switch to background {scenes:select background} and wait")
        .stageOnly().in(kScenery),
    command(STEP(blockLooksNextBackground), "next background").stageOnly().in(kScenery),
    command(STEP(blockLooksFirstBackgroundInGroup), "first background starting with {scenes:select background}")
        .stageOnly().in(kScenery),
    command(STEP(blockLooksNextBackgroundInGroup), "next background starting with {scenes:select background}")
        .stageOnly().in(kScenery),
    reporter(STEP(valueLooksBackground), "background #").stageOnly().in(kScenery),
    reporter(STEP(valueLooksBackgroundName), "background name").stageOnly().in(kScenery),
    command(STEP(blockLooksSetLabel), "set label to {string:Hello}{varargs}"),
    command(STEP(blockLooksSetBubble), "set bubble to {choice:bubblestyle}"),
    command(STEP(blockLooksSetBubbleDock), "set bubble dock to {choice:bubbledock}"),
    command(STEP(blockLooksSetBubbleWidth), "set bubble width to {number:50}%"),
    command(STEP(blockLooksSayFor), "say {string:Hello}{varargs} for {number:2}").in(kProjects),
    command(STEP(blockLooksSay), "say {string:Hello}{varargs}").in(kProjects),
    command(STEP(blockLooksSayStyledFor),
        "say {string:Hello} {varargs} for {number:2} secs\n"
        "with style {choice:bubblestyle:bottom message box}\n"
        "color for text:{color:#eeeeee} border:{color:#ffffff} background:{color:#000000}\n"
        "font style {choice:fontstyle} {choice:fontsize:18} {choice:font}").untranslated().in(kProjects),
    command(STEP(blockLooksSayStyled),
        "say {string:Hello} {varargs}\n"
        "with style {choice:bubblestyle:bottom message box}\n"
        "colors for text:{color:#eeeeee} border:{color:#ffffff} background:{color:#000000}\n"
        "font style {choice:fontstyle} {choice:fontsize:18} {choice:font}").untranslated().in(kProjects),
    command(STEP(blockLooksThinkFor), "think {string:Hmm}{varargs} for {number:2}").in(kProjects),
    command(STEP(blockLooksThink), "think{string:Hmm}{varargs}").in(kProjects),
    command(STEP(blockLooksChangeEffect), "change {choice:effect} by {number:25}").in(kProjects),
    command(STEP(blockLooksSetEffect), "set {choice:effect} effect to {number:0}").in(kProjects),
    command(STEP(blockLooksClearEffects), "clear graphic effects").in(kProjects),
    command(STEP(blockLooksChangeSizeBy), "change size by {number:10}"),
    command(STEP(blockLooksSetSize), "set size to {number:100}%"),
    reporter(STEP(valueLooksSize), "size").actorOnly(),
    command(STEP(blockLooksShow), "show").actorOnly(),
    command(STEP(blockLooksHide), "hide").actorOnly(),
    reporter(STEP(valueLooksIsHidden), "is hidden?").actorOnly(),
    command(STEP(blockLooksLayer), "set layer to {number:0}").actorOnly(),
    reporter(STEP(valueLooksLayer), "layer").actorOnly(),
    command(STEP(blockLooksGoFront), "go to front").actorOnly(),
    command(STEP(blockLooksGoBack), "go to back").actorOnly(),
    command(STEP(blockLooksMoveBack), "go back {number:1} layers").actorOnly(),
    command(STEP(blockLooksMoveFront), "go forward {number:1} layers").actorOnly(),
    command(STEP(blockLooksDialog), "show dialog with {string}").in(kProjects),
    command(STEP(blockLooksViewportCamera), "set viewport camera to {actor}").in(kProjects),
    command(STEP(blockLooksPromptChoices), "show dialog with {string} and choices {string:OK}{varargs}").in(kProjects),

    category("ar", kProjects),
    command(STEP(blockLooksVideo), "turn video {choice:videoviewtype}").untranslated(),
    command(STEP(blockLooksVideoTransparency), "set video transparency to {number:25}%").untranslated(),
    command(STEP(blockLooksVideoMask),
        "mask video using {choice:videomask:oval}\nwith width:{number:250} and height:{number:300}").untranslated(),
    command(STEP(blockLooksVideoGetColor), "get color from video into {variables}").untranslated(),
    command(STEP(blockLooksTakeScreenshot), "take screenshot").untranslated(),

    category("looks", kActors),
    command(STEP(blockLooksSetLevel), "set level to {level}").in(kProjects),
    command(STEP(blockLooksSetLevelWithActors), "set level to {level} with actors {varargs:actor_selfall}")
        .endsChain().untranslated().in(kProjects),
    reporter(STEP(valueLooksGetLevel), "get current level").in(kProjects),
    reporter(STEP(valueLooksGetLevelNum), "get current level number").in(kProjects),
    reporter(STEP(valueLooksNumLevels), "get number of levels").in(kProjects),
    reporter(STEP(valueLooksGetTileAt), "get tile at x:{number} y:{number}").in(kProjects),
    reporter(STEP(valueLooksGetTileAtPoint), "get tile at point x:{number} y:{number}").in(kProjects),
    command(STEP(blockLooksSetTileAt), "set tile at x:{number} y:{number} to {tiles}").in(kProjects),
    command(STEP(blockLooksSetTileAtPoint), "set tile at point x:{number} y:{number} to {tiles}").in(kProjects),

    category("ar", kProjects),
    reporter(STEP(valueSensingVideo), "video {choice:videosensetype} on {where:self}?").untranslated().in(kActors),
    command(STEP(blockSensingVideoFindColor), "find color {color} on video with tolerance {number}%")
        .untranslated().in(kActors),
    reporter(STEP(valueSensingVideoLastColorCenterX), "found color position x").untranslated().in(kActors),
    reporter(STEP(valueSensingVideoLastColorCenterY), "found color position y").untranslated().in(kActors),
    reporter(STEP(valueSensingVideoGetColor), "get color under actor").untranslated().in(kActors),

    category("sensing", kProjects),
    reporter(STEP(valueSensingTouchingSprite), "touching {where:select actor}?")
        .actorOnly().in(kActors).searchAs("touching"),
    reporter(STEP(valueSensingTouchingCloneOf), "touching clone of {where:select actor}?")
        .actorOnly().in(kActors).searchAs("touching clone of"),
    reporter(STEP(valueSensingTouchingColor), "touching color {color}?").actorOnly().in(kActors),
    reporter(STEP(valueSensingSeeColor), "color{color} is touching {color}?").actorOnly().in(kActors),
    command(STEP(blockSensingAskAndWait), "ask {string:What is your name}{varargs} and wait"),
    command(STEP(blockSensingAskChoices), "ask {string:Yes or no} with choices {string:ok}{varargs}"),
    reporter(STEP(valueSensingAnswer), "answer"),
    reporter(STEP(valueSensingTiltAngle), "tilt angle"),
    reporter(STEP(valueSensingTiltAmount), "tilt amount"),
    reporter(STEP(valueSensingAccelerometerX), "x tilt"),
    reporter(STEP(valueSensingAccelerometerY), "y tilt"),
    reporter(STEP(valueSensingMouseX), "touch x"),
    reporter(STEP(valueSensingMouseY), "touch y"),
    reporter(STEP(valueSensingMouseDown), "touching screen?"),
    reporter(STEP(valueSensingKeyPressed), "key {choice:keys} pressed?"),
    reporter(STEP(valueSensingDistanceToSprite), "distance to {whereall:select actor}?").actorOnly().in(kActors),
    command(STEP(blockSensingResetTimer), "reset timer").in(kGeneral),
    reporter(STEP(valueSensingTimer), "timer").in(kGeneral),
    command(STEP(blockSensingSpriteProperty), "set {choice:spriteprop} of {whereall:select actor} to {string:0}"),
    reporter(STEP(valueSensingSpriteProperty), "{choice:spriteprop} of {whereall:select actor}"),
    reporter(STEP(valueSensingActorName), "my actor name"),
    reporter(STEP(valueSensingActorNameAt), "name of actor at {number}"),
    reporter(STEP(valueSensingNumActors), "# of actors"),
    reporter(STEP(valueSensingTouchedActorName), "name of actor touched").in(kActors),
    reporter("valueSensingSoundLevel", nop, "[UNAVAILABLE] loudness").hidden(),
    reporter("valueSensingIsLoud", nop, "[UNAVAILABLE] loud?").hidden(),
    reporter("valueSensingSensor", nop, "[UNAVAILABLE] {string:slider} sensor value").hidden(),
    reporter("valueSensingSensorPressed", nop, "[UNAVAILABLE] sensor{string:button pressed}?").hidden(),
    reporter(STEP(valueSensingDateTime), "{choice:datetime} of date/time")
        .in(kGeneral).keywords("year,month,day,hours,minutes,seconds,milliseconds,unix time,text"),
    reporter(STEP(valueSensingScreenLeft), "screen left"),
    reporter(STEP(valueSensingScreenRight), "screen right"),
    reporter(STEP(valueSensingScreenTop), "screen top"),
    reporter(STEP(valueSensingScreenBottom), "screen bottom"),
    reporter(STEP(valueSensingStageProperty), "stage property {choice:stageproperty}"),
    command(STEP(blockSensingSetTag), "set tag to {string}"),
    reporter(STEP(valueSensingGetTag), "get tag of {actor}"),
    reporter(STEP(valueSensingUserId), "user ID").hidden(),
    reporter(STEP(valueSensingUserFirstName), "user first name").hidden(),
    reporter(STEP(valueSensingPlatformProperty), "platform {choice:platformproperty}"),
    reporter(STEP(valueSensingMagnetometer), "compass {choice:compassproperty}").untranslated(),

    category("sound", kProjects),
    command(STEP(blockSoundPlay), "play sound {sounds:select sound}"),
    command(STEP(blockSoundPlayUntilDone), "play sound {sounds:select sound} until done"),
    command(STEP(blockSoundStopAll), "stop all sounds"),
    command(STEP(blockSoundStopActor), "stop actor sounds"),
    command(STEP(blockSoundPlayDrum), "play drum {choice:drums} for {number:0.5} beats until done")
        .searchAs("play drum {choice:drums} for {number:0.5} beats"),
    command(STEP(blockSoundPlayDrumNonBlocking), "play drum {choice:drums} for {number:0.5} beats")
        .untranslated().searchAs("play drum for beats"),
    command(STEP(blockSoundRest), "rest for {number:0.5} beats"),
    command(STEP(blockSoundPlayNote), "play note {musicNote:60} for {number:0.5} beats until done")
        .searchAs("play note for beats until done"),
    command(STEP(blockSoundPlayNoteNonBlocking), "play note {musicNote:60} for {number:0.5} beats")
        .untranslated().searchAs("play note for beats"),
    command(STEP(blockSoundSetInstrument), "set instrument to {choice:instruments}").keywords("instrument"),
    reporter(STEP(valueSoundInstrumentName), "instrument name").untranslated().keywords("instrument"),
    reporter(STEP(valueSoundInstrumentId), "instrument id").untranslated().keywords("instrument"),
    command(STEP(blockSetEffectTo), "set sound effect {choice:effects} to {number:100}%")
        .untranslated().soundEffect().searchAs("set sound effect"),
    command(STEP(blockSetEchoDelayTo), "set echo delay to {number:0.5} beats")
        .untranslated().soundEffect().searchAs("set echo delay to"),
    command(STEP(blockChangeEffectBy), "change sound effect {choice:effects} by {number:10}%")
        .untranslated().soundEffect().searchAs("change sound effect"),
    command(STEP(blockClearEffects), "clear sound effects")
        .untranslated().soundEffect().searchAs("clear sound effects"),
    command(STEP(blockSoundChangeVolume), "change volume by {number:-10}"),
    command(STEP(blockSoundSetVolume), "set volume to {number:100}%"),
    reporter(STEP(valueSoundVolume), "volume").withNext(),
    command(STEP(blockSoundChangeTempo), "change tempo by {number:20}"),
    command(STEP(blockSoundSetTempo), "set tempo to {number:60} bpm"),
    reporter(STEP(valueSoundTempo), "tempo"),

    category("operator", kGeneral),
    reporter(STEP(valueOpAdd), "{number} + {number}").in(kEverywhere),
    reporter(STEP(valueOpSubtract), "{number} - {number}").in(kEverywhere),
    reporter(STEP(valueOpMultiply), "{number} * {number}").in(kEverywhere),
    reporter(STEP(valueOpDivide), "{number} / {number}").in(kEverywhere),
    reporter(STEP(valueOpRandom), "pick random {number:1} to {number:10}").in(kEverywhere),
    reporter(STEP(valueOpLess), "{string} < {string}").in(kEverywhere),
    reporter(STEP(valueOpEqual), "{string} = {string}").in(kEverywhere),
    reporter(STEP(valueOpGreater), "{string} > {string}").in(kEverywhere),
    reporter(STEP(valueOpAnd), "{boolean} and {boolean}").in(kEverywhere),
    reporter(STEP(valueOpOr), "{boolean} or {boolean}").in(kEverywhere),
    reporter(STEP(valueOpNot), "not {boolean}").in(kEverywhere),
    reporter(STEP(valueOpJoin), "join {string:hello}{string:world}{varargs}"),
    reporter(STEP(valueOpLetter), "letter {number:1} of {any:world}"),
    reporter(STEP(valueOpLength), "length of {string:world}"),
    reporter(STEP(valueOpMod), "{number} mod {number}").in(kEverywhere),
    reporter(STEP(valueOpRound), "round {number}"),
    reporter(STEP(valueOpMath), "{choice:math} of {number:10}")
        .keywords("abs,round,floor,ceiling,int,sqrt,sin,sinrad,"
                  "cos,cosrad,tan,tanrad,asin,asinrad,acos,acosrad,atan,atanrad,ln,log,e^,10^,sign"),
    reporter(STEP(valueOpMath2), "{choice:math2} of {number:10} and {number:10}")
        .keywords("atan2,atan2rad,max,min,pow"),
    reporter(STEP(valueOpConstants), "  {choice:constants}").keywords("pi,e,ln2,ln10,log2e,log10e,sqrt1/2,sqrt2"),
    reporter(STEP(valueOpBinary), "  {string} {choice:operator} {string}"),
    reporter(STEP(valueOpBitNot), "bitwise not {number}").in(kEverywhere),
    reporter(STEP(valueOpExpression), "expression {string} {button:edit}").hidden(),
    reporter(STEP(valueOpTextSplit), "split {string:hello,world} by {string:,}"),
    reporter(STEP(valueOpTextReplace), "replace {string:hello} in {string:hello world} with {string:hi}"),
    reporter(STEP(valueOpTextIndex), "index of {string:world} in {string:hello world}"),
    reporter(STEP(valueOpTextLastIndex), "last index of {string:l} in {string:hello}"),
    reporter(STEP(valueOpTextOrd), "character value of letter {string}"),
    reporter(STEP(valueOpTextOrdAsLetter), "character value {number:65} as letter"),
    reporter(STEP(valueOpTextSubstring), "substring of {string:hello} from {number:2} to {number:5}"),
    reporter(STEP(valueOpTextTransform), "perform {choice:texttransform} on {string:Hello World}"),
    reporter(STEP(valueOpTextFormat), "format {string:hello {0}} with {varargs}"),

    category("pen", kScenery),
    command(STEP(blockPenClear), "clear"),
    command(STEP(blockPenDown), "pen down"),
    command(STEP(blockPenUp), "pen up"),
    command(STEP(blockPenSetColor), "set pen color to {color:#000000}"),
    command(STEP(blockPenChangeHue), "change pen color by {number:10}"),
    command(STEP(blockPenSetHue), "set pen color to {number:0}"),
    command(STEP(blockPenChangeShade), "change pen shade by {number:10}"),
    command(STEP(blockPenSetShade), "set pen shade to {number:50}"),
    command(STEP(blockPenChangeSize), "change pen size by {number:1}"),
    command(STEP(blockPenSetSize), "set pen size to {number:1}"),
    command(STEP(blockPenStamp), "stamp"),
    command(STEP(blockPenSetFont), "set font to {choice:fontstyle} {choice:fontsize:18} {choice:font}"),
    command(STEP(blockPenSetFontColor), "set font color to {color:#000000}"),
    command(STEP(blockPenDrawText), "draw text {string}"),
    hat(STEP(registerDraw), "when drawing actor").hidden(),
    command(STEP(blockPenRedraw), "redraw actor").hidden(),
    command(STEP(blockPenSetFillColor), "set fill color to {color}"),
    command(STEP(blockPenSetNoFill), "no fill"),
    command(STEP(blockPenDrawBezier),
        "draw bezier at x1:{number:0} y1:{number:0}\n"
        "to x2:{number:0} y2:{number:0}\n"
        "with control points cx1:{number:0} cy1:{number:0}\n"
        "and cx2:{number:0} cy2:{number:0}"),
    command(STEP(blockPenDrawPoint), "draw point at x:{number:0} y:{number:0}"),
    command(STEP(blockPenDrawLine), "draw line from x1:{number:0} y1:{number:0}\nto x2:{number:0} y2:{number:0}"),
    command(STEP(blockPenDrawRectangle),
        "draw rectangle at x:{number:0} y:{number:0}\nwith width:{number:0} height:{number:0}"),
    command(STEP(blockPenDrawTriangle),
        "draw triangle with points x1:{number:0} y1:{number:0}\n"
        "x2:{number:0} y2:{number:0}\n"
        "x3:{number:0} y3:{number:0}"),
    command(STEP(blockPenDrawEllipse),
        "draw ellipse at x:{number:0} y:{number:0}\nwith width:{number:0} height:{number:0}"),
    command(STEP(blockPenDrawTextAt), "draw text {string} at x:{number:0} y:{number:0}"),
    command(STEP(blockPenDrawRectangleLocal), "draw rectangle with width:{number:0} height:{number:0}").actorOnly(),
    command(STEP(blockPenDrawEllipseLocal), "draw ellipse with width:{number:0} height:{number:0}").actorOnly(),
    command("blockPenClearRect", blockPenClearRectangle,
        "clear rectangle at x:{number:0} y:{number:0}\nwith width:{number:0} height:{number:0}"),
    command(STEP(blockPenClearTriangle),
        "clear triangle with points x1:{number:0} y1:{number:0}\n"
        "x2:{number:0} y2:{number:0}\n"
        "x3:{number:0} y3:{number:0}"),
    command(STEP(blockPenClearEllipse),
        "clear ellipse at x:{number:0} y:{number:0}\nwith width:{number:0} height:{number:0}"),

    category("physics", kActors),
    hat(STEP(registerSpriteCollision), "when actor collides").actorOnly(),
    reporter(STEP(valuePhysicsGetProperty), "get property {choice:getphysics} of {actortiles}")
        .actorOnly().in(kScenery),
    command(STEP(blockPhysicsApply), "apply {choice:setphysics} to {actortiles} with {number:0}")
        .actorOnly().in(kScenery),
    command(STEP(blockPhysicsApplyXY), "apply {choice:setphysicsxy} to {actortiles} with x:{number:0} y:{number:0}")
        .actorOnly().in(kScenery),
    command(STEP(blockPhysicsSetActorActive), "set active on {actortiles} to {boolean}").actorOnly().in(kScenery),
    command(STEP(blockPhysicsSetActorStatic), "set static on {actortiles} to {boolean}").actorOnly(),
    command(STEP(blockPhysicsSetActorGeometry), "set shape on {actor} to {choice:geometry}").actorOnly(),
    reporter(STEP(valuePhysicsCollidedWithSprite), "collided with {where:select actor}?")
        .actorOnly().searchAs("collided with"),
    reporter(STEP(valuePhysicsCollidedWithName), "collided with actor name").actorOnly(),
    reporter(STEP(valuePhysicsTouchingActor), "is touching {where}?").actorOnly().searchAs("is touching"),
    command(STEP(blockPhysicsApplyForce), "apply force {number:0}").actorOnly(),
    command(STEP(blockPhysicsApplyImpulse), "apply impulse {number:0}").actorOnly(),
    command(STEP(blockPhysicsApplyForceAngle), "apply force {number:0} at {angle:0} degrees").actorOnly(),
    command(STEP(blockPhysicsApplyImpulseAngle), "apply impulse {number:0} at {angle:0} degrees").actorOnly(),
    command(STEP(blockPhysicsApplyForceXY), "apply horizontal {number:0} and vertical {number:0} force").actorOnly(),
    command(STEP(blockPhysicsApplyImpulseXY), "apply horizontal {number:0} and vertical {number:0} impulse")
        .actorOnly(),
    command(STEP(blockPhysicsApplyTorque), "apply torque {number:0}").actorOnly(),
    command(STEP(blockPhysicsSetActive), "set active {boolean}").actorOnly(),
    command(STEP(blockPhysicsSetStatic), "set static {boolean}").actorOnly(),
    command(STEP(blockPhysicsSetGeometry), "set shape to {choice:geometry}").actorOnly(),
    command(STEP(blockPhysicsSetDensity), "set density to {number:10}").actorOnly().in(kScenery),
    command(STEP(blockPhysicsSetFriction), "set friction to {number:0.5}").actorOnly().in(kScenery),
    command(STEP(blockPhysicsSetRestitution), "set restitution to {number:0.2}").actorOnly().in(kScenery),
    command(STEP(blockPhysicsSetAngularDamping), "set angular damping to {number:0}").actorOnly(),
    command(STEP(blockPhysicsSetAngularVelocity), "set angular velocity to {number:0}").actorOnly(),
    command(STEP(blockPhysicsSetLinearDamping), "set linear damping to {number:0}").actorOnly(),
    command(STEP(blockPhysicsSetLinearVelocity), "set linear velocity to {number:0}").actorOnly(),
    command(STEP(blockPhysicsSetLinearVelocityXY), "set linear velocity to {number:0} by {number:0}").actorOnly(),
    reporter(STEP(valuePhysicsDensity), "density").actorOnly().in(kScenery),
    reporter(STEP(valuePhysicsFriction), "friction").actorOnly().in(kScenery),
    reporter(STEP(valuePhysicsRestitution), "restitution").actorOnly().in(kScenery),
    reporter(STEP(valuePhysicsAngularVelocity), "angular velocity").actorOnly(),
    reporter(STEP(valuePhysicsInertia), "inertia").actorOnly(),
    reporter(STEP(valuePhysicsIsAwake), "is awake?").actorOnly(),
    reporter(STEP(valuePhysicsIsActive), "is active?").actorOnly().in(kScenery),
    reporter(STEP(valuePhysicsXVelocity), "x linear veocity").actorOnly(),
    reporter(STEP(valuePhysicsYVelocity), "y linear velocity").actorOnly(),
    reporter(STEP(valuePhysicsAngularDamping), "angular damping").actorOnly(),
    reporter(STEP(valuePhysicsLinearDamping), "linear damping").actorOnly(),
    command(STEP(blockPhysicsSetGravity), "set gravity to {number:0} by {number:10}").in(kScenery),
    reporter(STEP(valuePhysicsXGravity), "x gravity").in(kScenery),
    reporter(STEP(valuePhysicsYGravity), "y gravity").in(kScenery),
    command(STEP(blockPhysicsStart), "start physics").in(kScenery),
    command(STEP(blockPhysicsStop), "stop physics").in(kScenery),

    category("functions", kEverywhere),
    reporter(STEP(valueParam), ""),

    category("var", kEverywhere),
    reporter(STEP(valueScriptVar), ""),
    command(STEP(blockVarPropSet), "set {properties} of {actor:select actor} to {string:0}").in(kGeneral),
    reporter(STEP(valueVarPropGet), "property {properties} of {actor:select actor}").in(kGeneral),
    command(STEP(blockVarSet), "set {variables:select variable} to {string:0}"),
    command(STEP(blockVarChangeBy), "change {variables:select variable} by {number:1}"),
    reporter(STEP(valueVar), ""),
    command(STEP(blockVarShow), "[deprecated] show variable {variables}").hidden().in(kGeneral),
    command(STEP(blockVarHide), "[deprecated] hide variable {variables}").hidden().in(kGeneral),

    category("list", kGeneral),
    reporter(STEP(valueListNew), "new list"),
    command(STEP(blockListAdd), "add {string:thing}{varargs} to {lists:select list}"),
    command(STEP(blockListDel), "delete {choice:lastall} of {lists:select list}"),
    command(STEP(blockListInsert), "insert {string:thing}{varargs} at {choice:lastany} of {lists:select list}"),
    command(STEP(blockListReplace), "replace item {choice:lastany} of {lists:select list} with {string:thing}"),
    reporter(STEP(valueListItem), "item {choice:lastany} of {lists:select list}"),
    reporter(STEP(valueListLength), "length of {lists:select list}"),
    reporter(STEP(valueListContains), "{lists:select list} contains {string:thing}"),
    reporter(STEP(valueList), ""),
    reporter(STEP(valueObjNew), "new object"),
    command(STEP(blockObjDel), "delete {string}[{string}]"),
    command(STEP(blockObjSet), "set {string}[{string}] = {string}"),
    reporter(STEP(valueObjGet), "get {string}[{string}]").withNext(),
    reporter(STEP(valueObjLength), "length of {string}").withNext(),
    reporter(STEP(valueObjKeys), "keys of {string}").withNext(),
    reporter(STEP(valueObjValues), "values of {string}").withNext(),

    category("", kGeneral),
    command(STEP(blockNetworkSaveValue), "save {string:value} as {string:name} for {choice:permissions}").hidden(),
    command(STEP(blockNetworkLoadValue), "read {string:name} into {variables}").hidden(),
    command(STEP(blockNetworkAPI), "network {string}{varargs}").hidden(),
    reporter(STEP(valueNetworkParse), "parse text {string}").withNext().hidden(),
    reporter(STEP(valueNetworkResult), "network result").withNext().hidden(),

    category("hardware-sphero", kDevices),
    command(STEP(blockSpheroSetSpeed), "[deprecated] set speed to {number:50}%").searchAs("set speed to"),
    command(STEP(blockSpheroRoll), "[deprecated] roll for {number:1} seconds").searchAs("roll for seconds"),
    command(STEP(blockSpheroStop), "[deprecated] stop moving").searchAs("stop moving"),
    command(STEP(blockSpheroTurnCW), "[deprecated] turn right by {angle:90} degrees").searchAs("turn right by degrees"),
    command(STEP(blockSpheroTurnCCW), "[deprecated] turn left by {angle:90} degrees").searchAs("turn left by degrees"),
    command(STEP(blockSpheroHeading), "[deprecated] set heading to {angle:0} degrees")
        .searchAs("set heading to degrees"),
    command(STEP(blockSpheroColor), "[deprecated] set color to {color}").searchAs("set color to"),
    reporter(STEP(valueSpheroConnected), "[deprecated] is connected?").withNext().searchAs("is connected"),
    reporter(STEP(valueSpheroHeading), "[deprecated] heading").withNext().searchAs("heading"),
    reporter(STEP(valueSpheroOdometer), "[deprecated] odometer").withNext().searchAs("odometer"),
    reporter(STEP(valueSpheroSpeed), "[deprecated] speed").withNext().searchAs("speed"),
    reporter(STEP(valueSpheroProperty), "[deprecated] get property {spheroprop}").withNext().searchAs("get property"),
    hat(STEP(registerHardwareTrigger), "[deprecated] when I collide").hidden(),
    reporter(STEP(valueSpheroCollidedSinceLastCheck), "[deprecated] collided since last check?").withNext().hidden(),
    command(STEP(blockSpheroSetStabilization), "[deprecated] set stabilization {boolean}")
        .hidden().searchAs("set stabilization"),
    command(STEP(blockSpheroSet), "[deprecated] set {spherosetnumericprop} to {number}").hidden().searchAs("set to"),
    command(STEP(blockSpheroConfigureCollisionDetection),
        "[deprecated] set collision thresholds to x = {number:50}, x speed = {number:30}, y = {number:200}, y "
        "speed = {number:0}, interval = {number:0.2}").hidden().searchAs("set collision thresholds"),

    category("hardware-drone", kDevices),
    command(STEP(blockDroneTakeOff), "{image:button-drone.png} take off").searchAs("take off"),
    command(STEP(blockDroneLand), "{image:button-drone.png} land").searchAs("land"),
    command(STEP(blockDroneStop), "{image:button-drone.png} stop").searchAs("stop"),
    command(STEP(blockDroneEmergency), "{image:button-drone.png} emergency").searchAs("emergency"),
    command(STEP(blockDroneSetSpeed), "{image:button-drone.png} set speed to {number:50}%").searchAs("set speed to"),
    command(STEP(blockDroneForward), "{image:button-drone.png} forward for {number:1} seconds")
        .searchAs("forward for seconds"),
    command(STEP(blockDroneBackward), "{image:button-drone.png} backward for {number:1} seconds")
        .searchAs("backward for seconds"),
    command(STEP(blockDroneLeft), "{image:button-drone.png} left for {number:1} seconds").searchAs("left for seconds"),
    command(STEP(blockDroneRight), "{image:button-drone.png} right for {number:1} seconds")
        .searchAs("right for seconds"),
    command(STEP(blockDroneTurnCW), "{image:button-drone.png} turn right by {angle:90} degrees")
        .searchAs("turn right by degrees"),
    command(STEP(blockDroneTurnCCW), "{image:button-drone.png} turn left by {angle:90} degrees")
        .searchAs("turn left by degrees"),
    command(STEP(blockDroneAnimation), "{image:button-drone.png} flip {droneanimations:flip forward}").searchAs("flip"),
    command(STEP(blockDroneUp), "{image:button-drone.png} up for {number:1} seconds").searchAs("up for seconds"),
    command(STEP(blockDroneDown), "{image:button-drone.png} down for {number:1} seconds").searchAs("down for seconds"),
    reporter(STEP(valueDroneConnected), "{image:button-drone.png} is connected?").withNext().searchAs("is connected"),
    command(STEP(blockDroneStartForward), "{image:button-drone.png} start moving forward")
        .searchAs("start moving forward"),
    command(STEP(blockDroneStartBackward), "{image:button-drone.png} start moving backward")
        .searchAs("start moving backward"),
    command(STEP(blockDroneStartLeft), "{image:button-drone.png} start moving left").searchAs("start moving left"),
    command(STEP(blockDroneStartRight), "{image:button-drone.png} start moving right").searchAs("start moving right"),
    command(STEP(blockDroneStartUp), "{image:button-drone.png} start moving up").searchAs("start moving up"),
    command(STEP(blockDroneStartDown), "{image:button-drone.png} start moving down").searchAs("start moving down"),
    command(STEP(blockDroneStartRotateLeft), "{image:button-drone.png} start rotating left")
        .searchAs("start rotating left"),
    command(STEP(blockDroneStartRotateRight), "{image:button-drone.png} start rotating right")
        .searchAs("start rotating right"),
    command(STEP(blockDroneTakePicture), "{image:button-drone.png} take picture").searchAs("take picture"),
    command(STEP(blockDroneFetchPicture), "{image:button-drone.png} fetch picture from drone")
        .searchAs("fetch picture from drone"),
    command(STEP(blockDroneDeletePicture), "{image:button-drone.png} delete picture on drone")
        .searchAs("delete picture on drone"),
    command(STEP(blockDroneDeleteAllPictures), "{image:button-drone.png} delete all pictures ")
        .searchAs("delete all pictures"),
    command(STEP(blockDroneVarSetNumPictures),
        "{image:button-drone.png} set {variables} to number of pictures on drone")
        .searchAs("set to number of pictures on drone"),
    command(STEP(blockDroneSetMaxRotationRate),
        "{image:button-drone.png} set max rotation rate to {number:180} [50-360] degrees/second")
        .searchAs("set max rotation rate to degrees/second"),
    command(STEP(blockDroneSetMaxVerticalSpeed),
        "{image:button-drone.png} set max vertical speed to {number:1.0} [0.5-2.0] meters/second")
        .searchAs("set max vertical speed to meters/second"),
    command(STEP(blockDroneSetMaxAltitude),
        "{image:button-drone.png} set max altitude to {number:3.0} [2.0-10.0] meters")
        .searchAs("set max altitude to meters"),
    command(STEP(blockDroneSetMaxTilt), "{image:button-drone.png} set max tilt to {number:15.0} [5.0-25.0] degrees")
        .searchAs("set max tilt to degrees"),
    command(STEP(blockDroneSetWheels), "{image:button-drone.png} set wheels {boolean:true}").searchAs("set wheels"),
    command(STEP(blockDroneSendPCMD),
        "{image:button-drone.png} send PCMD {boolean:true}, {number:0}, {number:0}, {number:0}, {number:0}")
        .searchAs("send PCMD"),
    command(STEP(blockDroneSetProductName), "{image:button-drone.png} set drone name to {string:My Drone}")
        .searchAs("set drone name to"),

    category("hardware-drone-mambo", kDevices),
    reporter(STEP(valueDroneHasGrabber), "{image:button-drone.png} has grabber?").withNext().searchAs("has grabber"),
    command(STEP(blockDroneControlGrabber), "{image:button-drone.png} {grabbercmd:close} grabber")
        .searchAs("open close grabber"),
    reporter(STEP(valueDroneHasCannon), "{image:button-drone.png} has cannon?").withNext().searchAs("has cannon"),
    command(STEP(blockDroneControlCannon), "{image:button-drone.png} fire cannon").searchAs("fire cannon"),

    category("hardware-drone-swing", kDevices),
    command(STEP(blockDroneSetFlyingMode), "{image:button-drone.png} set flying mode {flyingmode:quadcopter}")
        .searchAs("set flying mode"),
    command("blockb*DroneSetPlaneSpeed", blockDroneSetPlaneSpeed,
        "{image:button-drone.png} set plane speed {planespeed:low}").searchAs("set plane speed"),

    category("hardware-jumping-sumo", kDevices),
    command(STEP(blockJumpingSumoStop), "{image:button-js.png} stop").searchAs("stop"),
    command(STEP(blockJumpingSumoEmergency), "{image:button-js.png} emergency").searchAs("emergency"),
    command(STEP(blockJumpingSumoForward), "{image:button-js.png} forward for {number:1} seconds")
        .searchAs("forward for seconds"),
    command(STEP(blockJumpingSumoBackward), "{image:button-js.png} backward for {number:1} seconds")
        .searchAs("backward for seconds"),
    command(STEP(blockJumpingSumoTurnCW), "{image:button-js.png} turn right by {number:90} degrees")
        .searchAs("turn right by degrees"),
    command(STEP(blockJumpingSumoTurnCCW), "{image:button-js.png} turn left by {number:90} degrees")
        .searchAs("turn left by degrees"),
    command(STEP(blockJumpingSumoSetSpeed), "{image:button-js.png} set drive speed to {number:50}")
        .searchAs("set drive speed to"),
    command(STEP(blockJumpingSumoSetTurn), "{image:button-js.png} set turn rate to {number:50}")
        .searchAs("set turn rate to"),
    command(STEP(blockJumpingSumoMove), "{image:button-js.png} drive and turn for {number:1} seconds")
        .searchAs("drive and turn for seconds"),
    command(STEP(blockJumpingSumoStart), "{image:button-js.png} start").searchAs("start"),
    command(STEP(blockJumpingSumoPose), "{image:button-js.png} pose {jumpingsumopositions:balancing}").searchAs("pose"),
    command(STEP(blockJumpingSumoAnimation), "{image:button-js.png} perform {jumpingsumoanimations:spin}")
        .searchAs("perform"),
    command(STEP(blockJumpingSumoJump), "{image:button-js.png} jump {jumpingsumojumps:long}").searchAs("jump"),
    command(STEP(blockJumpingSumoSetVolume), "{image:button-js.png} set volume to {number:50}")
        .searchAs("set volume to"),
    command(STEP(blockJumpingSumoSetAudioTheme),
        "{image:button-js.png} set audio theme to {jumpingsumoaudiotheme:default}").searchAs("set audio theme to"),
    command(STEP(blockJumpingSumoEnableMediaStreaming), "{image:button-js.png} enable media streaming {boolean:true}")
        .searchAs("enable media streaming"),
    reporter(STEP(valueJumpingSumoIntensity), "{image:button-js.png} intensity").withNext().searchAs("intensity"),

    category("hardware-hue", kDevices),
    command(STEP(blockHueState), "[deprecated] turn on light {boolean}"),
    reporter(STEP(valueHueState), "[deprecated] is on?").withNext(),
    command(STEP(blockHueColor), "[deprecated] set color to {color}"),
    command(STEP(blockHueSetHue), "[deprecated] set hue to {number:50}"),
    command(STEP(blockHueChangeHue), "[deprecated] change hue by {number:10}"),
    command(STEP(blockHueBrightness), "[deprecated] set brightness to {number:100}"),
    reporter(STEP(valueHueBrightness), "[deprecated] brightness").withNext(),

    category("hardware-wedo2", kDevices),
    command(STEP(blockWedo2RunMotorFor), "{image:button-wedo2.png} run motor for {number:1} seconds")
        .searchAs("run motor for"),
    command(STEP(blockWedo2SetMotorPower), "{image:button-wedo2.png} set motor power {number:50}")
        .searchAs("set motor power"),
    command(STEP(blockWedo2SetMotorDirection),
        "{image:button-wedo2.png} set motor direction {wedo2motordirection:clockwise}").searchAs("set motor direction"),
    command(STEP(blockWedo2MotorOn), "{image:button-wedo2.png} start motor").searchAs("start motor"),
    command(STEP(blockWedo2MotorOff), "{image:button-wedo2.png} stop motor").searchAs("stop motor"),
    command(STEP(blockWedo2MotorDrift), "{image:button-wedo2.png} drift motor").searchAs("drift motor"),
    reporter(STEP(valueWedo2MotorPower), "{image:button-wedo2.png} motor power").withNext().searchAs("motor power"),
    reporter(STEP(valueWedo2MotorDirection), "{image:button-wedo2.png} motor direction")
        .withNext().searchAs("motor direction"),
    reporter(STEP(valueWedo2ConnectedTo), "{image:button-wedo2.png} connected to {wedo2sensorormotor:motor}?")
        .withNext().searchAs("connected to"),
    command(STEP(blockWedo2SetLightColor), "{image:button-wedo2.png} set light color {number:1}")
        .searchAs("set light color"),
    reporter(STEP(valueWedo2TiltSensorDirection), "{image:button-wedo2.png} tilt direction")
        .withNext().searchAs("tilt direction"),
    command(STEP(blockWedo2SetTiltSensorMode),
        "{image:button-wedo2.png} set tilt sensor mode {wedo2tiltsensormode:direction}")
        .searchAs("set tilt sensor mode"),
    reporter(STEP(valueWedo2TiltSensorMode), "{image:button-wedo2.png} tilt sensor mode")
        .withNext().searchAs("tilt sensor mode"),
    reporter(STEP(valueWedo2TiltSensorAngle), "{image:button-wedo2.png} tilt angle {wedo2tiltsensorangle:x}")
        .withNext().searchAs("tilt angle"),
    reporter(STEP(valueWedo2TiltSensorBumpCount),
        "{image:button-wedo2.png} tilt bump count {wedo2tiltbumpdirection:x}").withNext().searchAs("tilt bump count"),
    command(STEP(blockWedo2SensorReset), "{image:button-wedo2.png} reset {wedo2resettablesensor:tilt sensor}")
        .searchAs("reset tilt motion sensor"),
    reporter(STEP(valueWedo2MotionSensorDistance), "{image:button-wedo2.png} distance").withNext().searchAs("distance"),
    command(STEP(blockWedo2SetMotionSensorMode),
        "{image:button-wedo2.png} set motion sensor mode {wedo2motionsensormode:distance}")
        .searchAs("set motion sensor mode"),
    reporter(STEP(valueWedo2MotionSensorMode), "{image:button-wedo2.png} motion sensor mode")
        .withNext().searchAs("motion sensor mode"),
    reporter(STEP(valueWedo2MotionSensorCount), "{image:button-wedo2.png} motion sensor count")
        .withNext().searchAs("motion sensor count"),
    command(STEP(blockWedo2PlayToneFor),
        "{image:button-wedo2.png} play tone with frequency {number:500} Hz for {number:1} secs").searchAs("play tone"),
    command(STEP(blockWedo2StopTone), "{image:button-wedo2.png} stop playing tone").searchAs("stop playing tone"),

    category("vexlorvm", kBoards),
    hat(STEP(registerVexlorVMButton), "{image:button-vexlorvm.png} button {choice:boardbuttons} is pressed"),
    hat(STEP(registerVexlorVMLogo), "{image:button-vexlorvm.png} logo is pressed"),
    reporter(STEP(valueVexlorVMLogoPressed), "{image:button-vexlorvm.png} is logo pressed?").withNext().hidden(),
    reporter(STEP(valueVexlorVMLogoWasPressed), "{image:button-vexlorvm.png} was logo pressed?").withNext().hidden(),
    hat(STEP(registerVexlorVMMic), "{image:button-vexlorvm.png} when mic triggered"),
    command(STEP(blockVexlorVMSetMicTriggerLevel), "{image:button-vexlorvm.png} set mic trigger level to {number}")
        .hidden(),
    reporter(STEP(valueVexlorVMMicWasTriggered), "{image:button-vexlorvm.png} mic was triggered?").withNext().hidden(),
    command(STEP(blockVexlorVMSerialPrint), "{image:button-vexlorvm.png} serial print {string:message}").hidden(),
    reporter(STEP(valueVexlorVMSerialRead), "{image:button-vexlorvm.png} serial read").withNext().hidden(),
    command(STEP(blockVexlorVMWait), "{image:button-vexlorvm.png} wait {number:1000} ms").hidden(),
    command(STEP(blockVexlorVMSetLED), "{image:button-vexlorvm.png} set LED at X:{number:0} Y:{number:0} {boolean}")
        .hidden(),
    reporter(STEP(valueVexlorVMLEDAt), "{image:button-vexlorvm.png} get LED at x:{number:0} y:{number:0}")
        .withNext().hidden(),
    command(STEP(blockVexlorVMSetLEDs),
        "{image:button-vexlorvm.png} set display\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}").hidden(),
    command(STEP(blockVexlorVMClearLEDs), "{image:button-vexlorvm.png} clear LEDs").hidden(),
    command(STEP(blockVexlorVMSetLEDData), "{image:button-vexlorvm.png} set LEDs to {number}").hidden(),
    reporter(STEP(valueVexlorVMLEDData),
        "{image:button-vexlorvm.png} display\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}\n"
        "{bit:false} {bit:false} {bit:false} {bit:false} {bit:false}").withNext().hidden(),
    reporter(STEP(valueVexlorVMLEDImage), "{image:button-vexlorvm.png} image {bitImages}").withNext().hidden(),
    reporter(STEP(valueVexlorVMButtonPressed), "{image:button-vexlorvm.png} is button {choice:boardbuttons} pressed?")
        .withNext().hidden(),
    reporter(STEP(valueVexlorVMButtonWasPressed),
        "{image:button-vexlorvm.png} was button {choice:boardbuttons} pressed?").withNext().hidden(),
    hat(STEP(registerVexlorVMAccelGesture), "{image:button-vexlorvm.png} when {choice:gesture}"),
    reporter(STEP(valueVexlorVMAccelGesture), "{image:button-vexlorvm.png} accelerometer gesture").withNext().hidden(),
    reporter(STEP(valueVexlorVMAccel), "{image:button-vexlorvm.png} get accelerometer {choice:axis}")
        .withNext().hidden(),
    command(STEP(blockVexlorVMMagnetometerCalibrate),
        "{image:button-vexlorvm.png} compass calibration {choice:calibration}").hidden(),
    reporter(STEP(valueVexlorVMMagnetometerHeading), "{image:button-vexlorvm.png} get compass heading")
        .withNext().hidden(),
    reporter(STEP(valueVexlorVMMagnetometer), "{image:button-vexlorvm.png} get compass {choice:axis}")
        .withNext().hidden(),
    reporter(STEP(valueVexlorVMTemperature), "{image:button-vexlorvm.png} get temperature").withNext().hidden(),
    reporter(STEP(valueVexlorVMLightVisible), "{image:button-vexlorvm.png} get visible light").withNext().hidden(),
    reporter(STEP(valueVexlorVMLightIR), "{image:button-vexlorvm.png} get infrared light").withNext().hidden(),
    command(STEP(blockVexlorVMType), "{image:button-vexlorvm.png} type {string} {varargs}").hidden(),
    command(STEP(blockVexlorVMTypeLine), "{image:button-vexlorvm.png} type line {string} {varargs}").hidden(),
    command(STEP(blockVexlorVMPressKey), "{image:button-vexlorvm.png} press key {choice:keyboardkeys}").hidden(),
    command(STEP(blockVexlorVMHoldKey), "{image:button-vexlorvm.png} hold key {choice:keyboardkeys}").hidden(),
    command(STEP(blockVexlorVMReleaseKey), "{image:button-vexlorvm.png} release key {choice:keyboardkeys}").hidden(),
    command(STEP(blockVexlorVMMouseMove), "{image:button-vexlorvm.png} move mouse x:{number} y:{number}").hidden(),
    command(STEP(blockVexlorVMMousePress), "{image:button-vexlorvm.png} press mouse button {choice:mousebuttons}")
        .hidden(),
    command(STEP(blockVexlorVMMouseHold), "{image:button-vexlorvm.png} hold mouse button {choice:mousebuttons}")
        .hidden(),
    command(STEP(blockVexlorVMMouseRelease), "{image:button-vexlorvm.png} release mouse button {choice:mousebuttons}")
        .hidden(),
    reporter(STEP(valueVexlorVMSystemTime), "{image:button-vexlorvm.png} time since start").withNext().hidden(),
    command(STEP(blockVexlorVMSay), "{image:button-vexlorvm.png} say {string} {varargs}").hidden(),
    command(STEP(blockVexlorVMSayAndWait), "{image:button-vexlorvm.png} say {string} {varargs} and wait").hidden(),
    hat(STEP(registerVexlorVMRadio), "{image:button-vexlorvm.png} when I receive radio messages"),
    command(STEP(blockVexlorVMRadioSend), "{image:button-vexlorvm.png} broadcast radio message {string} {varargs}")
        .hidden(),
    reporter(STEP(valueVexlorVMRadioReceive), "{image:button-vexlorvm.png} receive radio message").withNext().hidden(),
    reporter(STEP(valueVexlorVMRadioSignalStrength), "{image:button-vexlorvm.png} radio signal strength")
        .withNext().hidden(),
    command(STEP(blockVexlorVMRadioSetGroup), "{image:button-vexlorvm.png} set radio group {number:0} (0-255)")
        .hidden(),
    reporter(STEP(valueVexlorVMRadioGroup), "{image:button-vexlorvm.png} radio group").withNext().hidden(),
    command(STEP(blockVexlorVMRadioSetPower), "{image:button-vexlorvm.png} set radio power {number:0} (0-7)").hidden(),
    command(STEP(blockVexlorVMRadioSetChannel), "{image:button-vexlorvm.png} set radio channel {number:0} (0-83)")
        .hidden(),
    command(STEP(blockVexlorVMIOSet), "{image:button-vexlorvm.png} set digital pin {number:0} to {boolean}").hidden(),
    reporter(STEP(valueVexlorVMIOGet), "{image:button-vexlorvm.png} is digital pin {number:0} on?").withNext().hidden(),
    command(STEP(blockVexlorVMAnalogSet), "{image:button-vexlorvm.png} set analog value on pin {number:0} to {number}")
        .hidden(),
    reporter(STEP(valueVexlorVMAnalogGet), "{image:button-vexlorvm.png} get analog value on pin {number:0}")
        .withNext().hidden(),
    command(STEP(blockVexlorVMI2CSet),
        "{image:button-vexlorvm.png} set device {number:0}, register {number:0} to {number:0}").hidden(),
    reporter(STEP(valueVexlorVMI2CGet), "{image:button-vexlorvm.png} get device {number:0}, register {number:0}")
        .withNext().hidden(),
    command(STEP(blockVexlorVMSPISend), "{image:button-vexlorvm.png} send {number:0}").hidden(),
    reporter(STEP(valueVexlorVMSPIRecv), "{image:button-vexlorvm.png} get value").withNext().hidden(),
    reporter(STEP(valueVexlorVMInputNumber), "{image:button-vexlorvm.png} ask for number").withNext().hidden(),
    reporter(STEP(valueVexlorVMMapValue),
        "{image:button-vexlorvm.png} map value {number:0}\n"
        "from low {number:0}\n"
        "high {number:1023}\n"
        "to low {number:0}\n"
        "high {number:4}").withNext().hidden(),
    command(STEP(blockVexlorVMSetTempo), "{image:button-vexlorvm.png} set tempo to {number:120} beats per minute")
        .hidden(),
    command(STEP(blockVexlorVMRest), "{image:button-vexlorvm.png} play rest for {number:4} beats").hidden(),
    command(STEP(blockVexlorVMPlayNote),
        "{image:button-vexlorvm.png} play note {number:40} on pin:{number:0} for {number:1} beats").hidden(),
    command(STEP(blockVexlorVMPlaySong), "{image:button-vexlorvm.png} play song {string} on pin:{number:27}").hidden(),
    command(STEP(blockVexlorVMPlayFrequency),
        "{image:button-vexlorvm.png} play {number:261.6}Hz on pin:{number:27} for {number:1000}ms beats").hidden(),
    reporter(STEP(valueVexlorVMSpriteCreate), "{image:button-vexlorvm.png} create sprite at x:{number:2} y:{number:2}")
        .withNext().hidden(),
    command(STEP(blockVexlorVMSpriteDelete), "{image:button-vexlorvm.png} delete sprite {variable}").hidden(),
    command(STEP(blockVexlorVMSpriteSetImage), "{image:button-vexlorvm.png} set sprite {variable} to image {number}")
        .hidden(),
    command(STEP(blockVexlorVMSpriteSetProperty),
        "{image:button-vexlorvm.png} set sprite {variable} property {choice:bitSpriteProperties} to {number:0}")
        .hidden(),
    command(STEP(blockVexlorVMSpriteChangeProperty),
        "{image:button-vexlorvm.png} change sprite {variable} property {choice:bitSpriteProperties} by {number:0}")
        .hidden(),
    reporter(STEP(valueVexlorVMSpriteProperty),
        "{image:button-vexlorvm.png} get sprite {variable} property {choice:bitSpriteProperties}").withNext().hidden(),
    command(STEP(blockVexlorVMSpriteMoveBy), "{image:button-vexlorvm.png} move sprite {variable} by {number:0}")
        .hidden(),
    command(STEP(blockVexlorVMSpriteTurnCW),
        "{image:button-vexlorvm.png} turn sprite {variable} left by {number:45} degrees").hidden(),
    command(STEP(blockVexlorVMSpriteTurnCCW),
        "{image:button-vexlorvm.png} turn sprite {variable} right by {number:45} degrees").hidden(),
    reporter(STEP(valueVexlorVMSpriteIsTouching), "{image:button-vexlorvm.png} sprite {variable} touching {variable}?")
        .withNext().hidden(),
    reporter(STEP(valueVexlorVMSpriteIsTouchingEdge), "{image:button-vexlorvm.png} sprite {variable} touching edge?")
        .withNext().hidden(),
    hat(STEP(registerVexlorVMConfigure), "{image:button-vexlorvm.png} configure").untranslated(),
    command(STEP(blockVexlorVMConfigure), "{image:button-vexlorvm.png} configure {choice:configs} to {string}")
        .hidden(),

    category("mcpe-events", kMods),
    hat(STEP(registerMCPECommand), "{image:button-grass.png} /wsserver command {string}").untranslated(),
    hat(STEP(registerMCPEEventChat), "{image:button-grass.png} when receive chat {string:hello}").untranslated(),
    hat(STEP(registerMCPEEventChatAny), "{image:button-grass.png} when receive chat {param:message}").untranslated(),
    hat(STEP(registerMCPEEventTell), "{image:button-grass.png} when receive whisper {string:hello}").untranslated(),
    hat(STEP(registerMCPEEventTellAny),
        "{image:button-grass.png} when receive whisper {param:message}\nfrom {param:sender}").untranslated(),
    hat(STEP(registerMCPEEventPlayer), "{image:button-grass.png} when player travels by {param:mode}").untranslated(),
    hat(STEP(registerMCPEEventPlayerTravelChoice), "{image:button-grass.png} when player is {choice:mcpetraveltype}")
        .untranslated(),
    hat(STEP(registerMCPEEventDied), "{image:button-grass.png} when player dies").untranslated(),
    hat(STEP(registerMCPEEventTeleported), "{image:button-grass.png} when player teleports").untranslated(),
    hat(STEP(registerMCPEEventBounced), "{image:button-grass.png} when player bounces").untranslated(),
    hat(STEP(registerMCPEEventBlockPlaced), "{image:button-grass.png} when block {block:stone} placed").untranslated(),
    hat(STEP(registerMCPEEventBlockPlacedAny), "{image:button-grass.png} when {param:block} placed").untranslated(),
    hat(STEP(registerMCPEEventBlockPlacedAnyData),
        "{image:button-grass.png} when {param:block} with {param:data} placed").untranslated(),
    hat(STEP(registerMCPEEventBlockBroken), "{image:button-grass.png} when block {block:stone} broken").untranslated(),
    hat(STEP(registerMCPEEventBlockBrokenAny), "{image:button-grass.png} when {param:block} broken").untranslated(),
    hat(STEP(registerMCPEEventBlockBrokenAnyData),
        "{image:button-grass.png} when {param:block} with {param:data} broken").untranslated(),
    hat(STEP(registerMCPEEventMobKilled), "{image:button-grass.png} when mob {entityType:chicken} killed")
        .untranslated(),
    hat(STEP(registerMCPEEventMobKilledAny), "{image:button-grass.png} when {param:mob} killed").untranslated(),
    hat(STEP(registerMCPEEventEntitySpawned), "{image:button-grass.png} when mob {entityType:chicken} spawned")
        .untranslated(),
    hat(STEP(registerMCPEEventEntitySpawnedAny), "{image:button-grass.png} when {param:mob} spawned").untranslated(),
    hat(STEP(registerMCPEEventItemAcquired), "{image:button-grass.png} when item {inventory:apple} is acquired")
        .untranslated(),
    hat(STEP(registerMCPEEventItemAcquiredAny), "{image:button-grass.png} when {param:item} is acquired")
        .untranslated(),
    hat(STEP(registerMCPEEventItemDropped), "{image:button-grass.png} when item {inventory:apple} is dropped")
        .untranslated(),
    hat(STEP(registerMCPEEventItemDroppedAny), "{image:button-grass.png} when {param:item} is dropped").untranslated(),
    hat(STEP(registerMCPEEventItemUsed), "{image:button-grass.png} when item {inventory:apple} is used").untranslated(),
    hat(STEP(registerMCPEEventItemUsedAny), "{image:button-grass.png} when {param:item} is used").untranslated(),
    hat(STEP(registerMCPEEventItemInteracted),
        "{image:button-grass.png} when item {inventory:apple} is interacted with").untranslated(),
    hat(STEP(registerMCPEEventItemInteractedAny), "{image:button-grass.png} when {param:item} is interacted with")
        .untranslated(),

    category("mcpe-player", kMods),
    command(STEP(blockMCPEEffect),
        "{image:button-grass.png} give effect {choice:mcpeeffect:speed} to {choice:mcpeplayer}\n"
        "for {number:10} secs with strength {number:1}").untranslated(),
    command(STEP(blockMCPEEffectClear), "{image:button-grass.png} clear effects of {choice:mcpeplayer}").untranslated(),
    command(STEP(blockMCPEEnchant),
        "{image:button-grass.png} enchant the item of {choice:mcpeplayer} with {choice:mcpeenchantment:sharpness}")
        .untranslated(),
    command(STEP(blockMCPEEnchantLevels),
        "{image:button-grass.png} enchant the item of {choice:mcpeplayer}\n"
        "with {choice:mcpeenchantment:sharpness} level {number:1}").untranslated(),
    command(STEP(blockMCPEGive), "{image:button-grass.png} give {inventory:apple} to {choice:mcpeplayer}")
        .untranslated(),
    command("blockMCPEGiveAmount", blockMCPEGive,
        "{image:button-grass.png} give {number:1} of {inventory:apple} to {choice:mcpeplayer}").untranslated(),
    command("blockMCPEGiveData", blockMCPEGive,
        "{image:button-grass.png} give {number:1} of {inventory:apple} with data {number:0}\nto {choice:mcpeplayer}")
        .untranslated(),
    command(STEP(blockMCPETeleport),
        "{image:button-grass.png} teleport {choice:mcpeplayer}\nto x:{number:0} y:{number:0} z:{number:0}")
        .untranslated(),
    command(STEP(blockMCPEKill), "{image:button-grass.png} kill {choice:mcpeplayer}").untranslated(),

    category("mcpe-agent", kMods),
    command(STEP(blockMCPEAgentTeleport), "{image:button-grass.png} teleport agent to player").untranslated(),
    command(STEP(blockMCPEAgentMove), "{image:button-grass.png} agent move {choice:mcpebotdir}").untranslated(),
    command(STEP(blockMCPEAgentTurn), "{image:button-grass.png} agent turn {choice:mcpedir}").untranslated(),
    command(STEP(blockMCPEAgentSetItem),
        "{image:button-grass.png} put {number:1} of {inventory:apple} in agent slot {number:1}").untranslated(),
    command(STEP(blockMCPEAgentPlace), "{image:button-grass.png} agent place from slot {number:1} {choice:mcpebotdir}")
        .untranslated(),
    command(STEP(blockMCPEAgentDetect), "{image:button-grass.png} agent detect block {choice:mcpebotdir}")
        .untranslated(),
    reporter(STEP(valueMCPEAgentDetect), "{image:button-grass.png} agent detects block {choice:mcpebotdir}?")
        .withNext().untranslated(),
    command(STEP(blockMCPEAgentInspect), "{image:button-grass.png} agent inspect block {choice:mcpebotdir}")
        .untranslated(),
    reporter(STEP(valueMCPEAgentInspect), "{image:button-grass.png} block that agent sees {choice:mcpebotdir}")
        .withNext().untranslated(),
    reporter(STEP(valueMCPEResult), "{image:button-grass.png} query result").withNext().untranslated(),
    command(STEP(blockMCPEAgentAttack), "{image:button-grass.png} agent attack {choice:mcpebotdir}").untranslated(),
    command(STEP(blockMCPEAgentDestroy), "{image:button-grass.png} agent destroy {choice:mcpebotdir}").untranslated(),
    command(STEP(blockMCPEAgentCollect), "{image:button-grass.png} agent collect {inventory:apple}").untranslated(),
    command(STEP(blockMCPEAgentTill), "{image:button-grass.png} agent till {choice:mcpebotdir}").untranslated(),
    command(STEP(blockMCPEAgentDropall), "{image:button-grass.png} agent drop everything {choice:mcpebotdir}")
        .untranslated(),

    category("mcpe-vexlorbot", kMods),
    command(STEP(blockMCPEBotTestForBlock), "{image:button-grass.png} test for block {block:stone} at VexlorBot")
        .untranslated(),
    command(STEP(blockMCPEBotStart), "{image:button-grass.png} start VexlorBot buffer").untranslated(),
    command(STEP(blockMCPEBotFlush), "{image:button-grass.png} build VexlorBot buffer").untranslated(),
    command(STEP(blockMCPEBotClear), "{image:button-grass.png} clear VexlorBot buffer").untranslated(),
    command(STEP(blockMCPEBotMoveBy),
        "{image:button-grass.png} move VexlorBot by\nx:{number:0} y:{number:0} z:{number:0}").untranslated(),
    command(STEP(blockMCPEBotMoveTo),
        "{image:button-grass.png} move VexlorBot to\nx:{number:0} y:{number:0} z:{number:0}").untranslated(),
    command(STEP(blockMCPEBotMoveToPlayer), "{image:button-grass.png} move VexlorBot to player").untranslated(),
    command(STEP(blockMCPEBotMove), "{image:button-grass.png} move VexlorBot {choice:mcpebotdir} by {number:1}")
        .untranslated(),
    command(STEP(blockMCPEBotTurnLeft), "{image:button-grass.png} turn VexlorBot left").untranslated(),
    command(STEP(blockMCPEBotTurnRight), "{image:button-grass.png} turn VexlorBot right").untranslated(),
    command(STEP(blockMCPEBotPointDirection),
        "{image:button-grass.png} point VexlorBot towards {cardinaldirection:south}").untranslated(),
    command(STEP(blockMCPEBotSaveCheckpoint), "{image:button-grass.png} save VexlorBot checkpoint {string:home}")
        .untranslated(),
    command(STEP(blockMCPEBotRestoreCheckpoint),
        "{image:button-grass.png} return VexlorBot to checkpoint {string:home}").untranslated(),

    category("mcpe-utils", kMods),
    command(STEP(blockMCPEBotSummon), "{image:button-grass.png} summon {entityType:chicken} at VexlorBot")
        .untranslated(),
    command(STEP(blockMCPEBotTeleport), "{image:button-grass.png} teleport {choice:mcpeplayer} to VexlorBot")
        .untranslated(),
    command(STEP(blockMCPEBotPlaceBlock), "{image:button-grass.png} place {block:stone} at VexlorBot").untranslated(),
    command(STEP(blockMCPEBotBox),
        "{image:button-grass.png} build {choice:mcpefill} box of {block:stone}\n"
        "width:{number:5} height:{number:5} depth:{number:5}").untranslated(),
    command(STEP(blockMCPEBotLine),
        "{image:button-grass.png} build line of {block:stone}\nto x:{number:5} y:{number:0} z:{number:0}")
        .untranslated(),
    command(STEP(blockMCPEBotCylinder),
        "{image:button-grass.png} build {choice:mcpefill} {choice:mcpeorientation:vertical}\n"
        "cylinder of {block:stone}\n"
        "radius:{number:3} length:{number:5}").untranslated(),
    command(STEP(blockMCPEBotSphere),
        "{image:button-grass.png} build {choice:mcpefill} sphere of {block:stone}\nradius:{number:5}").untranslated(),
    command(STEP(blockMCPEBotHemisphere),
        "{image:button-grass.png} build {choice:mcpefill} {choice:mcpehalf}\nhalf sphere of {block:stone}\n"
        "radius:{number:5}").untranslated(),
    command(STEP(blockMCPEBotPrism),
        "{image:button-grass.png} build {choice:mcpefill} prism of {block:stone}\nwidth:{number:5} depth:{number:5}")
        .untranslated(),
    command(STEP(blockMCPEBotStairs),
        "{image:button-grass.png} build stairs of {block:stone}\nwidth:{number:2} height:{number:5}").untranslated(),

    category("mcpe-world", kMods),
    command(STEP(blockMCPESay), "{image:button-grass.png} say {string:Hello} in chat").untranslated(),
    command(STEP(blockMCPETell), "{image:button-grass.png} whisper {string:Hello} to {choice:mcpeplayer}")
        .untranslated(),
    command(STEP(blockMCPESetTime), "{image:button-grass.png} set time to {number:1000}").untranslated(),
    command(STEP(blockMCPESetTimeByName), "{image:button-grass.png} set time to {choice:mcpetimespec}").untranslated(),
    command(STEP(blockMCPEAddTime), "{image:button-grass.png} change time by {number:1000}").untranslated(),
    command(STEP(blockMCPETimeQuery), "{image:button-grass.png} query time as {choice:mcpetimequery}").untranslated(),
    command(STEP(valueMCPETimeQuery), "{image:button-grass.png} time as {choice:mcpetimequery}").untranslated(),
    command(STEP(blockMCPEGameMode),
        "{image:button-grass.png} set game mode of {choice:mcpeplayer}\nto {choice:mcpegamemode}").untranslated(),
    command(STEP(blockMCPESetWeather), "{image:button-grass.png} set weather to {choice:mcpeweather}").untranslated(),
    command(STEP(blockMCPEExecute), "{image:button-grass.png} run command {string:time set day}").untranslated(),
    command(STEP(blockMCPESetBlock),
        "{image:button-grass.png} set block at x:{number:0} y:{number:0} z:{number:0}\nto {block:stone}").untranslated(),
    command(STEP(blockMCPESetBlockData),
        "{image:button-grass.png} set block at x:{number:0} y:{number:0} z:{number:0}\n"
        "to {block:stone} with data {number:0}").untranslated(),
    command(STEP(blockMCPEFillBlock),
        "{image:button-grass.png} fill with {block:stone}\n"
        "from x:{number:0} y:{number:0} z:{number:0}\n"
        "to x:{number:5} y:{number:5} z:{number:5}").untranslated(),
    command(STEP(blockMCPESummon),
        "{image:button-grass.png} summon {entityType:chicken}\nat x:{number:0} y:{number:0} z:{number:0}")
        .untranslated(),
    reporter(STEP(valueMCPEItemType), "{image:button-grass.png} item {inventory:apple}").withNext().untranslated(),
    reporter(STEP(valueMCPEBlockType), "{image:button-grass.png} block {block:stone}").withNext().untranslated(),
    reporter(STEP(valueMCPEMobType), "{image:button-grass.png} mob {entityType:chicken}").withNext().untranslated(),
};
// clang-format on

#undef STEP

}

// Builds a new, independent table on each call. The caller may change the entries it gets, and
// `Catalogue` does so with labels and search labels, while `kRows` keeps the built-in wording. The
// feature flag is read during the call and its answer is stored in the entries, so the flags have
// to be ready by then, and a later change of the flag doesn't reach a table that was already made.
std::vector<StepInfo> makeStepTable() {
    // Grows as it goes, with one entry for each kind in the order of the rows. The number that it
    // reaches has to equal `kStepCount`, which `getStepByIndex` uses as its bound; whoever adds a
    // row has to raise that constant as well.
    std::vector<StepInfo> steps;
    // Carries the latest heading from row to row. It starts without palettes, so `kRows` has to
    // begin with a heading: the mask below dereferences these palettes without asking whether they
    // are there. With "events" as the first row, they are set before the first kind is reached.
    Row heading;
    for (const Row& row : kRows) {
        // The name decides, and not the category or the label. Several kinds have an empty label
        // and the network heading has an empty category, so neither of those would tell the two
        // sorts of row apart. A kind entered with an empty name would be taken for a heading,
        // vanish from the table and leave the kinds after it without their proper category.
        if (row.info.name.empty()) {
            // Takes over the whole row, so nothing of the previous heading is left, neither its
            // category nor its mask. Headings don't nest, and returning to an earlier category
            // takes a new heading that states its palettes again.
            heading = row;
            // Headings use up no index. `registerFlagTrigger` is row 1 of the array but entry 0 of
            // the table, and `blockControlCall`, after the second heading, is row 19 but entry 17.
            // A heading can therefore be added or split without moving a kind to another index,
            // whereas a new kind moves all that come after it.
            continue;
        }
        // Copies the entry, because the rows are constants and three fields are still to be filled
        // in. The reference is good only until the next `emplace_back`, which may move the
        // vector's storage; it is used within this turn of the loop and must not be kept beyond
        // it. For the same reason `Catalogue` takes pointers to entries only after the table is
        // complete.
        StepInfo& step = steps.emplace_back(row.info);
        // Set for each kind without a condition, so a category written into a kind's own row would
        // have no effect. Only the view is copied; the text is the literal in the heading's row,
        // which outlives the table.
        step.category = heading.info.category;
        // The row's own mask wins, even when it is 0. Under "flow", which gives 12303,
        // `blockControlForever` names none and gets 12303, while `blockControlWait` names
        // `kGeneral` and gets 12295. "registerExternalTrigger" names 0 and gets 0, not the 12289
        // of its heading. The argument of `value_or` is worked out either way, so the heading must
        // have palettes even above rows that all bring their own.
        step.paletteMask = row.palettes.value_or(*heading.palettes);
        // A kind that isn't a sound effect is enabled without the flag being asked, since the "or"
        // stops at its first true side. If the app lacks the feature, `blockSetEffectTo` becomes
        // false or-ed with false and is disabled, but its entry stays. Leaving it out would shift
        // the indexes of the kinds after it, put the length at odds with `kStepCount`, and make
        // the lookup by name fail for projects that use it.
        step.enabled = !row.isSoundEffect || bAMBESupportedByApp();
    }
    // At this point each entry has its category, mask and `enabled` value, and its texts are the
    // built-in ones. The wording of the current language is not in it yet; `Catalogue` brings that
    // in through its language listener.
    return steps;
}

}
