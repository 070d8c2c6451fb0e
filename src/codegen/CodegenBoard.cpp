// The board's own blocks: its hats, its machine routines, pins, built-in routines, music and configuration.

#include "codegen/Codegen.h"
#include "codegen/CodegenSupport.h"
#include "runtime/blocks/devices/BoardBlocks.h"
#include "util/text/Numbers.h"
#include "util/text/Utf8.h"

using namespace codegen_support;
using runtime::Block;
using runtime::Label;

namespace {

// These codes are script types, passed to `hatScript`. The table below names the same buttons with
// the codes the button routines take, so "A" is 4 here and 1 there, and the two must not be
// swapped.
constexpr NameToConstant_t BUTTON_SCRIPT_MAP[] = {{"A", 4}, {"B", 5}, {"A+B", 6}, {nullptr, -1}};
constexpr NameToConstant_t BUTTON_MAP[] = {{"A", 1}, {"B", 2}, {"A+B", 3}, {nullptr, -1}};
// Each gesture is a separate bit, and the code goes unchanged to routine 51 from both the gesture
// hat and the gesture reporter.
constexpr NameToConstant_t GESTURE_MAP[] = {
    {"shake", 1},      {"tilt up", 2},     {"tilt down", 4},      {"face up", 8},         {"face down", 16},
    {"tilt left", 32}, {"tilt right", 64}, {"tilt forward", 128}, {"tilt backward", 256}, {nullptr, -1},
};
// The codes are distances from the routine of the x axis, see `axisReporter`. Both letter cases
// are listed because `map2int` compares exactly.
constexpr NameToConstant_t AXIS_MAP[] = {{"x", 0}, {"X", 0}, {"y", 1}, {"Y", 1}, {"z", 2}, {"Z", 2}, {nullptr, -1}};
constexpr NameToConstant_t MAGCAL_MAP[] = {{"start", 0}, {"stop", 1}, {"reset", 2}, {nullptr, -1}};
// One bit per button, in the order of the button bits of a USB HID mouse report.
constexpr NameToConstant_t MOUSEBUTTONS_MAP[] = {{"left", 1}, {"right", 2}, {"middle", 4}, {nullptr, -1}};
constexpr NameToConstant_t SPRITEPROP_MAP[] = {{"x", 1}, {"y", 2}, {"direction", 3}, {"image", 4}, {nullptr, -1}};
// Usage ids of the USB HID keyboard page.
constexpr NameToConstant_t KEYS_MAP[] = {
    {"Arrow Right", 79},
    {"Arrow Left", 80},
    {"Arrow Up", 82},
    {"Arrow Down", 81},
    {"Enter", 40},
    {"Space", 44},
    {"Home", 74},
    {"End", 77},
    {"Page Up", 75},
    {"Page Down", 78},
    {"Insert", 73},
    {"Delete", 76},
    {"Backspace", 42},
    {"Escape", 41},
    {"Tab", 43},
    {"A", 4},
    {"B", 5},
    {"C", 6},
    {"D", 7},
    {"E", 8},
    {"F", 9},
    {"G", 10},
    {"H", 11},
    {"I", 12},
    {"J", 13},
    {"K", 14},
    {"L", 15},
    {"M", 16},
    {"N", 17},
    {"O", 18},
    {"P", 19},
    {"Q", 20},
    {"R", 21},
    {"S", 22},
    {"T", 23},
    {"U", 24},
    {"V", 25},
    {"W", 26},
    {"X", 27},
    {"Y", 28},
    {"Z", 29},
    {"1", 30},
    {"2", 31},
    {"3", 32},
    {"4", 33},
    {"5", 34},
    {"6", 35},
    {"7", 36},
    {"8", 37},
    {"9", 38},
    {"0", 39},
    {",", 54},
    {".", 55},
    {"-", 45},
    {"=", 46},
    {"\\", 49},
    {"[", 47},
    {"]", 48},
    {"/", 56},
    {"F1", 58},
    {"F2", 59},
    {"F3", 60},
    {"F4", 61},
    {"F5", 62},
    {"F6", 63},
    {"F7", 64},
    {"F8", 65},
    {"F9", 66},
    {"F10", 67},
    {"F11", 68},
    {"F12", 69},
    {"Left Control", 224},
    {"Left Shift", 225},
    {"Left Alt", 226},
    {"Left GUI", 227},
    {"Right Control", 228},
    {"Right Shift", 229},
    {"Right Alt", 230},
    {"Right GUI", 231},
    {nullptr, -1},
};

// Machine routines of the radio that have no number elsewhere.
constexpr int kRadioGroupRoutine = 74;
constexpr int kRadioPowerRoutine = 75;
constexpr int kRadioChannelRoutine = 76;

// The arguments must already be on the stack, first one deepest. Their count goes on top, and the
// routine number is the operand of OP_INVOKE.
void invoke(Codegen* cg, int count, int routine) {
    cg->emit(OP_PUSH, count);
    cg->emit(OP_INVOKE, routine);
}

/// Routine command: the sockets, the routine, its result dropped, the next block.
void routineCommand(Codegen* cg, Block* block, const char* title, int sockets, int routine) {
    cg->comment(title);
    // A missing socket pushes 0 here, so the fixed count in `sockets` always matches what lies on
    // the stack.
    for (int index = 0; index < sockets; ++index) cg->generateSocket(block->getLabel(), index);
    invoke(cg, sockets, routine);
    // A routine's result stays on the stack. A command has no use for it, and without this pop
    // every run of the block would leave one more value behind.
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

// Unlike the command form, the result is left for the surrounding block and nothing follows, since
// a reporter does not continue a chain.
void routineReporter(Codegen* cg, Block* block, const char* title, int sockets, int routine) {
    cg->comment(title);
    for (int index = 0; index < sockets; ++index) cg->generateSocket(socketsOf(block), index);
    invoke(cg, sockets, routine);
}

/// Every socket that is there, then how many that was.
void allSocketsCommand(Codegen* cg, Block* block, const char* title, int routine) {
    cg->comment(title);
    // The argument is evaluated before `invoke` runs, so the values are emitted ahead of their
    // count. Missing sockets are left out and not replaced by 0, which suits routines taking a
    // varying number of values.
    invoke(cg, cg->generateSockets(block->getLabel()), routine);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

int lookUp(const NameToConstant_t* table, const std::string& text, const char* message) {
    const int code = map2int(table, text);
    // Negative stands for "not in the table". The message is a prefix, and the rejected text is
    // added to it in quotes.
    if (code < 0) throw CodegenException("{}\"{}\"", message, text);
    return code;
}

/// A dropdown's code as the one argument of a routine; commands go on with the next block.
void choiceCall(Codegen* cg, Block* block, const char* title, const NameToConstant_t* table, const char* message,
                int routine, bool command) {
    // The choice is looked up while compiling, so a wrong text stops the compile before this block
    // emits anything. "A+B" with routine 46 becomes OP_PUSH 3, OP_PUSH 1, OP_INVOKE 46.
    const int code = lookUp(table, choiceText(socketsOf(block), 0), message);
    cg->comment(title);
    cg->emit(OP_PUSH, code);
    invoke(cg, 1, routine);
    if (command) {
        cg->emit(OP_POP, 1);
        cg->generateNext(block);
    }
}

void axisReporter(Codegen* cg, Block* block, const char* title, int firstRoutine) {
    const int axis = lookUp(AXIS_MAP, choiceText(socketsOf(block), 0), "Invalid axis: ");
    cg->comment(title);
    // Each axis has its own routine, numbered in a row: "y" with a first routine of 48 invokes 49,
    // with no arguments.
    invoke(cg, 0, firstRoutine + axis);
}

void pinOpcode(Codegen* cg, Block* block, const char* title, int sockets, int opcode, bool command) {
    cg->comment(title);
    for (int index = 0; index < sockets; ++index) cg->generateSocket(socketsOf(block), index);
    // Pins have opcodes of their own, so neither an argument count nor a pop is emitted, in
    // contrast to the routine helpers. The operands lie on the stack in socket order.
    cg->emit(opcode, 0);
    if (command) cg->generateNext(block);
}

/// The 25 bits of a display grid, first socket highest, as an integer value.
uint32_t ledPattern(Label* label) {
    uint32_t word = 0;
    for (int index = 0; index < 25; ++index) {
        Label* socket = label ? label->getSocketAt(index) : nullptr;
        // The picture is packed while compiling, so a reporter in the grid cannot be honoured and
        // is refused. A missing socket counts as off.
        if (socket && !socket->isLiteral()) throw CodegenException("Set LEDs must be boolean constants");
        const bool on = socket && runtime::Utils::valueToNative(socket->getValue()).getBoolean();
        word = (word << 1) | (on ? 1u : 0u);
    }
    // Tags the word as an integer the way `INT2OBJ` does. With only the first light on, the
    // pattern is 1 << 24 and the result 0x2000001; with all 25 on it is 0x3FFFFFF.
    return (word << 1) | 1;
}

// Has to run before `beats` or any lookup of "_tempo", because `getGlobalVarIndex` throws on an
// undeclared name. Calling it for every music block is fine: indices are reused and the routine is
// included once.
void musicPrelude(Codegen* cg) {
    cg->addGlobalVar("_tempo");
    cg->addGlobalVar("_noteMap");
    cg->includeBuiltIn("_musicInit");
}

/// 60000 / tempo * beats: the length of some beats in milliseconds.
void beats(Codegen* cg, Label* label, int socket) {
    // The division comes first and the beats are multiplied in afterwards. At tempo 120, two beats
    // give 60000 / 120 = 500, then 1000.
    cg->emit(OP_PUSH, 60000);
    cg->emit(OP_PUSHVAR, cg->getGlobalVarIndex("_tempo"));
    cg->emit(OP_DIV, 0);
    cg->generateSocket(label, socket);
    cg->emit(OP_MUL, 0);
}

void spritePrelude(Codegen* cg, const std::string& routine) {
    cg->addGlobalVar("_spriteList");
    // Routines that are requested only while the built-ins are being compiled are no longer picked
    // up, so the two set-up routines are named here along with the one wanted. They are compiled
    // in the order of their first request.
    cg->includeBuiltIn("_spriteInit1");
    cg->includeBuiltIn("_spriteInit2");
    cg->includeBuiltIn(routine);
}

void spriteCommand(Codegen* cg, Block* block, const std::string& routine) {
    spritePrelude(cg, routine);
    Codegen::generateBuiltInCall(cg, routine, block);
    // The called routine leaves a value just as a machine routine does, and a command drops it
    // before going on.
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void spriteReporter(Codegen* cg, Block* block, const std::string& routine) {
    spritePrelude(cg, routine);
    Codegen::generateBuiltInCall(cg, routine, block);
}

// Builds the call by hand, because the dropdown has to arrive as a number, while
// `generateBuiltInCall` would compile its text as a string. Setting "direction" to 90 pushes the
// sprite, 3, 90 and the count 3, then calls. The caller decides whether to drop the result.
void propertyCall(Codegen* cg, Block* block, const std::string& routine, bool withValue) {
    spritePrelude(cg, routine);
    Label* label = socketsOf(block);
    const int property = lookUp(SPRITEPROP_MAP, choiceText(label, 1), "Unknown property: ");
    cg->comment("Call Built-in Function: " + routine);
    cg->generateSocket(label, 0);
    cg->emit(OP_PUSH, property);
    if (withValue) cg->generateSocket(label, 2);
    // The count must agree with the values pushed above: sprite and property, plus the new value
    // when there is one.
    cg->emit(OP_PUSH, withValue ? 3 : 2);
    cg->emitTo(OP_CALL, cg->labelRef("function_" + routine));
}

}

// Hats

void Codegen::registerVexlorVMButton(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    // The button selects the script type written at compile time, so a reporter in the socket
    // cannot work.
    if (!isLiteralSocket(label, 0)) throw CodegenException("Buttons require strings");
    const int type = lookUp(BUTTON_SCRIPT_MAP, choiceText(label, 0), "Invalid button: ");
    hatScript(cg, block, type, "Button pressed", "Button pressed");
}

void Codegen::registerVexlorVMLogo(Codegen* cg, Block* block) {
    hatScript(cg, block, SCRIPT_LOGO, "Logo pressed", "Logo pressed");
}

void Codegen::registerVexlorVMMic(Codegen* cg, Block* block) {
    hatScript(cg, block, SCRIPT_MIC, "Mic triggered", "Mic triggered");
}

// All gesture hats share one script type, so each script first tests for its own gesture and halts
// when it was a different one. For "tilt left" the test pushes 32, invokes routine 51 and jumps
// over the OP_HALT if the answer is true.
void Codegen::registerVexlorVMAccelGesture(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    if (!isLiteralSocket(label, 0)) throw CodegenException("Gestures require strings");
    const int mask = lookUp(GESTURE_MAP, choiceText(label, 0), "Unknown gesture: ");
    CodegenLabel* own = cg->makeUniqueLabel();
    hatScript(cg, block, SCRIPT_GESTURE, "Gesture", "VexlorVM test gesture", [&] {
        cg->emit(OP_PUSH, mask);
        invoke(cg, 1, 51);
        cg->emitTo(OP_JMPTRUE, own);
        cg->emit(OP_HALT, 0);
        // Placing the label after the halt makes the jump land on the first instruction of the
        // script body. It is appended exactly once, as a second time would count as a duplicate.
        cg->append(own);
    });
}

void Codegen::registerVexlorVMRadio(Codegen* cg, Block* block) {
    // Marks the whole program as using radio. That sets the flag in the count word and rules out
    // keyboard and mouse blocks in every script of the actor.
    cg->setUsesRadio();
    hatScript(cg, block, SCRIPT_RADIO, "Received radio packet", "Start radio packet received script");
}

// Routines

void Codegen::valueVexlorVMLogoPressed(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM test logo pressed", 0, 80);
}
void Codegen::valueVexlorVMLogoWasPressed(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM test logo was pressed", 0, 81);
}
void Codegen::blockVexlorVMSetMicTriggerLevel(Codegen* cg, Block* b) {
    routineCommand(cg, b, "VexlorVM set mic trigger level", 1, 82);
}
void Codegen::valueVexlorVMMicWasTriggered(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM test mic", 0, 83);
}
// Takes however many values are present, so several sockets are printed through one invocation.
void Codegen::blockVexlorVMSerialPrint(Codegen* cg, Block* b) {
    allSocketsCommand(cg, b, "VexlorVM Serial Print", 59);
}
void Codegen::valueVexlorVMSerialRead(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM Serial Read", 0, 60);
}
void Codegen::blockVexlorVMWait(Codegen* cg, Block* b) {
    routineCommand(cg, b, "VexlorVM Wait", 1, 2);
}
void Codegen::blockVexlorVMSetLED(Codegen* cg, Block* b) {
    routineCommand(cg, b, "VexlorVM Set LED", 3, 36);
}
void Codegen::valueVexlorVMLEDAt(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM LED value at", 2, 37);
}

void Codegen::blockVexlorVMSetLEDs(Codegen* cg, Block* block) {
    // Packed before the comment is emitted, so a grid with a reporter in it throws with nothing of
    // this block laid out.
    const uint32_t pattern = ledPattern(block->getLabel());
    cg->comment("VexlorVM Set LEDs");
    // A 25-bit pattern can exceed what OP_PUSH holds, so it travels as a raw word. That word must
    // stay directly behind the OP_PUSH32, and only the pattern counts as an argument.
    cg->emit(OP_PUSH32, 0);
    cg->emitConstant(pattern);
    invoke(cg, 1, 38);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::blockVexlorVMClearLEDs(Codegen* cg, Block* b) {
    routineCommand(cg, b, "VexlorVM clear LED", 0, 39);
}
// Uses the same routine 38 as the grid block, but takes the pattern from a socket, for instance
// from the LED data reporter, which pushes the same tagged word.
void Codegen::blockVexlorVMSetLEDData(Codegen* cg, Block* b) {
    routineCommand(cg, b, "Set LED data", 1, 38);
}

void Codegen::valueVexlorVMLEDData(Codegen* cg, Block* block) {
    const uint32_t pattern = ledPattern(socketsOf(block));
    cg->comment("LED data");
    cg->emit(OP_PUSH32, 0);
    cg->emitConstant(pattern);
}

// Adds no instruction of its own: the value in the socket is already the image and is passed
// through.
void Codegen::valueVexlorVMLEDImage(Codegen* cg, Block* block) {
    cg->comment("LED image");
    cg->generateSocket(socketsOf(block), 0);
}

void Codegen::valueVexlorVMButtonPressed(Codegen* cg, Block* b) {
    choiceCall(cg, b, "VexlorVM test button", BUTTON_MAP, "Invalid button: ", 46, false);
}
// Shares its title with the block above, so in a listing the two are told apart by the routine
// number, 46 or 47.
void Codegen::valueVexlorVMButtonWasPressed(Codegen* cg, Block* b) {
    choiceCall(cg, b, "VexlorVM test button", BUTTON_MAP, "Invalid button: ", 47, false);
}
void Codegen::valueVexlorVMAccelGesture(Codegen* cg, Block* b) {
    choiceCall(cg, b, "Get gesture", GESTURE_MAP, "Invalid gesture: ", 51, false);
}
void Codegen::valueVexlorVMAccel(Codegen* cg, Block* b) {
    axisReporter(cg, b, "VexlorVM accelerometer", 48);
}
// Passes true, so the choice is sent as a command: the result is dropped and the chain goes on.
void Codegen::blockVexlorVMMagnetometerCalibrate(Codegen* cg, Block* b) {
    choiceCall(cg, b, "Vexlor VM magnetometer calibrate", MAGCAL_MAP, "Invalid magnetometer calibration state: ", 55,
               true);
}

// Pushes 0, the y reading (routine 53) and the x reading (routine 52), in that order, as the three
// arguments of routine 6, then scales the result by 180 / pi. The block has no sockets to read, so
// its parameter is unnamed.
void Codegen::valueVexlorVMMagnetometerHeading(Codegen* cg, Block*) {
    cg->comment("Vexlor VM magnetometer heading");
    cg->emit(OP_PUSH, 0);
    invoke(cg, 0, 53);
    invoke(cg, 0, 52);
    invoke(cg, 3, 6);
    cg->emit(OP_PUSH32, 0);
    // The float 57.29578 has the bits 0x42652EE1; `FLOAT2OBJ` rounds and tags it to the word
    // written here. An untagged float would not match the value format used elsewhere.
    cg->emitConstant(0x42652EE2);  // 180 / pi
    cg->emit(OP_MUL, 1);
}

// With 52 as the first routine, "x", "y" and "z" invoke 52, 53 and 54.
void Codegen::valueVexlorVMMagnetometer(Codegen* cg, Block* b) {
    axisReporter(cg, b, "VexlorVM magnetometer", 52);
}
void Codegen::valueVexlorVMTemperature(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM temperature", 0, 56);
}
void Codegen::valueVexlorVMLightVisible(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM visible light", 0, 57);
}
void Codegen::valueVexlorVMLightIR(Codegen* cg, Block* b) {
    routineReporter(cg, b, "VexlorVM infrared light", 0, 58);
}

void Codegen::blockVexlorVMType(Codegen* cg, Block* b) {
    // Each keyboard and mouse handler sets this flag itself. `emitWords` writes it into the count
    // word, and a program that also sets the radio flag is refused.
    cg->setUsesHid();
    allSocketsCommand(cg, b, "VexlorVM type", 61);
}
void Codegen::blockVexlorVMTypeLine(Codegen* cg, Block* b) {
    cg->setUsesHid();
    allSocketsCommand(cg, b, "VexlorVM type line", 62);
}
// Key names must match the table exactly. "Enter" becomes OP_PUSH 40, OP_PUSH 1, OP_INVOKE 63;
// holding and releasing differ only in the routine number.
void Codegen::blockVexlorVMPressKey(Codegen* cg, Block* b) {
    cg->setUsesHid();
    choiceCall(cg, b, "Press keyboard key", KEYS_MAP, "Unknown key: ", 63, true);
}
void Codegen::blockVexlorVMHoldKey(Codegen* cg, Block* b) {
    cg->setUsesHid();
    choiceCall(cg, b, "Hold keyboard key", KEYS_MAP, "Unknown key: ", 64, true);
}
void Codegen::blockVexlorVMReleaseKey(Codegen* cg, Block* b) {
    cg->setUsesHid();
    choiceCall(cg, b, "Release keyboard key", KEYS_MAP, "Unknown key: ", 65, true);
}

void Codegen::blockVexlorVMMouseMove(Codegen* cg, Block* block) {
    cg->setUsesHid();
    cg->comment("Move mouse");
    cg->generateSocket(block->getLabel(), 0);
    cg->generateSocket(block->getLabel(), 1);
    // The routine takes three arguments but the block supplies two, so the third is a constant 0.
    // Leaving it out would make the count of 3 wrong.
    cg->emit(OP_PUSH, 0);
    invoke(cg, 3, 69);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

// Press, hold and release use routines 66, 67 and 68 with the same button codes, so "middle" sends
// 4 to each.
void Codegen::blockVexlorVMMousePress(Codegen* cg, Block* b) {
    cg->setUsesHid();
    choiceCall(cg, b, "Press mouse button", MOUSEBUTTONS_MAP, "Unknown button: ", 66, true);
}
void Codegen::blockVexlorVMMouseHold(Codegen* cg, Block* b) {
    cg->setUsesHid();
    choiceCall(cg, b, "Hold mouse button", MOUSEBUTTONS_MAP, "Unknown button: ", 67, true);
}
void Codegen::blockVexlorVMMouseRelease(Codegen* cg, Block* b) {
    cg->setUsesHid();
    choiceCall(cg, b, "Release mouse button", MOUSEBUTTONS_MAP, "Unknown button: ", 68, true);
}
void Codegen::valueVexlorVMSystemTime(Codegen* cg, Block* b) {
    routineReporter(cg, b, "System time", 0, 4);
}
void Codegen::blockVexlorVMSay(Codegen* cg, Block* b) {
    allSocketsCommand(cg, b, "Say text", 40);
}
void Codegen::blockVexlorVMSayAndWait(Codegen* cg, Block* b) {
    allSocketsCommand(cg, b, "Say text and wait", 41);
}
void Codegen::blockVexlorVMRadioSend(Codegen* cg, Block* b) {
    cg->setUsesRadio();
    allSocketsCommand(cg, b, "Radio send text", 70);
}
// Reporters set the radio flag too, so a program that only reads from the radio is still marked as
// using it.
void Codegen::valueVexlorVMRadioReceive(Codegen* cg, Block* b) {
    cg->setUsesRadio();
    routineReporter(cg, b, "Radio receive text", 0, 71);
}
void Codegen::valueVexlorVMRadioSignalStrength(Codegen* cg, Block* b) {
    cg->setUsesRadio();
    routineReporter(cg, b, "Radio signal strength", 0, 72);
}
void Codegen::blockVexlorVMRadioSetGroup(Codegen* cg, Block* b) {
    cg->setUsesRadio();
    routineCommand(cg, b, "Radio set group", 1, 73);
}
void Codegen::valueVexlorVMRadioGroup(Codegen* cg, Block* b) {
    cg->setUsesRadio();
    routineReporter(cg, b, "Radio group", 0, kRadioGroupRoutine);
}
void Codegen::blockVexlorVMRadioSetPower(Codegen* cg, Block* b) {
    cg->setUsesRadio();
    routineCommand(cg, b, "Radio set power", 1, kRadioPowerRoutine);
}
void Codegen::blockVexlorVMRadioSetChannel(Codegen* cg, Block* b) {
    cg->setUsesRadio();
    routineCommand(cg, b, "Radio set channel frequency", 1, kRadioChannelRoutine);
}

// Pins

void Codegen::blockVexlorVMIOSet(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "Set Pin (Digital)", 2, OP_IO_SET, true);
}
void Codegen::valueVexlorVMIOGet(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "Get Pin Value (Digital)", 1, OP_IO_GET, false);
}
void Codegen::blockVexlorVMAnalogSet(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "Set Pin (Analog)", 2, OP_AD_SET, true);
}
void Codegen::valueVexlorVMAnalogGet(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "Get analog I/O", 1, OP_AD_GET, false);
}
void Codegen::blockVexlorVMI2CSet(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "I2C Write", 3, OP_I2C_SET, true);
}
void Codegen::valueVexlorVMI2CGet(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "I2C Read", 2, OP_I2C_GET, false);
}
void Codegen::blockVexlorVMSPISend(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "SPI Write", 1, OP_SPI_SEND, true);
}
// Reads without operands, so the opcode stands alone after the comment.
void Codegen::valueVexlorVMSPIRecv(Codegen* cg, Block* b) {
    pinOpcode(cg, b, "SPI Read", 0, OP_SPI_RECV, false);
}

