#pragma once

namespace appui {

/// How many of the user's projects and add-ons a list asks the service for: a page more each time that the user
/// wants to see more, up to a limit.
class ViewMorePolicy {
public:
    /// Whether a list offers its `ViewMoreFooter`.
    static bool hasMoreProjects() { return false; }
    static bool hasMoreMCAddons() { return false; }

    static int numProjectsToRequest(bool viewMore);
    static int numMCAddonsToRequest(bool viewMore);
    /// For the reply to a request for more: later requests ask for as many.
    static void updateProjectsToRequest();
    static void updateMCAddonsToRequest();
};

}
