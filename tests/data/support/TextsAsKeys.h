#pragma once

namespace test {

/// As in a process of its own, with no package or search paths: each text is its key, whatever an earlier test
/// loaded or left to be found.
void useTextsAsKeys();

}
