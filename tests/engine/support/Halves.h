#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

using HalfBody = void (*)();

/// For a check of what one test leaves to the next: registers tests under `suite` that exist only in the run of
/// this program that `runHalves` starts, where they run one after the other in the order given.
bool registerHalves(const char* suite, std::vector<std::pair<const char*, HalfBody>> halves);

/// Runs the halves of `suite` in a program of their own: its exit status and what it printed.
std::pair<int, std::string> runHalves(std::string_view suite);

}
