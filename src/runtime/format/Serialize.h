#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/format/SerializeContext.h"
#include "util/json/JsonFwd.h"

namespace runtime {

class Block;
class BlockValue;
class Label;
class LevelSummary;
class ProjectMetadata;
class Sprite;
class ValueTable;

/// Turns a level document into the state of the runtime and back; docs/project-format.md describes the documents.
///
/// The readers take any JSON: a member of the wrong kind counts as absent. What they return is autoreleased.
/// For single values see "util/BlockValueJson.h". Main thread only.
class Serialize {
public:
    static constexpr int FILE_VERSION = 2;
    /// Bodies and sockets nested deeper than this read as empty.
    static constexpr int kMaxNesting = 1000;

    /// Of the last whole read or write. The operations that take no context go by it.
    static const SerializeContext& getContext() { return _context(); }

    // Whole documents. A read replaces the runtime's project. When there is no JSON object to read, it leaves an
    // empty project and gives false: do not save that over the child's work.

    /// `text` is plain JSON.
    static bool deserialize(std::string_view text, const SerializeContext& context);
    static bool deserialize(const util::JsonValue& document, const SerializeContext& context);
    /// Deciphers the file if need be.
    static bool deserializeFile(std::string_view path, const SerializeContext& context);
    /// Replaces the document, and frees what it held.
    static void serialize(util::JsonDocument& document, const SerializeContext& context);
    /// Replaces the file whole or not at all.
    static bool serialize(std::string_view path, const SerializeContext& context);

    /// The same files, without the runtime.
    static bool load(util::JsonDocument& document, std::string_view path);
    static bool save(const util::JsonValue& document, std::string_view path);

    // Bringing a cached document of the first level up to date

    /// Only where the document has a "projectName" already.
    static void serializeProjectNameFromRuntime(util::JsonDocument& document);
    static void serializeProjectMetadataFromRuntime(util::JsonDocument& document);
    /// An empty list changes nothing.
    static void serializeLevelSummaries(util::JsonDocument& document, std::span<LevelSummary* const> levels);
    /// Sets "notes", when the runtime has a tutorial.
    static void serializeTutorial(util::JsonDocument& document);

    /// From the "metadata" of a document; never null.
    static ProjectMetadata* createDeserializeMetadata(const util::JsonValue& document);

    // Actors and code libraries

    /// A new actor, already known to the runtime and on the stage.
    static Sprite* deserializeSprite(const util::JsonValue& object);
    static util::JsonValue serializeSprite(const Sprite* actor, util::JsonAllocator& allocator);
    /// A new library, already known to the runtime.
    static Sprite* deserializeSpriteCode(const util::JsonValue& object);
    static util::JsonValue serializeSpriteCode(const Sprite* library, util::JsonAllocator& allocator);
    /// Null when the file cannot be read, or the name leads out of the libraries' folder.
    static Sprite* deserializeLibraryFromFile(std::string_view name);
    static Sprite* deserializeLibraryFromPath(std::string_view path);

    /// Stores each member of a JSON object that has a name.
    static void fillDictionary(ValueTable& table, const util::JsonValue& object);
    /// Appends each element of a JSON array, converted. Anything but an array adds nothing.
    static void fillArray(std::vector<BlockValue>& items, const util::JsonValue& array);

    // Scripts

    /// Appends an array of scripts to the actor's, and registers their hats.
    static void deserializeScript(Sprite* actor, const util::JsonValue& scripts);
    /// One block with all that hangs on it, or a reporter. Null for an unknown command. Registers nothing.
    static Block* deserializeScriptStep(const util::JsonValue& object);
    /// A literal or a reporter; never null.
    static Label* deserializeScriptSocket(const util::JsonValue& object);

    // `actor` is where calls find their functions, and may be null for a block or a socket.
    static util::JsonValue serializeScripts(const Sprite* actor, util::JsonAllocator& allocator);
    static util::JsonValue genScriptObj(const Sprite* actor, const Block* block, util::JsonAllocator& allocator);
    static util::JsonValue genValueObj(const Sprite* actor, const Label* label, util::JsonAllocator& allocator);

    /// The label template of a definition, "jump {param:height}", and of its calls, "jump {string:height}".
    static std::string serializeParameterListForLabel(const Block* definition);
    static std::string serializeCallerParameterListForLabel(const Sprite* actor, const Block* call);
    /// The token of one parameter of a definition, "{param:height}", and of its calls, "{string:height}". Empty for a
    /// socket that is no parameter.
    static std::string serializeParameterForLabel(const Label* socket);
    static std::string serializeCallerParameterForLabel(const Label* socket);

    /// Gives the wording for an if-else that was stored without its "else" line. That depends on the editor's code
    /// style; with no source it is the blocks' own.
    static void setElseLabelSource(std::function<std::string()> source);

private:
    static SerializeContext& _context();
};

}
