#pragma once

// What the fuzzers share: a check that stops the run, and a look at the files that a reader has left.

#include <set>
#include <string>
#include <string_view>

namespace fuzz {

/// Stops the process with `what` when `holds` is false, so that the fuzzer keeps the input.
void require(bool holds, std::string_view what);

/// Every regular file below `root`, by path; none when it does not exist.
std::set<std::string> filesBelow(const std::string& root);

/// Stops the process when a file below `root` is new since `before` and lies outside every folder of `allowed`.
void requireNothingWrittenOutside(const std::string& root, const std::set<std::string>& before,
                                  std::initializer_list<std::string_view> allowed);

}
