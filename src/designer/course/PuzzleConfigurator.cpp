/*
 * Turns a puzzle's JSON document into the state of a CoursePuzzlePlayer: the actors' variables and
 * lists, the editor's options, drop-down choices, palettes and scripts. configure runs the steps
 * in a fixed order, because later ones read what earlier ones leave: the options choose the
 * selected actor, the editable actors and the only-marked mode that the palette and code steps
 * rely on. It writes straight into the player's members, and also into state that outlives the
 * player, such as the shared runtime, the physics scale, the drop-down overrides and a static flag
 * of RenderBlock. Sections and entries of an unexpected type are skipped without an error.
 */
#include "designer/course/PuzzleConfigurator.h"

#include <algorithm>

#include "designer/canvas/CodeCanvas.h"
#include "designer/course/CoursePuzzlePlayer.h"
#include "designer/dnd/DragLayer.h"
#include "designer/palette/ToolsPalette.h"
#include "designer/strip/PuzzleActorSelector.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/values/DropDownItem.h"
#include "editor/values/inline/InputDropDown.h"
#include "platform/CppUtil.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/StepInfo.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "util/JsonUtils.h"
#include "widgets/layout/Layout.h"

using util::JsonUtils;

namespace editor {

namespace {

// The document's name for the background, and the selection when no option names another actor.
constexpr std::string_view kStage = "Stage";

runtime::Runtime& project() {
    return *runtime::Runtime::sharedInstance();
}

/// "Stage" is the stage; unknown names give null.
runtime::Sprite* actorNamed(std::string_view name) {
    return name == kStage ? project().getBackground() : runtime::Sprite::getSpriteByName(name);
}

// A size of zero or less changes only the shape and keeps the font size as it was.
void setMessageStyle(float fontSize) {
    runtime::Sprite* background = project().getBackground();
    if (!background) return;
    background->getBubble().shape = "top message box";
    if (fontSize > 0) background->getBubble().fontSize = fontSize;
}

}

runtime::Block* PuzzleConfigurator::deserializeScriptStep(const util::JsonValue& object) {
    // Lives until the return, so the whole step, with the blocks nested in it, is built in the
    // puzzle context. Both palettes and scripts come through here, and callers have to expect
    // null.
    const runtime::CreateBlocksInPuzzleContext scope;
    return runtime::Serialize::deserializeScriptStep(object);
}

void PuzzleConfigurator::configure(const util::JsonValue& document) {
    CoursePuzzlePlayer& p = m_player;
    // Comes before the check of the document, so that even an unusable one does not leave the
    // previous puzzle in the player.
    p.reset();
    if (!document.IsObject()) return;

    if (const util::JsonValue* data = JsonUtils::getObject(document, "data")) _data(*data);

    // Defaults are set before the options are read. This one is static, so without the reset a
    // puzzle that turns it off would also turn it off for the next.
    RenderBlock::m_bIfElseAdditions = true;
    m_sSelected = std::string(kStage);
    m_iLayoutStyle = 1;
    // Carried from one _option call to the next, because the two scrolling options may come in
    // either order.
    bool phoneScrollingRead = false;
    if (const util::JsonValue* options = JsonUtils::getObject(document, "options")) {
        for (const auto& member : options->GetObject()) {
            _option(JsonUtils::view(member.name), member.value, phoneScrollingRead);
        }
    }
    if (const util::JsonValue* choices = JsonUtils::find(document, "choices"); choices && choices->IsObject()) {
        _choices(*choices);
    }
    _palettes(document);

    // An empty name, "Stage" and a name that matches no sprite all end at the background.
    runtime::Sprite* selected =
        m_sSelected.empty() || m_sSelected == kStage ? nullptr : project().getSpriteByName(m_sSelected);
    if (!selected) selected = project().getBackground();
    p._installPalette(p._getPaletteForActor(m_sSelected));
    // The canvas is given its actor before _code runs, since addCode puts only that actor's
    // scripts on it.
    if (p.m_pCodeCanvas) p.m_pCodeCanvas->editSprite(selected);

    // Starts with the editable actors; _code adds the others that have scripts. The player counts
    // blocks over this list.
    p.m_vActorsInPlay = p.m_vEditableActors;
    if (const util::JsonValue* code = JsonUtils::getObject(document, "code")) _code(*code, selected);

    // Done after _code, when the scripts to arrange are on the canvas.
    if (p.m_pCodeCanvas && p.m_pCodeCanvas->isOnlyMarked()) {
        p.m_pCodeCanvas->layout(static_cast<Layout>(m_iLayoutStyle), 40, 40, 250, true);
    }
    // The strip needs both permission and at least one editable actor; otherwise it is hidden.
    const bool strip = p.m_bActorsAllowed && !p.m_vEditableActors.empty();
    p.m_pPuzzleActors->setVisible(strip);
    if (strip) {
        p.m_pPuzzleActors->refresh(p.m_vEditableActors, m_sSelected);
        p.m_pPuzzleActors->selectSprite(selected);
    }
    setMessageStyle(36);
    p.m_sInstructions = JsonUtils::getString(document, "instructions");
    p.m_sInstructionsSound = JsonUtils::getString(document, "instructionsSound");
    // Decides how the player's play button behaves: a puzzle that does not stop by itself is in
    // play from the start, and its stop button ends the module.
    p.m_bStopsAutomatically = p.m_pModule->stopsAutomatically();
    if (runtime::ProjectMetadata* metadata = project().getProjectMetadata()) {
        metadata->m_codeCanvasConfig.setPuzzle(p.m_pModule->getType() == data::CourseModule::kPuzzle);
    }
    // Laid out after the options and the strip have settled what is visible. The canvas is told
    // last, when everything is in place.
    p.layout();
    if (p.m_pCodeCanvas) p.m_pCodeCanvas->onConfigureEnded();
}

void PuzzleConfigurator::_data(const util::JsonValue& data) {
    for (const auto& member : data.GetObject()) {
        runtime::Sprite* actor = actorNamed(JsonUtils::view(member.name));
        // An entry for an actor that the project lacks is passed over, and the rest are still
        // read.
        if (!actor || !member.value.IsObject()) continue;
        if (const util::JsonValue* variables = JsonUtils::getObject(member.value, "variables")) {
            // The defaults and the current values get the same entries, so the puzzle's values
            // hold at once and the two stores agree. Lists have a single store.
            runtime::Serialize::fillDictionary(actor->getVarDefaults(), *variables);
            runtime::Serialize::fillDictionary(actor->getVariables(), *variables);
        }
        if (const util::JsonValue* lists = JsonUtils::getObject(member.value, "lists")) {
            runtime::Serialize::fillDictionary(actor->getLists(), *lists);
        }
    }
}

// Each branch tests the name together with the type, so a known option with a wrong value, such as
// the text "true" where a boolean is expected, changes nothing.
void PuzzleConfigurator::_option(std::string_view name, const util::JsonValue& value, bool& phoneScrollingRead) {
    CoursePuzzlePlayer& p = m_player;
    CodeCanvas* canvas = p.m_pCodeCanvas;
    // Options that test this can only switch something on: false, 1 or a text is the same as
    // leaving the option out.
    const bool isTrue = value.IsBool() && value.GetBool();
    // The canvas and the drag layer have to change together: without scrolling, the drag layer
    // takes touches one by one instead of all at once.
    const auto scrolling = [&](bool off) {
        canvas->setNoScrolling(off);
        p.m_pDragLayer->setTouchMode(off ? engine::TouchMode::OneByOne : engine::TouchMode::AllAtOnce);
    };
    if (name == "studio.hidden" && isTrue) {
        p.m_pEditLayer->setVisible(false);
        p.m_pPlayMenu->setVisible(false);
        p.m_bEditorShown = false;
        p.m_pMainMenuButton->setVisible(true);
        p.m_pCodingLanguageMenu->setVisible(true);
        p.m_pSpeedMenu->setVisible(true);
    } else if (name == "studio.actors.hidden" && value.IsBool()) {
        // The option says hidden while the field says allowed, hence the negation.
        p.m_bActorsAllowed = !value.GetBool();
    } else if (name == "studio.actors.select" && value.IsString()) {
        m_sSelected = JsonUtils::view(value);
    } else if (name == "studio.actors.editable" && value.IsArray()) {
        // Names are appended in the document's order, and entries that are not texts are skipped.
        for (const auto& each : value.GetArray()) {
            if (each.IsString()) p.m_vEditableActors.emplace_back(JsonUtils::view(each));
        }
    } else if (name == "studio.tools.hidden" && isTrue) {
        p.m_pTools->setVisible(false);
    } else if (name == "studio.code.onlyMarked" && isTrue) {
        canvas->setOnlyMarked(true);
    } else if (name == "studio.code.noScrolling" && isTrue) {
        // On phones the phone's own option, once read, decides.
        if (!(phoneScrollingRead && data::CppUtil::isPhone())) scrolling(true);
    } else if (name == "studio.code.noPhoneScrolling" && value.IsBool()) {
        // On a phone this option wins in either order: read second, it overwrites the general
        // setting; read first, the flag keeps the general one out. Elsewhere it is ignored and the
        // flag stays false.
        if (data::CppUtil::isPhone()) {
            scrolling(value.GetBool());
            phoneScrollingRead = true;
        }
    } else if (name == "studio.code.showExecution" && isTrue) {
        canvas->setShowExecution(true);
    } else if (name == "studio.code.executionDelay" && value.IsInt()) {
        p.m_iExecutionDelay = value.GetInt();
        canvas->setShowExecutionDelay(p.m_iExecutionDelay);
    } else if (name == "studio.code.layoutStyle" && value.IsString()) {
        // An unknown style keeps the value set in configure, which is that of "2-column".
        const std::string_view style = JsonUtils::view(value);
        if (style == "1-column") m_iLayoutStyle = 0;
        if (style == "2-column") m_iLayoutStyle = 1;
    } else if (name == "studio.code.allowIfElseAdditions" && value.IsBool() && !value.GetBool()) {
        // Only false is acted on, since configure has already set the flag to true.
        RenderBlock::m_bIfElseAdditions = false;
    } else if (name == "runtime.executionMode" && value.IsString() && JsonUtils::view(value) == "fastest") {
        project().setRunMode(runtime::RunMode::Turbo);
    } else if (name == "studio.hideCodingLanguages" && isTrue) {
        // Hiding alone would not last, because "studio.hidden" makes this menu visible again. Out
        // of its parent it stays away, and the block view is chosen for the learner, who can no
        // longer choose one.
        p.m_pCodingLanguageMenu->setVisible(false);
        p.m_pCodingLanguageMenu->removeFromParent();
        p.blockViewSelected(nullptr);
    } else if (name == "studio.hideSpeed" && isTrue) {
        // Taken out of its parent for the same reason as the language menu; the speed goes to
        // normal because the learner has no menu left to change it.
        p.m_pSpeedMenu->setVisible(false);
        p.m_pSpeedMenu->removeFromParent();
        p.timescaleNormalSelected(nullptr);
    } else if (name == "studio.fillHeight" && isTrue) {
        p.m_fEditorWidth = windowSize().width + 10;
        p.setEditorSize({p.m_fEditorWidth, windowSize().height});
    } else if (name == "runtime.physicsScaling" && value.IsNumber()) {
        // Set on the shared physics object; the player's stop sets it back to -1.
        runtime::Physics::sharedInstance()->setScale(value.GetDouble());
    }
}

void PuzzleConfigurator::_choices(const util::JsonValue& choices) {
    for (const auto& member : choices.GetObject()) {
        if (!member.value.IsArray()) continue;
        DropDownItems items;
        for (const auto& each : member.value.GetArray()) {
            // An entry may be a pair of texts, a single text, alone or in an array, or a whole
            // number: ["a", "b"] makes an item of two texts, ["a"] and "a" an item of one, and 5
            // the item "5". Anything else, such as 1.5 or a pair holding a number, is dropped.
            if (each.IsArray()) {
                const auto texts = each.GetArray();
                if (texts.Size() >= 2 && texts[0].IsString() && texts[1].IsString()) {
                    items.push_back(DropDownItem::create(std::string(JsonUtils::view(texts[0])),
                                                         std::string(JsonUtils::view(texts[1]))));
                } else if (texts.Size() == 1 && texts[0].IsString()) {
                    items.push_back(DropDownItem::create(std::string(JsonUtils::view(texts[0]))));
                }
            } else if (each.IsString()) {
                items.push_back(DropDownItem::create(std::string(JsonUtils::view(each))));
            } else if (each.IsInt64()) {
                items.push_back(DropDownItem::create(std::to_string(each.GetInt64())));
            }
        }
        // Registered even when no entry was usable, so the name then has an empty list.
        InputDropDown::addOverride(std::string(JsonUtils::view(member.name)), std::move(items));
    }
}

void PuzzleConfigurator::_palettes(const util::JsonValue& document) {
    CoursePuzzlePlayer& p = m_player;
    // The tools are emptied before new blocks are read. The blocks are only collected here;
    // configure installs the selected actor's palette afterwards.
    p.m_pTools->reset();
    p.m_pTools->removeAll();
    if (const util::JsonValue* palette = JsonUtils::getArray(document, "palette")) {
        p.m_pTools->setCategory("");
        for (const auto& each : palette->GetArray()) {
            if (runtime::Block* block = deserializeScriptStep(each)) p.m_pDefaultPalette.emplace_back(block);
        }
    }
    const util::JsonValue* overrides = JsonUtils::find(document, "actorPaletteOverrides");
    if (!overrides || !overrides->IsObject()) return;
    for (const auto& member : overrides->GetObject()) {
        // An empty array makes no entry for the actor, so it does not count as an override.
        if (!member.value.IsArray() || member.value.Empty()) continue;
        // The lookup creates the list on first use. Clearing it means that if a name comes twice,
        // the last one holds and the blocks are not mixed.
        auto& blocks = p.m_pActorPalettes[std::string(JsonUtils::view(member.name))];
        blocks.clear();
        for (const auto& each : member.value.GetArray()) {
            if (runtime::Block* block = deserializeScriptStep(each)) blocks.emplace_back(block);
        }
    }
}

void PuzzleConfigurator::_code(const util::JsonValue& code, runtime::Sprite* selected) {
    CoursePuzzlePlayer& p = m_player;
    for (const auto& member : code.GetObject()) {
        const std::string name(JsonUtils::view(member.name));
        runtime::Sprite* actor = actorNamed(name);
        if (!actor) continue;
        // An actor may already be in the list as an editable one; adding it again would list it
        // twice for the block count.
        if (std::find(p.m_vActorsInPlay.begin(), p.m_vActorsInPlay.end(), name) == p.m_vActorsInPlay.end()) {
            p.m_vActorsInPlay.push_back(name);
        }
        // An actor's code is either an array of scripts or a single script.
        if (member.value.IsArray()) {
            for (const auto& each : member.value.GetArray()) addCode(actor, selected, each);
        } else {
            addCode(actor, selected, member.value);
        }
    }
}

void PuzzleConfigurator::addCode(runtime::Sprite* target, runtime::Sprite* selected, const util::JsonValue& object) {
    CodeCanvas* canvas = m_player.m_pCodeCanvas;
    // The reference owns the new block until the actor's scripts and the canvas have it, and frees
    // it if the method returns early.
    const engine::Ref<runtime::Block> block = deserializeScriptStep(object);
    // When only marked scripts show, new code for the selected actor takes the place of the marked
    // scripts that the project came with. Other actors keep theirs and just gain the new one.
    if (target == selected && canvas && canvas->isOnlyMarked()) {
        // Stays empty unless the new script defines a function.
        const std::string function =
            block && block->getScriptFunc() == runtime::registerFunction ? block->getName() : std::string();
        // Collected first, because erasing from the scripts while walking them would invalidate
        // the loop. The references also keep each block alive until the canvas has let go of it.
        std::vector<engine::Ref<runtime::Block>> removed;
        for (const auto& top : target->getScripts()) {
            if (!top) continue;
            // A new definition replaces an old one of the same name even if that is unmarked: code
            // that defines "jump" removes the project's own "jump", so the function is not defined
            // twice.
            const bool definition = top->getScriptFunc() == runtime::registerFunction && top->getName() == function;
            if (top->isUIMarked() || definition) removed.push_back(top);
        }
        for (const auto& top : removed) {
            // Each removed script leaves the runtime's registration, the actor and the canvas
            // alike, so that none of them still refers to it.
            project().unregisterBlock(target, top);
            std::erase(target->getScripts(), top);
            canvas->removeScript(top);
        }
    }
    if (!block) return;
    target->getScripts().push_back(block);
    // A hat enters its trigger list through one step of a script of its own.
    if (block->getStepInfo().hat) project().registerBlock(target, block);
    // The canvas shows the selected actor only; scripts of the others are just stored with their
    // actor.
    if (target == selected && canvas) canvas->addScript(block, false);
}

}
