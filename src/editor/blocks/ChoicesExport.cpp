/*
 * Turns the choice lists into JSON text, one line for each entry, and can write that to a file.
 */
#include "editor/blocks/ChoicesExport.h"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/model/Choices.h"
#include "util/Utils.h"

namespace editor {

namespace {

// Names of lists that are passed over whole.
constexpr std::string_view kUntranslated[] = {"operator", "math", "math2", "mathunary", "constants", "fontsize"};

// Backslashes must be doubled first, or those added before the quotes would be doubled as well.
std::string escaped(std::string_view entry) {
    std::string text(entry);
    util::replaceAll(text, "\\", "\\\\");
    util::replaceAll(text, "\"", "\\\"");
    return text;
}

}

std::string serializeChoicesAsJson() {
    std::vector<std::string> lines;
    for (const auto& [name, entries] : allChoiceLists()) {
        if (std::ranges::count(kUntranslated, name) > 0) continue;
        for (std::string_view entry : entries)
            lines.push_back(fmt::format(R"(  "{0}:{1}": "{1}")", name, escaped(entry)));
    }
    // The separator goes between lines only, so the last has no comma after it, and no lines at
    // all still give an empty object.
    return "{\n" + runtime::Utils::join(lines, ",\n") + "\n}\n";
}

bool debugSerializeChoicesAsJson() {
    return runtime::Utils::writeFileWithValue("/tmp/", "choices.json", serializeChoicesAsJson(), "choices");
}

}
