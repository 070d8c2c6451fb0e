/*
 * Translates the service's short codes into privilege types through a fixed table, and answers
 * questions about the result.
 */
#include "data/account/ObjectWithPrivileges.h"

#include <algorithm>

namespace vxlrapp::data {

namespace {

using enum PrivilegeType;

struct NamedPrivilege {
    std::string_view name;
    PrivilegeType type;
};

constexpr NamedPrivilege kPrivileges[] = {
    {"ok", Accessible},
    {"f:lgn", RequiresSignin},
    {"f:verify", RequiresVerification},
    {"f:consent", RequiresParentConsent},
    {"f:assign", RequiresAssignment},
};

}

// Fails closed: a code outside the table, the empty string included, becomes `Unrecognized`, for
// which `canAccess()` is false.
void ObjectWithPrivileges::setPrivilege(std::string_view name) {
    const auto found = std::ranges::find(kPrivileges, name, &NamedPrivilege::name);
    m_privilege = found == std::end(kPrivileges) ? Unrecognized : found->type;
}

bool ObjectWithPrivileges::requiresSignin() const {
    return m_privilege == RequiresSignin || m_privilege == RequiresVerification || m_privilege == RequiresParentConsent;
}

}
