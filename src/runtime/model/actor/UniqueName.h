#pragma once

// Names for actors, costumes and sounds that no sibling has.

#include <functional>
#include <string>
#include <string_view>

namespace runtime {

using NameTest = std::function<bool(std::string_view name)>;

/// The first free name that the text of `formatKey` makes of `base` and a counter from `firstNumber` on.
std::string numberedName(std::string_view base, std::string_view formatKey, int firstNumber, const NameTest& isTaken);

/// `base` itself when it is free, else its `numberedName`.
std::string uniqueName(std::string_view base, std::string_view formatKey, int firstNumber, const NameTest& isTaken);

}
