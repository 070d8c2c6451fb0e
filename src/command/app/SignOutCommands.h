#pragma once

// The clean-ups that belong to a change of user or of service.

#include "command/Command.h"

namespace command {

/// Forgets the user, and removes all that the service keeps for them. Projects made while signed out stay.
class LogoutBaseCommand : public Command {
public:
    void execute() override;
    std::string_view getDisplayName() const override { return "Logout Base"; }
};

/// Signs out, and brings the screens up to date.
class LogoutCommand : public LogoutBaseCommand {
public:
    explicit LogoutCommand(bool navigate) : m_bNavigate(navigate) {}

    void execute() override;
    std::string_view getDisplayName() const override { return "Logout"; }

private:
    bool m_bNavigate;
};

/// Signs out and deletes all local projects, so that nothing of the old service survives.
class ChangeServerCommand : public Command {
public:
    void execute() override;
};

/// Drops, once in an installation's life, the copies of projects that carry their own library media, and has every
/// installed course downloaded again.
class AssetsDownloadUpgradeCommand : public Command {
public:
    void execute() override;
};

}
