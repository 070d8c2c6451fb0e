#pragma once

namespace runtime {

/// The round buttons over the actor selected on the stage, made as the toolkit's picture buttons, which zoom and click
/// when pressed.
class ViewerButtons {
public:
    /// Before the viewer is first used.
    static void install();
};

}
