/*
 * Runs the Gallery tests for each entry in kBothDevices.
 */
#include "tests/widgets/support/Gallery.h"

namespace test {

INSTANTIATE_TEST_SUITE_P(, Gallery, kBothDevices, deviceName);

}
