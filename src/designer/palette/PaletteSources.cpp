/*
 * Collects the blocks that the palette lists, by appending fresh blocks to one output list in
 * display order. Category functions combine the project's own functions, variables and lists with
 * catalogue rows, which pass through appendBuiltInRows and its filters for mask and owner.
 * searchBlocks takes the same kinds of project names but walks the whole step table instead of the
 * category rows. PaletteOwner decides whose scripts and values are read, and functions that use
 * the stage need the shared runtime to exist.
 */
#include "designer/palette/PaletteSources.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/blocks/Categories.h"
#include "editor/blocks/RenderCode.h"
#include "runtime/blocks/FlowBlocks.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Block.h"
#include "runtime/model/Label.h"
#include "runtime/model/LabelTemplate.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/text/Text.h"

using runtime::Block;
using runtime::Label;
using runtime::Sprite;

namespace editor {

namespace {

void append(PaletteBlocks& out, Block* block) {
    // A null block is dropped here, so callers can pass a result on without testing it.
    if (block) out.emplace_back(block);
}

Label* makeNamedReporter(std::string_view step, std::string_view name) {
    Label* reporter = Label::create(step);
    reporter->setName(name);
    return reporter;
}

/// A call of the definition: the block or the reporter of `step`, named after it, with its parameters' names.
Block* makeCall(Block* call, const Block& definition, std::string_view name) {
    call->setName(name);
    // Shows the definition's plain name even where `name` carries a library prefix, so the caption
    // and the name of a library call differ.
    call->setCustomLabel(runtime::escapeLabelText(definition.getName()));
    if (call->getLabel()) call->getLabel()->cloneSocketsForFunction(definition.getLabel());
    return call;
}

// A step with neither flag fits both kinds of owner; one with both flags would fit none.
bool fitsOwner(const runtime::StepInfo& step, const PaletteOwner& owner) {
    return !(step.stageOnly && !owner.isStage) && !(step.actorOnly && owner.isStage);
}

bool isOffered(const runtime::StepInfo& step, uint32_t mask) {
    // One shared bit is enough: a step mask of 6 is offered for the mask 2 but not for 1, and a
    // mask of 0 offers nothing.
    return step.enabled && (step.translated || VexlorI18N::supportsUntranslatedBlocks()) && (step.paletteMask & mask);
}

// Only the text is lower-cased, so a query with capitals would find nothing. An empty query
// matches every text.
bool contains(std::string_view text, std::string_view query) {
    return runtime::Utils::toLower(text).find(query) != std::string::npos;
}

void appendMatchingReporters(const runtime::ValueTable& table, std::string_view step, std::string_view query,
                             PaletteBlocks& out) {
    for (const auto& entry : table) {
        if (contains(entry.name.str(), query)) append(out, makeNamedReporter(step, entry.name.str()));
    }
}

bool matchesEntry(const runtime::StepInfo& step, std::string_view query) {
    // A search label replaces the visible label rather than adding to it; keywords are tried only
    // when that text fails.
    const std::string_view shown = step.searchLabel.empty() ? step.label : step.searchLabel;
    if (runtime::Utils::match(runtime::Utils::toLower(shown), query)) return true;
    return !step.keywords.empty() && runtime::Utils::match(runtime::Utils::toLower(step.keywords), query);
}

}

// Also works before the runtime exists; then only a null sprite counts as the stage.
PaletteOwner PaletteOwner::of(Sprite* sprite) {
    const Sprite* background =
        runtime::Runtime::hasSharedInstance() ? runtime::Runtime::sharedInstance()->getBackground() : nullptr;
    return {sprite, !sprite || sprite == background};
}

// May return null when the stage is meant and there is no background, which is why callers test
// the result.
Sprite* PaletteOwner::getSprite() const {
    if (sprite) return sprite;
    return runtime::Runtime::sharedInstance()->getBackground();
}

engine::Ref<Block> makePaletteBlock(std::string_view step) {
    engine::Ref<Block> block(Block::create(step));
    // Compares the function and not the step's name, so the else bar follows what the block does.
    if (block->getScriptFunc() == runtime::blockControlIfElse) {
        block->addContainerLabel(Label::create("nop", "wrapper", RenderCode::getElseLabel()));
    }
    return block;
}

engine::Ref<Block> makePaletteEntry(std::string_view step) {
    const runtime::StepInfo* info = runtime::findStepByFunc(step);
    // A step that the catalogue does not know is treated as an ordinary block.
    if (info && info->reporter) return engine::Ref<Block>(Label::create(step));
    return makePaletteBlock(step);
}

bool isFunctionDefinition(const Block* top) {
    // Only the top block is looked at, and null counts as no definition.
    return top && top->getScriptFunc() == runtime::registerFunction;
}

void appendCallPair(const Block& definition, PaletteBlocks& out) {
    append(out, makeCall(Block::create("blockControlCall"), definition, definition.getName()));
    append(out, makeCall(Label::create("valueControlCall"), definition, definition.getName()));
}

void appendFunctionCalls(const Sprite* sprite, PaletteBlocks& out) {
    if (!sprite) return;
    for (const Block* top : sprite->getScripts()) {
        if (isFunctionDefinition(top)) appendCallPair(*top, out);
    }
}

void appendValueReporters(const runtime::ValueTable& table, std::string_view step, PaletteBlocks& out) {
    for (const auto& entry : table) append(out, makeNamedReporter(step, entry.name.str()));
}

// Adds to what `out` already holds and keeps the category's row order. Rows whose step is unknown,
// not offered under the mask or not meant for this owner are left out silently.
void appendBuiltInRows(std::string_view category, const PaletteOwner& owner, uint32_t mask, PaletteBlocks& out) {
    for (const CategoryEntry& row : getCategory(category)) {
        const runtime::StepInfo* step = runtime::findStepByFunc(row.step);
        if (!step || !isOffered(*step, mask) || !fitsOwner(*step, owner)) continue;
        out.push_back(makePaletteEntry(row.step));
    }
}

void appendDeviceRows(const PaletteOwner& owner, uint32_t mask, PaletteBlocks& out) {
    if (owner.isStage) return;
    if (auto device = appui::DeviceUIHelper::getBlocksCategoryForDevice(owner.sprite)) {
        appendBuiltInRows(*device, owner, mask, out);
    }
    // The model is asked for separately, so its rows can appear even when the sprite has no device
    // category.
    const std::string_view model = appui::DeviceUIHelper::getBlocksCategoryForDeviceModel(owner.sprite);
    if (!model.empty()) appendBuiltInRows(model, owner, mask, out);
}

PaletteBlocks userBlocks(const PaletteOwner& owner, uint32_t mask) {
    PaletteBlocks out;
    const Sprite* stage = runtime::Runtime::sharedInstance()->getBackground();
    const Sprite* self = owner.getSprite();
    appendFunctionCalls(self, out);
    if (stage) appendValueReporters(stage->getVariables(), "valueVar", out);
    // The stage's values come first because they are listed for actors too. The test for the stage
    // keeps them from being listed twice: an actor with its own `speed` sees the stage's `score`
    // and then `speed`, while the stage sees `score` once.
    if (!owner.isStage && self) appendValueReporters(self->getVariables(), "valueVar", out);
    if (stage) appendValueReporters(stage->getLists(), "valueList", out);
    if (!owner.isStage && self) appendValueReporters(self->getLists(), "valueList", out);
    appendBuiltInRows("user", owner, mask, out);
    return out;
}

// Walks the libraries by index, skipping empty places, and needs a shared runtime.
void appendLibraryCalls(PaletteBlocks& out) {
    const runtime::Runtime& runtime = *runtime::Runtime::sharedInstance();
    for (int i = 0; i < runtime.getLibraryCount(); ++i) {
        const Sprite* library = runtime.getLibrary(i);
        if (!library) continue;
        for (const Block* top : library->getScripts()) {
            if (!isFunctionDefinition(top)) continue;
            // The prefix tells equal names in different libraries apart: the function `gcd` of the
            // library `math` is called as `math::gcd`.
            const std::string name = library->getLibraryName() + "::" + top->getName();
            append(out, makeCall(Block::create("blockControlCallLibrary"), *top, name));
            append(out, makeCall(Label::create("valueControlCallLibrary"), *top, name));
        }
    }
}

PaletteBlocks libraryBlocks(const PaletteOwner& owner, bool hasOwner, uint32_t mask) {
    PaletteBlocks out;
    appendLibraryCalls(out);
    // Without an owner there is no sprite to choose device rows for, so only the library calls are
    // listed.
    if (!hasOwner) return out;
    const Sprite* sprite = owner.getSprite();
    if (auto device = appui::DeviceUIHelper::getBlocksCategoryForDevice(sprite)) {
        appendBuiltInRows(*device, owner, mask, out);
        const std::string_view model = appui::DeviceUIHelper::getBlocksCategoryForDeviceModel(sprite);
        if (!model.empty()) appendBuiltInRows(model, owner, mask, out);
    } else {
        // A sprite without a device category gets its model's rows, if there are some, followed by
        // those of every sprite block category.
        const std::string_view model = appui::DeviceUIHelper::getBlocksCategoryForDeviceModel(sprite);
        if (!model.empty()) appendBuiltInRows(model, owner, mask, out);
        for (const std::string& category : appui::DeviceUIHelper::allSpriteBlockCategories()) {
            appendBuiltInRows(category, owner, mask, out);
        }
    }
    return out;
}

// Lists matching functions, then variables, then lists, and last the catalogue steps in table
// order. The query must already be lower-cased, since only the searched texts are converted.
PaletteBlocks searchBlocks(std::string_view query, const PaletteOwner& owner, uint32_t mask) {
    PaletteBlocks out;
    const Sprite* self = owner.getSprite();
    const Sprite* stage = runtime::Runtime::sharedInstance()->getBackground();
    // The stage has no device, so hardware steps are left out of its results.
    const std::optional<std::string_view> device =
        owner.isStage ? std::nullopt : appui::DeviceUIHelper::getBlocksCategoryForDevice(self);
    const std::string_view model = owner.isStage ? "" : appui::DeviceUIHelper::getBlocksCategoryForDeviceModel(self);

    if (self) {
        for (const Block* top : self->getScripts()) {
            if (isFunctionDefinition(top) && contains(top->getName(), query)) appendCallPair(*top, out);
        }
    }
    if (stage) appendMatchingReporters(stage->getVariables(), "valueVar", query, out);
    if (!owner.isStage && self) appendMatchingReporters(self->getVariables(), "valueVar", query, out);
    if (stage) appendMatchingReporters(stage->getLists(), "valueList", query, out);
    if (!owner.isStage && self) appendMatchingReporters(self->getLists(), "valueList", query, out);

    // The limit is checked after each entry, so results of the project's own names leave room for one more.
    for (int i = 0;; ++i) {
        const runtime::StepInfo* step = runtime::getStepByIndex(i);
        // The table ends at a null entry or at one without a function.
        if (!step || !step->function) break;
        const bool hardware = step->category.starts_with("hardware-");
        // Hardware steps show only for the owner's own device: their category must equal its
        // device category or its model's. Steps of other categories do not need this test.
        const bool ownDevice = device && (step->category == *device || (!model.empty() && step->category == model));
        if (!step->hidden && isOffered(*step, mask) && (!hardware || ownDevice) && matchesEntry(*step, query)) {
            out.push_back(makePaletteEntry(step->name));
        }
        // With 74 names found, the first matching step makes 75 and ends the scan, while a step
        // that does not match lets it go on.
        if (out.size() >= kMaxSearchResults) break;
    }
    return out;
}

}
