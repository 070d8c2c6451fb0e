/*
 * Keeps a label's sockets, each in one of three forms: a label object, a bare value without an
 * object, or neither, which is a missing socket. A bare literal gets its object when `getSocketAt`
 * first asks for it, while `isLiteralAt` and `getLiteralAt` read both forms without making one.
 * Methods that change the sockets or the value finish with `_edited`, which renews the label's
 * stamp and alerts the chain that holds it, if any.
 */
#include "runtime/model/Label.h"

#include <algorithm>
#include <utility>

#include "engine/core/AutoreleasePool.h"
#include "runtime/model/LabelTemplate.h"

namespace runtime {

Label* Label::create() {
    return engine::create<Label>();
}

Label* Label::create(std::string_view stepName) {
    return engine::create<Label>(stepName);
}

Label* Label::create(std::string_view stepName, std::string_view name, std::string_view labelText) {
    return engine::create<Label>(stepName, name, labelText);
}

Label* Label::createLiteral(BlockValue value) {
    return engine::autorelease(makeLiteral(std::move(value)));
}

engine::Ref<Label> Label::makeLiteral(BlockValue value) {
    return engine::makeRef<Label>(BlockType::Literal, std::move(value));
}

Label::Label(std::string_view stepName) : Label() {
    if (_setKind(stepName)) parseLabel(getStepInfo().label);
}

// Unlike the constructor above, this does not take the kind's default sockets. Only a "nop" named
// "wrapper" gets sockets, from `labelText`; any other label starts with none.
Label::Label(std::string_view stepName, std::string_view name, std::string_view labelText) : Label() {
    if (!labelText.empty()) _rare().labelText = labelText;
    _setKind(stepName);
    if (stepName == "nop" && name == "wrapper") parseLabel(labelText);
}

Label::Label(BlockType type, BlockValue value) : Block(type) {
    if (type != BlockType::Literal) return;
    m_pLiteral = std::make_unique<Literal>();
    // Must come before the next line, which moves the value away.
    m_pLiteral->native = value.toNative();
    m_pLiteral->value = std::move(value);
}

Label::~Label() = default;

Label* Label::clone(bool) const {
    return engine::autorelease(makeClone());
}

// Copies each socket by its form. A missing or bare one is copied as it stands, a plain literal
// object shrinks back to a bare value, and anything else is cloned recursively, so the copy shares
// no label objects with the original.
engine::Ref<Label> Label::makeClone() const {
    const auto copy = engine::makeRef<Label>(getBlockType(), getValue());
    _copyCommonTo(*copy);
    if (!getLabelText().empty()) copy->_rare().labelText = getLabelText();
    copy->m_vSockets.reserve(m_vSockets.size());
    for (const Socket& socket : m_vSockets) {
        if (!socket.label) {
            copy->m_vSockets.push_back(socket);
        } else if (socket.label->_isPlainLiteral()) {
            copy->m_vSockets.push_back(_bare(socket.label->getValue()));
        } else {
            copy->m_vSockets.push_back(_held(socket.label->makeClone()));
        }
    }
    return copy;
}

void Label::setValue(BlockValue value) {
    if (!m_pLiteral) return;
    m_pLiteral->native = value.toNative();
    m_pLiteral->value = std::move(value);
    m_pLiteral->hasName = false;
    _edited();
}

void Label::parseLabel(std::string_view labelTemplate) {
    ValueList values = defaultSocketValues(labelTemplate);
    // A template without sockets leaves the present ones in place and counts as no edit.
    if (values.empty()) return;
    m_vSockets.clear();
    m_vSockets.reserve(values.size());
    for (BlockValue& value : values) m_vSockets.push_back(_bare(std::move(value)));
    _edited();
}

// Although const, this may turn a bare value into an object, which the socket then keeps, so later
// calls return the same label. A negative index becomes a huge `size_t` and fails the range test,
// giving null, as a missing socket does.
Label* Label::getSocketAt(int index) const {
    if (static_cast<size_t>(index) >= m_vSockets.size()) return nullptr;
    const Socket& socket = m_vSockets[static_cast<size_t>(index)];
    // Not an edit: the socket holds the same literal, and code compiled from it stays current.
    if (socket.isBare()) {
        socket.label = makeLiteral(std::exchange(socket.value, {}));
        // The new object must know its chain, or a later `setValue` on it would not alert that
        // chain.
        socket.label->_heldAs(*this);
    }
    return socket.label;
}

bool Label::isLiteralAt(int index) const {
    if (static_cast<size_t>(index) >= m_vSockets.size()) return false;
    const Socket& socket = m_vSockets[static_cast<size_t>(index)];
    return socket.label ? socket.label->isLiteral() : !socket.value.isNil();
}

// The reference points into the socket or its label. For a bare socket, a later `getSocketAt`
// moves the value out from under it, so copy the value before asking for the object.
const BlockValue& Label::getLiteralAt(int index) const {
    static const BlockValue nil;
    if (static_cast<size_t>(index) >= m_vSockets.size()) return nil;
    const Socket& socket = m_vSockets[static_cast<size_t>(index)];
    if (!socket.label) return socket.value;
    return socket.label->isLiteral() ? socket.label->getValue() : nil;
}

void Label::setSocketAt(int index, Label* socket) {
    if (index < 0 || index >= getNumSockets()) return;
    // Null leaves an empty text literal, not a missing socket.
    m_vSockets[static_cast<size_t>(index)] = socket ? _held(socket) : _bare(BlockValue::emptyText());
    _edited();
}

void Label::setLiteralAt(int index, BlockValue value) {
    if (index < 0 || index >= getNumSockets()) return;
    m_vSockets[static_cast<size_t>(index)] = _bare(std::move(value));
    _edited();
}

void Label::setNumSockets(int count) {
    // Discards the old sockets even when the count is unchanged; all the new ones are missing
    // until they are set.
    m_vSockets.assign(static_cast<size_t>(std::max(count, 0)), Socket());
    _edited();
}

void Label::addSocketAt(int index) {
    // An index equal to the number of sockets is allowed and appends: with 2 sockets, 2 adds at
    // the end and 3 is ignored.
    if (index < 0 || index > getNumSockets()) return;
    m_vSockets.insert(m_vSockets.begin() + index, _bare(BlockValue::emptyText()));
    _edited();
}

void Label::removeSocketAt(int index) {
    if (index < 0 || index >= getNumSockets()) return;
    m_vSockets.erase(m_vSockets.begin() + index);
    _edited();
}

// Turns the names of the other label's sockets into text literals here. A socket named "x", a bare
// 5 and a missing socket become "x", an empty text and a missing socket. Null removes all sockets.
// The list is built apart, so `other` may be this label itself.
void Label::cloneSocketsForFunction(const Label* other) {
    std::vector<Socket> names;
    if (other) {
        names.reserve(other->m_vSockets.size());
        for (const Socket& socket : other->m_vSockets) {
            // A literal has no name of its own, so it gives an empty text.
            const bool isMissing = !socket.label && socket.value.isNil();
            names.push_back(isMissing ? Socket() : _bare(socket.label ? socket.label->getName() : std::string()));
        }
    }
    m_vSockets = std::move(names);
    _edited();
}

const BlockValue& Label::_nil() {
    static const BlockValue nil;
    return nil;
}

const Name& Label::_noName() {
    static const Name none;
    return none;
}

// A bare socket has no room for editor state, so a literal that is hidden, marked, locked or moved
// from 0, 0 must keep its object when copied.
bool Label::_isPlainLiteral() const {
    return isLiteral() && !isUIHidden() && !isUIMarked() && !isUILocked() && getUIX() == 0 && getUIY() == 0;
}

Label::Socket Label::_bare(BlockValue value) {
    // Nil would read as a missing socket.
    if (value.isNil()) return _held(makeLiteral(std::move(value)));
    return {nullptr, std::move(value)};
}

}
