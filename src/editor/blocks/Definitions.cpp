/*
 * Checks the names given to functions and script variables, and writes them into blocks. The
 * checks change nothing and the define calls repeat no check, so a caller should run the check
 * first and go on only if it returns an empty text. Both kinds of definition store their names
 * alike, as reporters in the sockets of the block's label.
 */
#include "editor/blocks/Definitions.h"

#include <algorithm>
#include <set>

#include "data/i18n/VexlorI18N.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/model/Label.h"
#include "runtime/model/LabelTemplate.h"
#include "runtime/model/Sprite.h"

namespace editor {

namespace {

using Names = std::vector<std::string>;

bool hasBlank(const Names& names) {
    return std::ranges::any_of(names, &std::string::empty);
}

// A set keeps one of each name, so it ends up smaller than the list when a name repeats.
bool hasTwins(const Names& names) {
    return std::set(names.begin(), names.end()).size() < names.size();
}

// Looks only at the top block of each script, since that is where a function's hat stands.
bool defines(const runtime::Sprite& actor, std::string_view name) {
    return std::ranges::any_of(actor.getScripts(), [&](const runtime::Block* top) {
        return top->getScriptFunc() == runtime::registerFunction && top->getName() == name;
    });
}

/// Replaces the block's sockets by one reporter of that kind for each name.
void declare(runtime::Block& block, std::string_view reporterStep, const Names& names) {
    // A block may come without a label, and the sockets need one to sit in.
    if (!block.getLabel()) block.setLabel(runtime::Label::create());
    runtime::Label& label = *block.getLabel();
    label.setNumSockets(static_cast<int>(names.size()));
    for (int i = 0; i < label.getNumSockets(); ++i) {
        auto* reporter = runtime::Label::create(reporterStep);
        reporter->setName(names[i]);
        label.setSocketAt(i, reporter);
    }
}

}

// Only the first problem is reported. Two blank parameters count as duplicates here, because that
// test comes before the one for blanks.
std::string checkFunction(const FunctionDef& function, const runtime::Sprite* actor, std::string_view currentName) {
    if (function.name.empty()) return VexlorI18N::get("TEXT_IDE_INVALID_FUNCTION_NAME");
    if (function.name != currentName && actor && defines(*actor, function.name))
        return VexlorI18N::get("TEXT_IDE_FUNCTION_EXISTS");
    if (!VexlorI18N::isEnglish()) return {};
    if (hasTwins(function.parameters)) return VexlorI18N::get("TEXT_IDE_DUPLICATE_FUNCTION_PARAMETERS");
    if (hasBlank(function.parameters)) return VexlorI18N::get("TEXT_IDE_BLANK_FUNCTION_PARAMETER");
    return {};
}

void defineFunction(runtime::Block& hat, const FunctionDef& function) {
    hat.setName(function.name);
    // The custom label is markup, so the name goes in escaped, while the name itself is stored as
    // typed.
    hat.setCustomLabel(runtime::escapeLabelText(function.name));
    declare(hat, "valueParam", function.parameters);
}

// Blanks are looked for first, so two blank names are reported as blank and not as duplicates.
std::string checkScriptVars(const ScriptVarDef& variables) {
    if (hasBlank(variables.names)) return VexlorI18N::get("TEXT_IDE_BLANK_VARIABLE_NAME");
    if (hasTwins(variables.names)) return VexlorI18N::get("TEXT_IDE_DUPLICATE_VARIABLE");
    return {};
}

// Sorts a copy and leaves the caller's list as it was: "b", "a" fills the sockets with "a", then
// "b".
void defineScriptVars(runtime::Block& block, const ScriptVarDef& variables) {
    Names sorted = variables.names;
    std::ranges::sort(sorted);
    declare(block, "valueScriptVar", sorted);
}

}
