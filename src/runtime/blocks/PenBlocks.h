/*
 * Declares the pen's statement blocks, which share one signature and give back a Step. Part of
 * them store colour, size or font in the pen of the script's actor, and the shape blocks read that
 * state when they run, so a setting affects the shapes after it and not those already drawn. A
 * script that has gone through registerDraw draws its shapes on its actor unless it belongs to the
 * background; the clearing blocks, the stamp and the dot of blockPenDown go to the stage's layer
 * in either case.
 */
#pragma once

// Drawing on the pen layer, and on an actor in its draw script.

#include "runtime/model/StepFunction.h"

namespace runtime {

Step blockPenClear(Script& script, const Args& args);
Step blockPenDown(Script& script, const Args& args);
Step blockPenUp(Script& script, const Args& args);
Step blockPenSetColor(Script& script, const Args& args);
Step blockPenChangeHue(Script& script, const Args& args);
Step blockPenSetHue(Script& script, const Args& args);
Step blockPenChangeShade(Script& script, const Args& args);
Step blockPenSetShade(Script& script, const Args& args);
Step blockPenChangeSize(Script& script, const Args& args);
Step blockPenSetSize(Script& script, const Args& args);
Step blockPenStamp(Script& script, const Args& args);
Step blockPenSetFont(Script& script, const Args& args);
Step blockPenSetFontColor(Script& script, const Args& args);
Step blockPenDrawText(Script& script, const Args& args);
Step registerDraw(Script& script, const Args& args);
Step blockPenRedraw(Script& script, const Args& args);
Step blockPenSetFillColor(Script& script, const Args& args);
Step blockPenSetNoFill(Script& script, const Args& args);
Step blockPenDrawBezier(Script& script, const Args& args);
Step blockPenDrawPoint(Script& script, const Args& args);
Step blockPenDrawLine(Script& script, const Args& args);
Step blockPenDrawRectangle(Script& script, const Args& args);
Step blockPenDrawTriangle(Script& script, const Args& args);
Step blockPenDrawEllipse(Script& script, const Args& args);
Step blockPenDrawTextAt(Script& script, const Args& args);
Step blockPenDrawRectangleLocal(Script& script, const Args& args);
Step blockPenDrawEllipseLocal(Script& script, const Args& args);
Step blockPenClearRectangle(Script& script, const Args& args);
Step blockPenClearTriangle(Script& script, const Args& args);
Step blockPenClearEllipse(Script& script, const Args& args);

}
