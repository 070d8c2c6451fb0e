/*
 * Keeps the driver's commands in one shared map and turns their text arguments into numbers and
 * paths. Commands objects fill the map; the driver finds a command by a line's first word, asks
 * accepts, then runs it.
 */
#include "desktop/driver/Command.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"

namespace desktop {

using Registry = std::map<std::string_view, Command>;

void Reply::setList(std::string_view field, const std::vector<std::string>& texts) {
    util::JsonValue list(rapidjson::kArrayType);
    for (const std::string& text : texts) list.PushBack(util::JsonUtils::make(text, getAllocator()), getAllocator());
    set(field, std::move(list));
}

double Call::number(size_t index) const {
    if (const auto value = parseNumber(args[index])) return *value;
    throw AutomationError(fmt::format("\"{}\" is not a number", args[index]));
}

int Call::count(size_t index) const {
    const double value = number(index);
    // The range is tested before the cast, which is undefined for a double that int cannot hold.
    if (value >= 0 && value <= std::numeric_limits<int>::max() && value == std::floor(value))
        return static_cast<int>(value);
    throw AutomationError(fmt::format("\"{}\" is not a count", args[index]));
}

// Each space in the usage announces an argument, each "[" an optional one: "press TARGET [FINGER]"
// gives 2 and 1, so 1 or 2 fit. Adding on the left keeps the unsigned numbers from wrapping.
bool Command::accepts(size_t argumentCount) const {
    const auto named = static_cast<size_t>(std::ranges::count(usage, ' '));
    const auto optional = static_cast<size_t>(std::ranges::count(usage, '['));
    const bool repeats = usage.find("...") != std::string_view::npos;
    return argumentCount + optional >= named && (repeats || argumentCount <= named);
}

Commands::Commands(std::initializer_list<Command> commands) {
    // The key is a view into the usage text, which must outlive the map. A name already taken
    // fails the check.
    for (const Command& command : commands)
        engine::expect(engine::immortal<Registry>().emplace(command.getName(), command).second);
}

const Registry& Commands::all() {
    return engine::immortal<Registry>();
}

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Turns down "12x", where parsing stops early, and "inf", which parses but is not finite.
    return error == std::errc() && end == text.end() && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::string absolutePath(std::string_view path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) throw AutomationError(fmt::format("{} cannot be found from here: {}", path, error.message()));
    return absolute.string();
}

}
