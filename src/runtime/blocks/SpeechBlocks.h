/*
 * Declares the steps for speech, labels and dialogs; those that last, the timed says and
 * blockLooksDialog, return Step::Wait and are called again until the time is up or the dialog is
 * answered.
 */
#pragma once

// Speech, labels and dialogs.

#include <string_view>

#include "runtime/model/StepFunction.h"

namespace runtime {

class Sprite;

Step blockLooksSetLabel(Script& script, const Args& args);
Step blockLooksSetBubble(Script& script, const Args& args);
Step blockLooksSetBubbleDock(Script& script, const Args& args);
Step blockLooksSetBubbleWidth(Script& script, const Args& args);
Step blockLooksSayFor(Script& script, const Args& args);
Step blockLooksSay(Script& script, const Args& args);
// The sockets are the pieces of text, then the seconds, then the seven of the style.
Step blockLooksSayStyledFor(Script& script, const Args& args);
Step blockLooksSayStyled(Script& script, const Args& args);
Step blockLooksThinkFor(Script& script, const Args& args);
Step blockLooksThink(Script& script, const Args& args);
Step blockLooksDialog(Script& script, const Args& args);
Step blockLooksPromptChoices(Script& script, const Args& args);

/// Shows what the actor says. The empty text takes it away.
void _doBlockLooksSay(Sprite& actor, std::string_view text);

}
