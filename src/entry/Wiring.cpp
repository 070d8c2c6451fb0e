#include "entry/Wiring.h"

#include "platform/FileServices.h"

namespace entry {

void wireLevels() {
    platform::FileServices::install();
}

}
