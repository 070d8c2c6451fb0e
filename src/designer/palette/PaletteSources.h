#pragma once

// What the block palette lists: the blocks of each category and the results of a search, as fresh program blocks.
// The palette turns them into views; these functions only decide which blocks and in which order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace runtime {
class Block;
class Sprite;
class ValueTable;
}

namespace editor {

using PaletteBlocks = std::vector<engine::Ref<runtime::Block>>;

/// Whose palette is shown. A null actor, or the background sprite, is the stage.
struct PaletteOwner {
    runtime::Sprite* sprite = nullptr;
    bool isStage = true;

    /// The stage's owner when `sprite` is null or the background.
    static PaletteOwner of(runtime::Sprite* sprite);
    /// The sprite itself, or the background when it is the stage.
    runtime::Sprite* getSprite() const;
};

/// A fresh block of the step, as the palette offers it: an if-else gets its "else" bar.
engine::Ref<runtime::Block> makePaletteBlock(std::string_view step);
/// A block for the step: a reporter label for reporters, else `makePaletteBlock`.
engine::Ref<runtime::Block> makePaletteEntry(std::string_view step);

/// Whether the script is a function definition.
bool isFunctionDefinition(const runtime::Block* top);
/// The call block and the call reporter of a definition, their sockets holding the parameters' names.
void appendCallPair(const runtime::Block& definition, PaletteBlocks& out);
/// The call pairs of every function that `sprite` defines, in script order.
void appendFunctionCalls(const runtime::Sprite* sprite, PaletteBlocks& out);
/// A "valueVar" or "valueList" reporter for each name of the table, in the table's order.
void appendValueReporters(const runtime::ValueTable& table, std::string_view step, PaletteBlocks& out);

/// The catalogue's blocks of one category in palette order, as far as the owner and the mask may have them.
void appendBuiltInRows(std::string_view category, const PaletteOwner& owner, uint32_t mask, PaletteBlocks& out);
/// The calls of every function of the project's code libraries.
void appendLibraryCalls(PaletteBlocks& out);

/// The blocks of the category "user": functions, variables and lists, then its built-in rows.
PaletteBlocks userBlocks(const PaletteOwner& owner, uint32_t mask);
/// The device blocks of the owner, when it stands for a device: those of its device category and of its model.
void appendDeviceRows(const PaletteOwner& owner, uint32_t mask, PaletteBlocks& out);
/// The blocks of the category "library".
PaletteBlocks libraryBlocks(const PaletteOwner& owner, bool hasOwner, uint32_t mask);

/// At most this many search results come from the functions, variables and lists before the catalogue is scanned,
/// and the scan stops once this many are held.
inline constexpr size_t kMaxSearchResults = 75;

/// What a search for `query` (trimmed and lower-cased already) lists for the owner.
PaletteBlocks searchBlocks(std::string_view query, const PaletteOwner& owner, uint32_t mask);

}
