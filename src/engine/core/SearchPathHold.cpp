/*
 * Pairs each search path added with one removal, tracked by `m_bHeld`.
 */
#include "engine/core/SearchPathHold.h"

#include "engine/core/FileUtils.h"

namespace engine {

void SearchPathHold::hold(std::string_view folder) {
    // Comes before the assignment, since removal needs the old name in `m_sFolder`.
    release();
    if (folder.empty()) return;
    m_sFolder = folder;
    FileUtils::sharedInstance()->addSearchPath(m_sFolder);
    m_bHeld = true;
}

void SearchPathHold::release() {
    if (!m_bHeld) return;
    m_bHeld = false;
    FileUtils::sharedInstance()->removeOneSearchPath(m_sFolder);
}

}
