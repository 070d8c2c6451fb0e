#include "entry/Wiring.h"

#include "editor/blocks/BlockServices.h"
#include "platform/FileServices.h"
#include "runtime/format/DocumentServices.h"

namespace entry {

void wireLevels() {
    platform::FileServices::install();
    runtime::DocumentServices::install();
    editor::BlockServices::install();
}

}
