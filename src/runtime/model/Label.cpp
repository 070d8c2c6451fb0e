#include "runtime/model/Label.h"

#include <algorithm>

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

Label::Label(std::string_view stepName, std::string_view name, std::string_view labelText) : Label() {
    if (!labelText.empty()) _rare().labelText = labelText;
    _setKind(stepName);
    if (stepName == "nop" && name == "wrapper") parseLabel(labelText);
}

Label::Label(BlockType type, BlockValue value) : Block(type), m_value(std::move(value)) {
    m_nativeValue = m_value.toNative();
}

Label::~Label() = default;

Label* Label::clone(bool) const {
    return engine::autorelease(makeClone());
}

engine::Ref<Label> Label::makeClone() const {
    const auto copy = engine::makeRef<Label>(getBlockType(), m_value);
    _copyCommonTo(*copy);
    if (!getLabelText().empty()) copy->_rare().labelText = getLabelText();
    for (const Label* socket : m_vSockets) copy->m_vSockets.push_back(socket ? socket->makeClone() : nullptr);
    return copy;
}

void Label::setValue(BlockValue value) {
    m_value = std::move(value);
    m_nativeValue = m_value.toNative();
    m_bHasName = false;
    _edited();
}

void Label::parseLabel(std::string_view labelTemplate) {
    ValueList values = defaultSocketValues(labelTemplate);
    if (values.empty()) return;
    m_vSockets.clear();
    for (BlockValue& value : values) m_vSockets.push_back(makeLiteral(std::move(value)));
    _edited();
}

void Label::setSocketAt(int index, Label* socket) {
    if (index < 0 || index >= getNumSockets()) return;
    m_vSockets[index] = socket ? engine::Ref(socket) : makeLiteral(BlockValue::emptyText());
    _edited();
}

void Label::setNumSockets(int count) {
    m_vSockets.assign(std::max(count, 0), nullptr);
    _edited();
}

void Label::addSocketAt(int index) {
    if (index < 0 || index > getNumSockets()) return;
    m_vSockets.insert(m_vSockets.begin() + index, makeLiteral(BlockValue::emptyText()));
    _edited();
}

void Label::removeSocketAt(int index) {
    if (index < 0 || index >= getNumSockets()) return;
    m_vSockets.erase(m_vSockets.begin() + index);
    _edited();
}

void Label::cloneSocketsForFunction(const Label* other) {
    std::vector<engine::Ref<Label>> names;
    if (other) {
        for (const Label* socket : other->m_vSockets)
            names.push_back(socket ? makeLiteral(socket->getName()) : nullptr);
    }
    m_vSockets = std::move(names);
    _edited();
}

}