// Built-in routines and music

void Codegen::valueVexlorVMInputNumber(Codegen* cg, Block* block) {
    // The request has to accompany the call: the call only refers to "function__inputNumber" by
    // text, and `resolve` throws if no routine placed that label.
    cg->includeBuiltIn("_inputNumber");
    generateBuiltInCall(cg, "_inputNumber", block);
}

void Codegen::valueVexlorVMMapValue(Codegen* cg, Block* block) {
    cg->includeBuiltIn("_mapValue");
    generateBuiltInCall(cg, "_mapValue", block);
}

void Codegen::blockVexlorVMSetTempo(Codegen* cg, Block* block) {
    // Declares "_tempo" before its index is asked for below. The new tempo is stored in the global
    // that `beats` reads at run time, so it applies to notes played after this block.
    musicPrelude(cg);
    cg->generateSocket(block->getLabel(), 0);
    cg->emit(OP_STOREVAR, cg->getGlobalVarIndex("_tempo"));
    cg->generateNext(block);
}

void Codegen::blockVexlorVMRest(Codegen* cg, Block* block) {
    musicPrelude(cg);
    cg->comment("Rest Note");
    beats(cg, block->getLabel(), 0);
    // Routine 2 is the one behind the wait block, so a rest is a wait for the computed
    // milliseconds. At tempo 60 one beat waits 1000.
    invoke(cg, 1, 2);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::blockVexlorVMPlayNote(Codegen* cg, Block* block) {
    musicPrelude(cg);
    Label* label = block->getLabel();
    cg->comment("Play note");
    // The routine expects its arguments in another order than the block shows them: socket 1,
    // socket 0, then the length made from socket 2. Sorting these lines by socket would swap the
    // first two.
    cg->generateSocket(label, 1);
    cg->generateSocket(label, 0);
    beats(cg, label, 2);
    invoke(cg, 3, 78);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::blockVexlorVMPlaySong(Codegen* cg, Block* block) {
    // The prelude adds the tempo and note globals and "_musicInit"; the song routine is then
    // requested on top and called with the block's sockets.
    musicPrelude(cg);
    cg->includeBuiltIn("_musicPlay");
    generateBuiltInCall(cg, "_musicPlay", block);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::blockVexlorVMPlayFrequency(Codegen* cg, Block* block) {
    Label* label = block->getLabel();
    cg->comment("Play frequency");
    // Sockets 1 and 0 are swapped here as well, but socket 2 is passed as it stands. No tempo is
    // involved, so the music prelude is not needed.
    cg->generateSocket(label, 1);
    cg->generateSocket(label, 0);
    cg->generateSocket(label, 2);
    invoke(cg, 3, 77);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

// Creation is a reporter: the call's result stays on the stack for the block that uses the new
// sprite.
void Codegen::valueVexlorVMSpriteCreate(Codegen* cg, Block* b) {
    spriteReporter(cg, b, "_spriteCreate");
}
void Codegen::blockVexlorVMSpriteDelete(Codegen* cg, Block* b) {
    spriteCommand(cg, b, "_spriteDelete");
}
void Codegen::blockVexlorVMSpriteSetImage(Codegen* cg, Block* b) {
    spriteCommand(cg, b, "_spriteSetImage");
}

void Codegen::blockVexlorVMSpriteSetProperty(Codegen* cg, Block* block) {
    // Socket 0 is the sprite, socket 1 the property and socket 2 the value. Setting and changing
    // differ only in the routine called.
    propertyCall(cg, block, "_spriteSetProperty", true);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::blockVexlorVMSpriteChangeProperty(Codegen* cg, Block* block) {
    propertyCall(cg, block, "_spriteChangeProperty", true);
    cg->emit(OP_POP, 1);
    cg->generateNext(block);
}

void Codegen::valueVexlorVMSpriteProperty(Codegen* cg, Block* block) {
    // No value is passed, so the count is 2, and the result is kept as what the block reports.
    propertyCall(cg, block, "_spriteGetProperty", false);
}

void Codegen::blockVexlorVMSpriteMoveBy(Codegen* cg, Block* b) {
    spriteCommand(cg, b, "_spriteMoveBy");
}
// The block that reads "left" turns clockwise, and "right" anticlockwise.
void Codegen::blockVexlorVMSpriteTurnCW(Codegen* cg, Block* b) {
    spriteCommand(cg, b, "_spriteTurnCW");
}
void Codegen::blockVexlorVMSpriteTurnCCW(Codegen* cg, Block* b) {
    spriteCommand(cg, b, "_spriteTurnCCW");
}
void Codegen::valueVexlorVMSpriteIsTouching(Codegen* cg, Block* b) {
    spriteReporter(cg, b, "_spriteIsTouching");
}
void Codegen::valueVexlorVMSpriteIsTouchingEdge(Codegen* cg, Block* b) {
    spriteReporter(cg, b, "_spriteIsTouchingEdge");
}

// Configuration

namespace {

void requireConfigure(Block* block) {
    // The end of the chain, a null block, passes. Blocks are recognised by the function they run,
    // not by their step name.
    if (block && block->getScriptFunc() != runtime::StepFunction(&runtime::blockVexlorVMConfigure)) {
        throw CodegenException("Only configuration blocks are allowed");
    }
}

}

void Codegen::registerVexlorVMConfigure(Codegen* cg, Block* block) {
    // The context marks that configuration blocks are allowed, and lasts only while this chain is
    // generated. No script is opened here, so the chain adds no header to the program.
    cg->pushContext(std::make_unique<ContextConfig>(defaultBoardPasscode()));
    // Checks just the first block; each configuration block then checks the one after it, so an
    // ordinary block anywhere in the chain is refused.
    requireConfigure(block->getNext());
    cg->generateNext(block);
    cg->popContext();
}

void Codegen::blockVexlorVMConfigure(Codegen* cg, Block* block) {
    if (!cg->findContextType(CONTEXT_CONFIG)) throw CodegenException("Configuration blocks are not allowed in scripts");
    Label* label = block->getLabel();
    // Both values are stored while compiling and never reach the machine as code, so reporters
    // cannot be accepted.
    if (!isLiteralSocket(label, 0) || !isLiteralSocket(label, 1)) {
        throw CodegenException("Configuration blocks require strings");
    }
    const std::string type = choiceText(label, 0);
    const std::string value = choiceText(label, 1);
    if (type == "board name") {
        // The limit here is 31 characters, whereas `getConfigBytes` later cuts to 31 bytes. A name
        // of 31 two-byte characters is stored whole but written as 15 of them, 30 bytes.
        cg->setConfig("boardName", std::string(util::utf8::firstCharacters(value, 31)));
    } else if (type == "board passcode") {
        // Shorter passcodes are refused and longer ones shortened, so "123456" is stored as
        // "1234". Length is measured in bytes. A later block of the same type replaces the earlier
        // value.
        if (value.size() < 4) throw CodegenException("Passcodes must be 4 characters");
        cg->setConfig("boardPasscode", value.substr(0, 4));
    } else {
        throw CodegenException("Invalid configuration type: \"{}\"", type);
    }
    requireConfigure(block->getNext());
    cg->generateNext(block);
}
