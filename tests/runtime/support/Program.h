#pragma once

// Block programs from a terse text, for tests and benchmarks:
//
//     start
//     set n 0
//     repeat 3 { change n (call:twice 2); motionMove 10 }
//     ifElse (> $n 5) { set size big } elif (= $n 5) { set size "just right" } else { set size small }
//
//     def:twice %x
//     return (* %x 2)
//
// - A command is its kind, then its sockets, then its bodies; a line break or ";" ends it. A hat begins a new script.
// - A kind is a step name, less any of "blockControl", "block", "register", "valueOp", "valueControl" and "value".
//   Shorter still: start, receive, def, set, change, and + - * / < = >. Any other word throws; ?WORD is a kind that
//   the catalogue lacks on purpose.
// - KIND:NAME also names the block, as definitions and calls need. With no sockets given, it keeps its defaults.
// - A socket is a word, a "quoted text", a (reporter with sockets), $variable, @list, %parameter or ^scriptVariable.

#include <string_view>
#include <vector>

#include "runtime/model/Label.h"

namespace test {

/// The top blocks. Throws when the text is malformed.
std::vector<engine::Ref<runtime::Block>> parseScripts(std::string_view source);
/// One socket.
engine::Ref<runtime::Label> parseExpression(std::string_view source);

}
