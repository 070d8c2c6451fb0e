#pragma once

#include <string>
#include <string_view>

namespace vxlrapp::data {

enum class PrivilegeType {
    Accessible = 0,
    RequiresSignin = 2,
    RequiresVerification = 3,
    RequiresParentConsent = 4,
    RequiresAssignment = 5,
    Unrecognized = 6,  ///< locked, for a reason that this version does not know
};

/// An item that the service may lock for the current user: a course, a chapter, a project, an add-on.
class ObjectWithPrivileges {
public:
    virtual ~ObjectWithPrivileges() = default;

    /// From the service's "auth" value.
    void setPrivilege(std::string_view name);
    void setPrivilege(PrivilegeType privilege) { m_privilege = privilege; }
    PrivilegeType getPrivilege() const { return m_privilege; }

    bool canAccess() const { return m_privilege == PrivilegeType::Accessible; }
    /// Also when the account must first be verified or consented to.
    bool requiresSignin() const;
    bool requiresAssignment() const { return m_privilege == PrivilegeType::RequiresAssignment; }

    /// What the item is called when the user is told that it is locked.
    virtual std::string getPrivilegeName() const { return m_sPrivilegeName; }
    void setPrivilegeName(std::string name) { m_sPrivilegeName = std::move(name); }

private:
    PrivilegeType m_privilege = PrivilegeType::Accessible;
    std::string m_sPrivilegeName;
};

}
