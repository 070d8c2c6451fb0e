#pragma once

#include "engine/core/Callback.h"

namespace platform {

/// Remembers that work could not be saved on the way to the background, where nobody can be told.
/// A host that was about to quit stays instead, and the user hears of it as soon as the app is back.
class UnsavedWork {
public:
    /// For whoever failed to save. `showError` is called once, on the return to the foreground.
    static void report(engine::Callback<> showError);

    static bool exists();
    /// For the application object.
    static void showErrorIfAny();
};

}
