/*
 * Picks the link that the bridge's calls go through: the one installed, or a built-in default
 * while none is set.
 */
#include "devices/CppJumpingSumo.h"

namespace data {

namespace {

JumpingSumoLink* g_pLink = nullptr;

}

void CppJumpingSumo::setLink(JumpingSumoLink* link) {
    g_pLink = link;
}

JumpingSumoLink& CppJumpingSumo::link() {
    static JumpingSumoLink none;
    return g_pLink ? *g_pLink : none;
}

void CppJumpingSumo::setJumpingSumoDelegate(engine::Callback<engine::Object*> delegate) {
    m_delegate = std::move(delegate);
}

}
