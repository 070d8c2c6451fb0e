#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

using Words = std::vector<std::string>;

/// Splits a line as a shell would, with its quotes, backslashes and `#` comments, but expands nothing.
/// Throws an `AutomationError` for an open quote.
Words splitWords(std::string_view line);

}
