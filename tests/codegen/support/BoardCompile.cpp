/*
 * Turns terse program text into compiled images for tests. `BoardActor` points the settings at a
 * scratch folder, declares the variables and lists, and then parses the scripts into a sprite.
 * `compileBoard` runs the code generator over that sprite, and `compileError` wraps it to hand
 * back the message in place of the exception.
 */
#include "tests/codegen/support/BoardCompile.h"

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/Program.h"

namespace test {

void useScratchFolder() {
    static const TempFolder scratch;
    // Initialised once, and after `scratch`, so the folder exists before its path is handed on.
    static const bool set = [] {
        engine::FileUtils::sharedInstance()->setWritablePath(scratch.path());
        return true;
    }();
    (void)set;
}

BoardActor::BoardActor(std::string_view source, std::initializer_list<std::string_view> variables,
                       std::initializer_list<std::string_view> lists)
    : actor(engine::makeRef<runtime::Sprite>()) {
    useScratchFolder();
    for (std::string_view name : variables) actor->getVariables().set(runtime::Name(name), runtime::BlockValue(0));
    for (std::string_view name : lists) {
        actor->getLists().set(runtime::Name(name), runtime::BlockValue::createList());
    }
    for (const engine::Ref<runtime::Block>& script : parseScripts(source)) actor->getScripts().push_back(script);
}

std::vector<uint8_t> compileBoard(std::string_view source, std::initializer_list<std::string_view> variables,
                                  std::initializer_list<std::string_view> lists) {
    const BoardActor board(source, variables, lists);
    Codegen codegen;
    // The result is built before `codegen` and `board` are destroyed, so it does not depend on
    // either.
    return codegen.compileAndGetBytes(board.actor.get())->bytes();
}

std::vector<uint32_t> wordsOf(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words;
    // One to three bytes left at the end are dropped: 10 bytes give 2 words.
    for (size_t at = 0; at + 3 < bytes.size(); at += 4) {
        words.push_back(static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
                        static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    return words;
}

std::vector<uint32_t> wordsOf(const CodegenBuffer* buffer) {
    return wordsOf(buffer->bytes());
}

std::string compileError(std::string_view source, std::initializer_list<std::string_view> variables,
                         std::initializer_list<std::string_view> lists) {
    try {
        compileBoard(source, variables, lists);
    } catch (const CodegenException& error) {
        return error.getMessage();
    }
    return {};
}

void useBuiltAssets() {
    static const bool added = [] {
        // Found from the running binary, not the working directory: /b/bin/tests leads to
        // /b/assets.
        const std::filesystem::path assets =
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
        engine::FileUtils::sharedInstance()->addSearchPath(assets.string() + "/");
        return true;
    }();
    (void)added;
}

}
