#pragma once

// Board programs for the tests: an actor made from the terse program text of tests/runtime/support/Program.h,
// compiled to its image, and that image run on the test machine.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/Codegen.h"
#include "engine/core/Ref.h"
#include "runtime/model/Sprite.h"
#include "tests/codegen/support/BoardMachine.h"

namespace test {

struct BoardActor {
    /// Variables and lists are declared in the order given, before the scripts.
    BoardActor(std::string_view source, std::initializer_list<std::string_view> variables = {},
               std::initializer_list<std::string_view> lists = {});

    engine::Ref<runtime::Sprite> actor;
};

/// The image of `source`; a compile error escapes as `CodegenException`.
std::vector<uint8_t> compileBoard(std::string_view source, std::initializer_list<std::string_view> variables = {},
                                  std::initializer_list<std::string_view> lists = {});
/// The words of an image, most significant byte first.
std::vector<uint32_t> wordsOf(const std::vector<uint8_t>& bytes);
std::vector<uint32_t> wordsOf(const CodegenBuffer* buffer);
/// The message of the compile error, or "" when it compiled.
std::string compileError(std::string_view source, std::initializer_list<std::string_view> variables = {},
                         std::initializer_list<std::string_view> lists = {});
/// Keeps what the compiler reads of the settings in a folder of its own, away from the checkout.
void useScratchFolder();
/// Makes the built-in routine files of the built assets readable.
void useBuiltAssets();

}
