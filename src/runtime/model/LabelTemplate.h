#pragma once

#include <string_view>

#include "util/BlockValue.h"

namespace runtime {

/// The default value of each socket of a label template, in order. Images and varargs groups are no sockets.
///
/// A socket is written {type}, {type:default}, {choice:list} or {choice:list:default}, and braces nest inside it.
ValueList defaultSocketValues(std::string_view labelTemplate);

}
