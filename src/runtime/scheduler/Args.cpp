/*
 * Reads sockets as names, lists of texts or one joined text.
 */
#include "runtime/scheduler/Args.h"

#include "runtime/scheduler/Script.h"

namespace runtime {

const Name& Args::literalName(int index) const {
    if (const Label* socket = findSocket(index)) return socket->getValueAsName();
    if (static_cast<size_t>(index) >= m_sockets.size()) return kNoName;
    const Expr& code = m_sockets[static_cast<size_t>(index)];
    // An empty name means not made yet, so an empty literal is converted at each call.
    if (code.name.empty()) code.name = literal(index).getString();
    return code.name;
}

std::vector<std::string> Args::texts(int first) const {
    std::vector<std::string> result;
    for (int i = first; i < size(); ++i) result.push_back(text(i));
    return result;
}

std::string Args::joinedText(int first, int end) const {
    std::string joined;
    for (int i = first; i < end; ++i) {
        // Evaluated even when the text is already full, because a socket's code may have effects.
        // The last piece may overshoot, and is cut below.
        const BlockValue piece = value(i);
        if (joined.size() <= BlockValue::kMaxTextBytes) piece.appendTo(joined);
    }
    BlockValue::cutToMaxTextBytes(joined);
    return joined;
}

}
