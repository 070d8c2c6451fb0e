#pragma once

class Dialog;

namespace editor {

/// The menu whose buttons `fitBodyAround` places one by one, as if they were children of the body.
inline constexpr int kDialogButtonsTag = 65482;

/// Sizes the body to hold everything in it, with `margin` on every side, and moves it all into that frame. The box
/// reaches at least to the body's origin, so what was placed below 0 keeps its distance from there. Where the screen
/// leaves less room, all of it shrinks to fit.
void fitBodyAround(Dialog& dialog, float margin);

}
