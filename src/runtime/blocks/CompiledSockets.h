#pragma once

// How the app compiles a socket: which kinds evaluate without a call through `Args`, and which fold.

#include "runtime/scheduler/Code.h"

namespace runtime {

const Code::Compiler& ownCompiler();

}
