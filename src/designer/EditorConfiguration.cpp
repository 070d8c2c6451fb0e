/*
 * Applies a parsed configuration to the live editor and the shared runtime, in a fixed order:
 * palette, data, options, choices, then code. The options are copied into the editor before any
 * code is added, because `_addCode` reads `onlyMarked` from there. The actor to edit is also
 * settled first, because scripts for that actor go on the canvas as well as into its list. A
 * section that is missing or of the wrong JSON type is skipped, except that a missing palette
 * section brings in the default blocks.
 */
#include "designer/EditorConfiguration.h"

#include <rapidjson/document.h>

#include "designer/ProjectEditor.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/palette/ToolsPalette.h"
#include "editor/values/DropDownItem.h"
#include "editor/values/inline/InputDropDown.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"

using runtime::Runtime;

namespace editor {

namespace {

constexpr std::string_view kStage = "Stage";

bool isTrue(const util::JsonValue& value) {
    // Only a JSON true counts: the number 1 or the string "true" gives false.
    return value.IsBool() && value.GetBool();
}

// A function definition is known by its script function, not by its name. Null is accepted, since
// `_addCode` may have no block to pass.
bool definesFunction(const runtime::Block* block) {
    return block && block->getScriptFunc() == runtime::registerFunction;
}

}

// The reserved name is tested before the lookup, so an actor that is itself labelled "Stage" is
// not reached this way. `apply` asks for the background as fallback when it selects an actor,
// while data and code for an unknown actor are dropped.
runtime::Sprite* EditorConfiguration::findActor(std::string_view name, bool backgroundForUnknown) {
    Runtime* runtime = Runtime::sharedInstance();
    if (name.empty() || name == kStage) return runtime->getBackground();
    if (runtime::Sprite* actor = runtime->getSpriteByName(name)) return actor;
    return backgroundForUnknown ? runtime->getBackground() : nullptr;
}

void EditorConfiguration::apply(const util::JsonValue& document) {
    // Returns before anything is touched, so the editor keeps the options it had.
    if (!document.IsObject()) return;
    Runtime* runtime = Runtime::sharedInstance();
    EditorOptions options;
    options.configured = true;

    // The palette's blocks become its common ones, so that they stay through every later listing.
    ToolsPalette* palette = m_editor.getTools();
    if (const auto blocks = document.FindMember("palette"); blocks != document.MemberEnd() && blocks->value.IsArray()) {
        // With an array but no palette to fill, the blocks are ignored and no defaults are added
        // either. An empty array also counts as given, so it adds nothing.
        if (palette) {
            for (const auto& step : blocks->value.GetArray()) {
                if (runtime::Block* block = runtime::Serialize::deserializeScriptStep(step)) palette->addCustom(block);
            }
        }
    } else {
        m_editor._addDefaultBlocks();
    }
    if (palette) palette->setCategory("custom");

    if (const auto data = document.FindMember("data"); data != document.MemberEnd() && data->value.IsObject()) {
        _applyData(data->value);
    }

    // This is the default that "studio.actors.select" may replace: the first actor, or the
    // background when the project has no actors.
    options.selectedActor = runtime->getSpriteCount() == 0 ? std::string(kStage) : runtime->getSprite(0)->getLabel();
    if (const auto found = document.FindMember("options"); found != document.MemberEnd() && found->value.IsObject()) {
        _applyOptions(found->value, options);
    }

    m_editor.m_options = options;
    if (CodeCanvas* canvas = m_editor.getEditor()) canvas->setOnlyMarked(options.onlyMarked);
    if (palette && options.hideCategories) palette->showCategories(false);

    if (const auto choices = document.FindMember("choices");
        choices != document.MemberEnd() && choices->value.IsObject()) {
        _applyChoices(choices->value);
    }

    runtime::Sprite* selected = findActor(options.selectedActor, true);
    m_editor.editSprite(selected);

    if (const auto code = document.FindMember("code"); code != document.MemberEnd() && code->value.IsObject()) {
        for (const auto& member : code->value.GetObject()) {
            runtime::Sprite* target = findActor({member.name.GetString(), member.name.GetStringLength()}, false);
            if (!target) continue;
            if (member.value.IsArray()) {
                for (const auto& step : member.value.GetArray()) _addCode(target, selected, step);
            } else {
                _addCode(target, selected, member.value);
            }
        }
    }
    if (CodeCanvas* canvas = m_editor.getEditor(); canvas && options.onlyMarked) {
        canvas->layout(Layout::TwoColumns, 40, 40, 250, false);
    }
    m_editor.layout();
}

void EditorConfiguration::_applyChoices(const util::JsonValue& choices) {
    for (const auto& member : choices.GetObject()) {
        if (!member.value.IsArray()) continue;
        DropDownItems items;
        for (const auto& entry : member.value.GetArray()) {
            // Three shapes are taken: "a", ["a"] and ["a", "b"]; a longer array uses its first two
            // strings. Anything else, such as ["a", 5], adds no item.
            if (entry.IsString()) {
                items.push_back(DropDownItem::create(entry.GetString()));
            } else if (entry.IsArray() && entry.Size() == 1 && entry[0].IsString()) {
                items.push_back(DropDownItem::create(entry[0].GetString()));
            } else if (entry.IsArray() && entry.Size() >= 2 && entry[0].IsString() && entry[1].IsString()) {
                items.push_back(DropDownItem::create(entry[0].GetString(), entry[1].GetString()));
            }
        }
        InputDropDown::addOverride(member.name.GetString(), std::move(items));
    }
}

void EditorConfiguration::_applyData(const util::JsonValue& data) {
    for (const auto& member : data.GetObject()) {
        runtime::Sprite* actor = findActor({member.name.GetString(), member.name.GetStringLength()}, false);
        if (!actor || !member.value.IsObject()) continue;
        if (const auto vars = member.value.FindMember("variables");
            vars != member.value.MemberEnd() && vars->value.IsObject()) {
            runtime::Serialize::fillDictionary(actor->getVariables(), vars->value);
        }
        if (const auto lists = member.value.FindMember("lists");
            lists != member.value.MemberEnd() && lists->value.IsObject()) {
            runtime::Serialize::fillDictionary(actor->getLists(), lists->value);
        }
    }
}

void EditorConfiguration::_applyOptions(const util::JsonValue& options, EditorOptions& result) {
    for (const auto& member : options.GetObject()) {
        const std::string_view key{member.name.GetString(), member.name.GetStringLength()};
        if (key == "studio.actors.select") {
            // A value that is not a string leaves the default that `apply` filled in.
            if (member.value.IsString()) result.selectedActor = member.value.GetString();
        } else if (key == "studio.hidden") {
            result.studioHidden = isTrue(member.value);
        } else if (key == "studio.tools.hidden") {
            result.toolsHidden = isTrue(member.value);
        } else if (key == "studio.tools.hideCategories") {
            result.hideCategories = isTrue(member.value);
        } else if (key == "studio.code.onlyMarked") {
            result.onlyMarked = isTrue(member.value);
        }
    }
}

void EditorConfiguration::_addCode(runtime::Sprite* target, runtime::Sprite* editing, const util::JsonValue& step) {
    Runtime* runtime = Runtime::sharedInstance();
    const engine::Ref<runtime::Block> script = runtime::Serialize::deserializeScriptStep(step);

    // This clearing comes before the null check further down, so a step that yields no block still
    // removes the marked scripts.
    if (target == editing && m_editor.m_options.onlyMarked) {
        auto& scripts = target->getScripts();
        for (auto it = scripts.begin(); it != scripts.end();) {
            runtime::Block* old = *it;
            // A new definition of "jump" replaces an unmarked definition of "jump" but leaves one
            // of "run". `definesFunction(script)` is tested first, so the name is not read from a
            // null script.
            const bool replaced = old->isUIMarked() || (definesFunction(script) && definesFunction(old) &&
                                                        old->getName() == script->getName());
            if (!replaced) {
                ++it;
                continue;
            }
            // `old` is a plain pointer and the erase may drop the last reference to it, so the
            // runtime and the canvas let go of it first.
            runtime->unregisterBlock(target, old);
            if (CodeCanvas* canvas = m_editor.getEditor()) canvas->removeScript(old);
            it = scripts.erase(it);
        }
    }
    if (!script) return;
    target->getScripts().push_back(script);
    // A hat listens for its event from now on, without a run.
    if (script->getStepInfo().hat) runtime->registerBlock(target, script);
    // Only the edited actor's scripts are on the canvas.
    if (target == editing) {
        if (CodeCanvas* canvas = m_editor.getEditor()) canvas->addScript(script, false);
    }
}

}
