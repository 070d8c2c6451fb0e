#pragma once

#include <functional>
#include <string_view>

namespace runtime {

/// Whoever lays the dialogs that a running project opens over the player. The editor hub implements it.
class ProjectDialogs {
public:
    /// How the dialog is made; what each means belongs to the dialog.
    struct Options {
        bool scrollbar = false;
        bool keptOnPhones = false;
    };

    virtual ~ProjectDialogs() = default;

    /// Does not take ownership. Null removes it.
    static void install(ProjectDialogs* dialogs) { s_pInstalled = dialogs; }
    static ProjectDialogs* installed() { return s_pInstalled; }

    /// Replaces the project's dialog, if one is open, by one that shows `text`. `dismissed`, if any, is called when
    /// the user closes it.
    virtual void showProjectDialog(std::string_view text, const Options& options, std::function<void()> dismissed) = 0;

private:
    static inline ProjectDialogs* s_pInstalled = nullptr;
};

}
