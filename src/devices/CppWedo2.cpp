/*
 * Chooses between the installed hub link and a default one that does nothing.
 */
#include "devices/CppWedo2.h"

namespace data {

namespace {

Wedo2Link* g_pLink = nullptr;

}

void CppWedo2::setLink(Wedo2Link* link) {
    g_pLink = link;
}

Wedo2Link& CppWedo2::link() {
    static Wedo2Link none;
    return g_pLink ? *g_pLink : none;
}

}
