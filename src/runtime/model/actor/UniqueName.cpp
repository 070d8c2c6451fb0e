/*
 * Makes a name unique by asking `isTaken` about the base and then about numbered forms of it.
 */
#include "runtime/model/actor/UniqueName.h"

#include "data/i18n/VexlorI18N.h"

namespace runtime {

std::string numberedName(std::string_view base, std::string_view formatKey, int firstNumber, const NameTest& isTaken) {
    const auto formatted = [&](int number) { return VexlorI18N::format(formatKey, base, number); };
    // A translation without the counter, or a missing one, would offer the same name for ever.
    const bool formatCounts = formatted(firstNumber) != formatted(firstNumber + 1);
    // If the text does not count, "cat" from 2 on gives cat2, then cat3. The loop ends only at a
    // free name, so `isTaken` must not claim them all.
    for (int number = firstNumber;; ++number) {
        std::string name = formatCounts ? formatted(number) : std::string(base) + std::to_string(number);
        if (!isTaken(name)) return name;
    }
}

std::string uniqueName(std::string_view base, std::string_view formatKey, int firstNumber, const NameTest& isTaken) {
    return isTaken(base) ? numberedName(base, formatKey, firstNumber, isTaken) : std::string(base);
}

}
