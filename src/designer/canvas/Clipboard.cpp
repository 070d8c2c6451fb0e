/*
 * Moving the reference out before pop_back() keeps the record alive until autorelease() takes it.
 */
#include "designer/canvas/Clipboard.h"

namespace editor {

UndoRedoAction* Clipboard::pop() {
    if (m_pActions.empty()) return nullptr;
    engine::Ref<UndoRedoAction> last = std::move(m_pActions.back());
    m_pActions.pop_back();
    return engine::autorelease(last);
}

}
