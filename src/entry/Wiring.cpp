#include "entry/Wiring.h"

#include "platform/FileServices.h"
#include "runtime/format/DocumentServices.h"

namespace entry {

void wireLevels() {
    platform::FileServices::install();
    runtime::DocumentServices::install();
}

}
