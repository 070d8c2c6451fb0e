/*
 * Holds the wording of blocks in JavaScript, Python and Swift, as one constant table per language.
 * A lookup picks the table by the code type and then searches it for the step name. The start
 * texts are label markup, in which words in braces are directives: a colour for the text that
 * follows, or a socket with an optional value. A step missing from a table is normal and gives
 * null, so a caller must be ready for that.
 */
#include "editor/blocks/CodeWording.h"

#include <algorithm>
#include <span>

namespace editor {

namespace {

// Macros, so that the compiler joins them with the texts around them.
#define KEYWORD "{color:fa71ff}"
// A colour holds until the next colour directive or the end of the line, so a piece of text takes
// the last one set before it.
#define NAME "{color:3edbff}"
#define LITERAL "{color:ffe875}"
// Goes back to white. Without it the brackets after a name would take on the name's colour, as
// they do where a row leaves it out.
#define PLAIN "{color:reset}"

// A brace meant as text must be followed by a space, a line break or the end of the text, as in
// "() {", or it would open a directive. In the repeat row, "{number:9}" is a number socket holding
// 9, and counting from 0 while i is below 9 makes nine passes. Repeat-until becomes a while loop
// with its condition negated. The ending "});" closes both the function and the call around it.
constexpr CodeWording kJavaScript[] = {
    {"registerFlagTrigger", KEYWORD "function " NAME "main" PLAIN "() {", "}"},
    {"registerSpriteTrigger", KEYWORD "function " NAME "when_touched" PLAIN "() {", "}"},
    {"registerBroadcastTrigger",
     KEYWORD NAME "when_receive" PLAIN "(\"" LITERAL "{string}" PLAIN "\", " KEYWORD "function" PLAIN "() {", "});"},
    {"registerFunction", KEYWORD "function " NAME "%s" PLAIN "() {", "}"},
    {"blockControlIf", KEYWORD "if " PLAIN "({boolean}) {", "}"},
    {"blockControlIfElse", KEYWORD "if " PLAIN "({boolean}) {", "}"},
    {"blockControlWhile", KEYWORD "while " PLAIN "({boolean}) {", "}"},
    {"blockControlRepeatUntil", KEYWORD "while " PLAIN "(!{boolean}) {", "}"},
    {"blockControlRepeat",
     KEYWORD "for " PLAIN "(" KEYWORD "var " NAME "i" PLAIN " = " LITERAL "0" PLAIN "; " NAME "i " PLAIN "< " LITERAL
             "{number:9}" PLAIN "; " NAME "i" PLAIN "++) {",
     "}"},
    {"blockControlCall", NAME "%s" PLAIN "(%s);"},
    {"valueControlCall", NAME "%s" PLAIN "(%s)"},
    {"blockControlCallLibrary", NAME "%s" PLAIN "(%s);"},
    {"valueControlCallLibrary", NAME "%s" PLAIN "(%s)"},
    {"valueOpNot", "!"},
    {"blockControlWait", NAME "wait({number});"},
    {"blockControlBroadcast", NAME "broadcastMessage" PLAIN "({string});"},
    {"blockControlBroadcastWait", NAME "broadcastMessageAndWait" PLAIN "({string});"},
    {"blockControlPostMessage", NAME "postMessage" PLAIN "({string}, {string}, {string});"},
    {"blockControlPostMessageAndWait", NAME "postMessageAndWait" PLAIN "({string}, {string}, {string});"},
};

// Blocks are closed by indentation in Python, so these rows have no ending and the field keeps its
// empty default. In the repeat row, range(0, 9) runs from 0 to 8, which makes nine passes as in
// the other languages.
constexpr CodeWording kPython[] = {
    {"registerFlagTrigger", KEYWORD "def " NAME "main" PLAIN "():"},
    {"registerSpriteTrigger", KEYWORD "def " NAME "when_touched" PLAIN "():"},
    {"registerBroadcastTrigger", KEYWORD "if " NAME "when_msg_received " PLAIN "== \"" LITERAL "{string}" PLAIN "\":"},
    {"registerFunction", KEYWORD "def " NAME "%s" PLAIN "():"},
    {"blockControlIf", KEYWORD "if " PLAIN "({boolean}):"},
    {"blockControlIfElse", KEYWORD "if " PLAIN "({boolean}):"},
    {"blockControlWhile", KEYWORD "while " PLAIN "({boolean}):"},
    {"blockControlRepeatUntil", KEYWORD "while " PLAIN "(" KEYWORD "not " PLAIN "{boolean}):"},
    {"blockControlRepeat", KEYWORD "for " NAME "i" PLAIN " in " KEYWORD "range" PLAIN "(" LITERAL "0" PLAIN ", " LITERAL
                                   "{number:9}" PLAIN "):"},
    {"blockControlCall", NAME "%s" PLAIN "(%s)"},
    {"valueControlCall", NAME "%s" PLAIN "(%s)"},
    {"blockControlCallLibrary", NAME "%s" PLAIN "(%s)"},
    {"valueControlCallLibrary", NAME "%s" PLAIN "(%s)"},
    {"valueOpNot", "!"},
    {"blockControlWait", NAME "sleep({number});"},
    {"blockControlBroadcast", NAME "broadcastMessage" PLAIN "({string});"},
    {"blockControlBroadcastWait", NAME "broadcastMessageAndWait" PLAIN "({string});"},
    {"blockControlPostMessage", NAME "postMessage" PLAIN "({string}, {string}, {string});"},
    {"blockControlPostMessageAndWait", NAME "postMessageAndWait" PLAIN "({string}, {string}, {string});"},
};

// Here the repeat row counts from 1 to 9 with both ends included, again nine passes. In the pen
// colour row, "{color:#000000}" is a socket and not a change of text colour, because the number
// sign keeps it from being read as six plain hex digits. This table also words variables, movement
// and the pen, for which the other two give null.
constexpr CodeWording kSwift[] = {
    {"registerFlagTrigger", KEYWORD "func " NAME "main" PLAIN "() {", "}"},
    {"registerSpriteTrigger", KEYWORD "func " NAME "when_touched" PLAIN "() {", "}"},
    {"registerBroadcastTrigger",
     KEYWORD NAME "when_receive" PLAIN "(" NAME "event" PLAIN ":\"" LITERAL "{string}" PLAIN "\", " NAME "closure" PLAIN
                  ": { () -> " LITERAL "Void " KEYWORD "in" PLAIN,
     "});"},
    {"registerFunction", KEYWORD "func " NAME "%s" PLAIN "() {", "}"},
    {"blockControlIf", KEYWORD "if" PLAIN " {boolean} {", "}"},
    {"blockControlIfElse", KEYWORD "if" PLAIN " {boolean} {", "}"},
    {"blockControlWhile", KEYWORD "while" PLAIN " {boolean} {", "}"},
    {"blockControlRepeatUntil", KEYWORD "while " PLAIN "!{boolean} {", "}"},
    {"blockControlRepeat",
     KEYWORD "for" PLAIN " _ " KEYWORD "in " LITERAL "1" PLAIN "..." LITERAL "{number:9} " PLAIN "{", "}"},
    {"blockControlCall", NAME "%s" PLAIN "(%s)"},
    {"valueControlCall", NAME "%s" PLAIN "(%s)"},
    {"blockControlCallLibrary", NAME "%s" PLAIN "(%s)"},
    {"valueControlCallLibrary", NAME "%s" PLAIN "(%s)"},
    {"valueOpNot", "!"},
    {"blockControlWait", NAME "delay" PLAIN "(" NAME "seconds" PLAIN ":{number});"},
    {"blockControlBroadcast", NAME "broadcastMessage" PLAIN "(" NAME "message" PLAIN ":\"{string}\");"},
    {"blockControlBroadcastWait", NAME "broadcastMessageAndWait" PLAIN "(" NAME "message" PLAIN ":\"{string}\");"},
    {"blockControlPostMessage", NAME "postMessage" PLAIN "(" NAME "message" PLAIN ":\"{string}\", " NAME "actor" PLAIN
                                     ":\"{string}\", " NAME "withValue" PLAIN ":\"{string}\");"},
    {"blockControlPostMessageAndWait", NAME "postMessageAndWait" PLAIN "(" NAME "message" PLAIN ":\"{string}\", " NAME
                                            "actor" PLAIN ":\"{string}\", " NAME "withValue" PLAIN ":\"{string}\");"},
    {"valueOpEqual", "{boolean} = {boolean}"},
    {"valueVar", NAME "%s"},
    {"blockVarSet", "{string} = {string}"},
    {"blockVarChangeBy", "{string} += {number}"},
    {"blockMotionMove", NAME "move" PLAIN "(" NAME "pixels" PLAIN ":{number})"},
    {"blockPenDown", NAME "penDown" PLAIN "()"},
    {"blockPenUp", NAME "penUp" PLAIN "()"},
    {"blockPenSetColor", NAME "setPenColor" PLAIN "(" NAME "color" PLAIN ":\"{color:#000000}\")"},
    {"blockPenSetSize", NAME "setPenSize" PLAIN "(" NAME "size" PLAIN ":{number:0})"},
};

#undef KEYWORD
#undef NAME
#undef LITERAL
#undef PLAIN

/// In the order of `CodeType`.
constexpr std::span<const CodeWording> kLanguages[] = {{}, kJavaScript, kPython, kSwift};

}

// The code type serves as an index, so a new language needs its table at the matching place in the
// list; a value past the end gives null. The first table is empty, so nothing is found for the
// first type. The result points into a constant table and stays valid.
const CodeWording* findCodeWording(CodeType type, std::string_view step) {
    const auto language = static_cast<size_t>(type);
    if (language >= std::size(kLanguages)) return nullptr;
    const auto found = std::ranges::find(kLanguages[language], step, &CodeWording::step);
    return found == kLanguages[language].end() ? nullptr : &*found;
}

}
