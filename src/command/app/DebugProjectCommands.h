#pragma once

// Developers' tools for the project list.

#include <string>

#include "command/Command.h"

namespace command {

/// Deletes the projects one after the other, on the service too. Stops at the first that will not go.
class DebugDeleteProjectCommand : public Command {
public:
    void execute() override { deleteNextProject(); }

    /// `lastTried` is the id of the project that should be gone by now.
    static void deleteNextProject(std::string lastTried = {});
};

/// Makes ten copies of the first project.
class DebugDuplicateProjectCommand : public Command {
public:
    void execute() override;
};

}
