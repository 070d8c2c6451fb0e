#pragma once

// The clean-ups that belong to a change of user or of service.

#include "command/Command.h"

namespace command {

/// Forgets the user, and removes all that the service keeps for them. Projects made while signed out stay, and so
/// does work that the service has not seen, unless the user chose to delete it.
class LogoutBaseCommand : public Command {
public:
    explicit LogoutBaseCommand(bool discardUnsentWork = false) : m_bDiscardUnsentWork(discardUnsentWork) {}
    void execute() override;
    std::string_view getDisplayName() const override { return "Logout Base"; }

private:
    bool m_bDiscardUnsentWork;
};

/// Signs out, and brings the screens up to date.
class LogoutCommand : public LogoutBaseCommand {
public:
    explicit LogoutCommand(bool navigate, bool discardUnsentWork = false)
        : LogoutBaseCommand(discardUnsentWork), m_bNavigate(navigate) {}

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

/// Drops, once in an installation's life, the copies of projects that carry their own library media, and has the
/// installed courses downloaded again.
class AssetsDownloadUpgradeCommand : public Command {
public:
    void execute() override;
};

}
