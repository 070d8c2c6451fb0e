/*
 * Asks a small sum in words and takes the answer as a single tap on a keypad of digits. init()
 * draws the question into m_question, shows its text in a box on the left and places the keypad on
 * the right, level with the top of the box. Each key carries its digit as its tag, and
 * buttonPressed() compares that tag with the answer and tells the listener. As one tap is the
 * whole answer, makeQuestion() must keep every result between 0 and 9.
 */
#include "appui/settings/gate/ParentalGatePanel.h"

#include <algorithm>
#include <cmath>

#include "data/AppFeatureFlags.h"
#include "engine/core/Random.h"
#include "widgets/buttons/SpriteButton.h"

using namespace engine;

namespace appui {

namespace {

constexpr Color kQuestionColor{1, 83, 104};
constexpr const char* kKeyImage = "parentgate/button-numbers-large.png";

int randomBelow(int n) {
    return Random::below(n);
}

float whole(float value) {
    return std::floor(value);
}

}

std::string ParentalGatePanel::getNumber(int n) {
    // Covers single digits only: anything outside 1 to 9 reads as zero, so the numbers in a
    // question must stay below 10.
    if (n >= 1 && n <= 9) return tr("TEXT_NUMBER_" + std::to_string(n));
    return tr("TEXT_NUMBER_0");
}

std::string ParentalGatePanel::getOp(int op) {
    switch (op) {
        case kMinus: return tr("TEXT_OP_MINUS");
        case kTimes: return tr("TEXT_OP_MULT");
        case kDivide: return tr("TEXT_OP_DIV");
        default: return tr("TEXT_OP_PLUS");
    }
}

ParentalGatePanel::Question ParentalGatePanel::makeQuestion() {
    Question question;
    question.first = randomBelow(9) + 1;
    question.op = randomBelow(4);
    question.second = 0;
    switch (question.op) {
        case kPlus:
            question.first = randomBelow(9) + 1;
            // The second number is at most 9 minus the first: with 7 it is 0, 1 or 2, so the sum
            // never passes 9.
            question.second = randomBelow(10 - question.first);
            question.answer = question.first + question.second;
            break;
        case kMinus:
            question.first = randomBelow(9) + 1;
            // The second number can equal the first but not exceed it, so the result is never
            // negative.
            question.second = randomBelow(question.first + 1);
            question.answer = question.first - question.second;
            break;
        default: {
            // Every draw other than plus or minus becomes a multiplication, so division is never
            // asked.
            question.op = kTimes;
            const int k = randomBelow(5);
            question.first = k + 1;
            // Keeps the product to one digit. With 1 the other factor runs from 1 to 9; otherwise
            // it is at most 6 minus the first, giving at most 2 x 4 = 8, 3 x 3 = 9, 4 x 2 = 8 or 5
            // x 1 = 5.
            question.second = k == 0 ? randomBelow(9) + 1 : randomBelow(6 - question.first) + 1;
            question.answer = question.first * question.second;
            break;
        }
    }
    return question;
}

std::string ParentalGatePanel::questionText(const Question& question) {
    return tr("TEXT_PARENTAL_GATE_QUESTION_FORMAT", getNumber(question.first), getOp(question.op),
              getNumber(question.second));
}

bool ParentalGatePanel::init(Size size) {
    if (!DialogPanel::init(size)) return false;
    // Sizes grow with the screen's density up to a factor of 2; _addKeypad() uses the same cap so
    // that both halves match.
    const float f = std::min(dp(1), 2.f);
    const float w = size.width;
    const float h = size.height;

    const char* titleKey = "TEXT_PARENTGATE_TITLE";
    if (data::AppFeatureFlags::appIsMinecraftApp()) {
        titleKey = "TEXT_PARENTONLYGATE_TITLE";
    } else if (data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability()) {
        titleKey = "TEXT_SCHOOLGATE_TITLE";
    }
    const float top = whole(h - 20 * f);
    Label* title = addAt(this, makeLabel(tr(titleKey), whole(34 * f)), Anchor::Top, {w / 2, top});

    m_question = makeQuestion();
    Label* text = makeLabel(questionText(m_question), whole(42 * f), {.color = kQuestionColor});
    // Words are longer than digits, and longer still in some languages.
    shrinkToFit(text, {(324 - 24) * f, 0});
    Node* box = makeBox({324 * f, heightOf(text) + 36 * f}, colors::kWhite);
    addPinned(box, text);
    const float boxTop = whole(whole(top - heightOf(title)) - 52 * f);
    addAt(this, box, Anchor::TopLeft, {48 * f, boxTop});

    _addKeypad(boxTop);
    return true;
}

void ParentalGatePanel::_addKeypad(float top) {
    const float f = std::min(dp(1), 2.f);
    const Size image = makeSprite(kKeyImage)->getContentSize();
    const Size cell{image.width + 24 * f, image.height + 22 * f};
    // The centre of the first column. The third lies two cells further and reaches half a cell
    // beyond that, so the keypad ends 64 * f from the right edge.
    const float firstColumn = getContentSize().width - 64 * f - 2.5f * cell.width;

    Menu::Items keys;
    for (int digit = 0; digit <= 9; ++digit) {
        // Keys 1 to 9 fill three rows from the top, and 0 sits below the 8: digit 5 gets row 4 / 3
        // = 1 and column 4 % 3 = 1.
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        Sprite* key = makeSprite(kKeyImage);
        addPinned(key, makeLabel(std::to_string(digit), whole(44 * f)));
        auto* button = SpriteButton::create(key, weakCall(this, &ParentalGatePanel::buttonPressed));
        button->setTag(digit);
        place(button, Anchor::Center,
              {firstColumn + static_cast<float>(column) * cell.width,
               top - (static_cast<float>(row) + 0.5f) * cell.height});
        keys.emplace_back(button);
    }
    m_pKeypad = addMenu(this, keys, kKeypadPriority);
}

void ParentalGatePanel::buttonPressed(MenuItem* sender) {
    // Only keys of this keypad count, since the tag of another item would not be a digit.
    if (!sender || sender->getParent() != m_pKeypad) return;
    // The listener is held weakly and may be gone or never set; the tap then has no effect. Wrong
    // answers are reported too, as false, and the question stays the same.
    if (ParentalGateListener* listener = getListener())
        listener->onParentalApproval(sender->getTag() == m_question.answer);
}

}
