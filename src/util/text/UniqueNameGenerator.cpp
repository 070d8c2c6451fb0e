/*
 * Finds a name that is not in a given list. Both public functions format a first candidate and
 * pass `firstFree` a rule for the next one, which either wraps the previous name or numbers a
 * fixed base.
 */
#include "util/text/UniqueNameGenerator.h"

#include <algorithm>
#include <set>

#include "util/text/Format.h"

namespace util {
namespace {

/// The first free one of `base` and the names that `next` makes, each from the one before and a counter.
std::string firstFree(const std::string& base, std::span<const std::string> existing, const auto& next) {
    const auto isTaken = [&](const std::string& name) { return std::ranges::find(existing, name) != existing.end(); };
    std::set<std::string> tried;
    std::string name = base;
    // `tried` ends the loop once a name comes round again, as happens when a translated format
    // lacks its field and gives the same text each time.
    for (int counter = 1; isTaken(name) && tried.insert(name).second; ++counter) name = next(name, counter);
    // Does something only after such a repeat. A finite list cannot hold every number, so it ends:
    // "Copy", "Copy1", "Copy2".
    for (int counter = 1; isTaken(name); ++counter) name = base + std::to_string(counter);
    return name;
}

}

std::string UniqueNameGenerator::generateNewName(std::string_view firstFormat, std::string_view uniqueFormat,
                                                 std::span<const std::string> existing) {
    // With three names present the first candidate gets number 4, which may still be taken if an
    // earlier one was removed.
    return firstFree(formatText(firstFormat, existing.size() + 1), existing,
                     [&](const std::string& name, int) { return formatText(uniqueFormat, name); });
}

std::string UniqueNameGenerator::generateCopyName(std::string_view source, std::string_view copyFormat,
                                                  std::string_view numberedFormat,
                                                  std::span<const std::string> existing) {
    // Formatted once, so that each number is applied to the same base and numbers do not pile up.
    const std::string base = formatText(copyFormat, source);
    return firstFree(base, existing,
                     [&](const std::string&, int counter) { return formatText(numberedFormat, base, counter); });
}

}
