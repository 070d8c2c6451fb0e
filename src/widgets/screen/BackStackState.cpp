/*
 * Guards the writes to a state: the shared invalid state drops them, and a move into it leaves the
 * source as it was.
 */
#include "widgets/screen/BackStackState.h"

namespace appui {

BackStackState& BackStackState::invalidState() {
    static BackStackState state;
    return state;
}

BackStackState& BackStackState::operator=(BackStackState&& other) noexcept {
    if (_isWritable()) m_contents = std::exchange(other.m_contents, {});
    return *this;
}

void BackStackState::_set(std::string_view key, Value value) {
    if (_isWritable()) m_contents.values.insert_or_assign(std::string(key), std::move(value));
}

}
