#pragma once

namespace entry {

/// Gives each level the implementations, from the levels above it, of the interfaces that it declares.
/// It runs first of all at launch, so what it installs must not do any work yet.
void wireLevels();

}
