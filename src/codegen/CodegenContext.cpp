/*
 * Numbers local variables and parameters, each set in its own NameIndex; the index stays silent,
 * and the contexts log duplicates and unknown names.
 */
#include "codegen/CodegenContext.h"

#include "engine/core/Log.h"

bool NameIndex::add(const std::string& name) {
    // count() is read before the insertion, so adding a, b, a gives 0, 1 and then false, with a
    // still at 0.
    return m_indexes.emplace(name, count()).second;
}

int NameIndex::indexOf(const std::string& name) const {
    const auto found = m_indexes.find(name);
    return found == m_indexes.end() ? -1 : found->second;
}

void ContextLocalVar::addLocalVar(const std::string& name) {
    if (!m_locals.add(name)) engine::log("Warning: duplicate local variable \"{}\"", name);
}

int ContextLocalVar::getLocalVarIndex(const std::string& name) const {
    const int index = m_locals.indexOf(name);
    if (index < 0) engine::log("Error: invalid local variable \"{}\"", name);
    return index;
}

void ContextFunction::addParam(const std::string& name) {
    if (!m_params.add(name)) engine::log("Warning: duplicate parameter \"{}\"", name);
}

int ContextFunction::getParamIndex(const std::string& name) const {
    const int index = m_params.indexOf(name);
    if (index < 0) engine::log("Error: invalid function parameter \"{}\"", name);
    return index;
}
