/*
 * Checks a single value socket: its size, the text it shows for a value, and what happens when
 * reporters are dropped on it or it is locked. Some tests draw a loose socket that belongs to no
 * block; the others show a script on the canvas and compare the views with the program behind
 * them. The display language is shared by all tests, so the fixture puts it back to English.
 */
#include "editor/blocks/RenderLabelInput.h"

#include <gtest/gtest.h>

#include "data/i18n/VexlorI18N.h"
#include "tests/editor/support/ValueEditorTest.h"

namespace editor {
namespace {

using engine::Point;
using engine::Ref;
using runtime::BlockValue;

class RenderLabelInputTest : public test::ValueEditorTest {
protected:
    ~RenderLabelInputTest() override { VexlorI18N::setLanguage("en"); }

    // Makes a socket outside any script and draws it at once, since the tests read its size and
    // its sketch without a canvas that would draw it.
    static Ref<RenderLabelInput> drawn(std::string type, BlockValue value, bool choice = false) {
        auto socket = engine::makeRef<RenderLabelInput>(std::move(type), std::move(value), choice);
        socket->_render();
        return socket;
    }

    /// The text that the socket draws, if any.
    static const Sketch::Text* textOf(const RenderBlock& socket) {
        const auto& texts = socket.getSketch().getTexts();
        // Points into the socket's own sketch, so the socket has to stay alive while the text is
        // used.
        return texts.empty() ? nullptr : &texts.front();
    }
};

TEST_F(RenderLabelInputTest, ASocketIsSizedByItsTextAndItsType) {
    const auto number = drawn("number", BlockValue("7"));
    EXPECT_EQ(number->getBlockWidth(), units(56));
    EXPECT_EQ(number->getBlockHeight(), units(34));

    const auto leds = drawn("bitImages", BlockValue("4674692"));
    EXPECT_EQ(leds->getBlockWidth(), units(66));
    EXPECT_EQ(leds->getBlockHeight(), units(54));

    const auto bit = drawn("bit", BlockValue(true));
    EXPECT_EQ(bit->getBlockWidth(), units(56));
    const Sketch::Text* bitText = textOf(*bit);
    // Both no text at all and an empty one count as showing nothing.
    EXPECT_TRUE(!bitText || bitText->getString().empty()) << "a bit shows its colour alone";

    const auto words = drawn("string", BlockValue("a much longer text than a short socket holds"));
    EXPECT_GT(words->getBlockWidth(), units(56));
}

TEST_F(RenderLabelInputTest, WhatASocketShowsOfItsValue) {
    struct Case {
        std::string_view language;
        std::string_view type;
        std::string_view value;
        bool choice;
        std::string shown;
    };
    // Both texts have 81 characters. The plain one is cut to 80 and "..." in English but stays
    // whole in German; the one that begins with a two-byte ä stays whole in English too.
    const std::string longText(81, 'x');
    const std::string longWords = "\xc3\xa4" + std::string(80, 'x');
    // The type and the choice flag decide whether a value is translated: "left edge" changes for
    // whereall but not for actor, and "fisheye" changes only as a choice. A value that its list
    // lacks is shown as it stands.
    const Case cases[] = {
        {"en", "string", longText, false, std::string(80, 'x') + "..."},
        {"en", "string", longWords, false, longWords},
        {"de", "string", longText, false, longText},
        {"en", "actor", "self", false, VexlorI18N::get("TEXT_CODE_SELF")},
        {"de", "actor", "self", false, "ich selbst"},
        {"de", "actor", "left edge", false, "left edge"},
        {"de", "whereall", "left edge", false, "linker Rand"},
        {"de", "effect", "fisheye", true, "Fischauge"},
        {"de", "effect", "no such entry", true, "no such entry"},
        {"de", "effect", "fisheye", false, "fisheye"},
        {"en", "screenaction", "clicked", true, "touched"},
    };
    for (const Case& each : cases) {
        VexlorI18N::setLanguage(std::string(each.language));
        const auto socket = drawn(std::string(each.type), BlockValue(std::string(each.value)), each.choice);
        EXPECT_EQ(socket->getDisplayText(), each.shown) << each.language << " " << each.type << " " << each.value;
    }
}

TEST_F(RenderLabelInputTest, AColourSocketWritesItsValueInThatColour) {
    const auto red = drawn("color", BlockValue("#ff0000"));
    const Sketch::Text* text = textOf(*red);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getColor(), engine::Color::rgb(0xFF0000));
}

TEST_F(RenderLabelInputTest, ADroppedReporterPushesTheOneBeforeItAsideAndTheProgramHoldsTheNewOne) {
    RenderBlock* move = showScript("motionMove (+ 1 2)");
    RenderLabelInput* socket = socketOf(move, 0);
    ASSERT_NE(socket->getLabel(), nullptr);
    // Taken before the drop, because attach moves this reporter out of the socket.
    const Point before = socket->getLabel()->getBlockPosition();

    const Ref<runtime::Label> product = test::parseExpression("(* 3 4)");
    const Ref<RenderLabel> dropped = RenderLabel::create(product);
    const Ref<RenderLabel> displaced = socket->attach(dropped);
    ASSERT_NE(displaced, nullptr);
    EXPECT_EQ(displaced->getBlock()->getStepInfo().name, "valueOpAdd");
    EXPECT_EQ(displaced->getPosition(), before + Point(20, 20));
    // The program's socket must hold the very label that was dropped, not an equal copy; the next
    // line asks the same of the view.
    EXPECT_EQ(move->getBlock()->getLabel()->getSocketAt(0), product.get());
    EXPECT_EQ(socket->getLabel(), dropped.get());
}

TEST_F(RenderLabelInputTest, ALockedSocketTakesNoTapAndGivesUpNoReporter) {
    for (const bool locked : {false, true}) {
        runtime::Block* top = load("motionMove (+ 1 2)\nmotionMove 5", actor);
        // The locks are set on the program before the canvas builds its views, so the views have
        // to take them over.
        top->getLabel()->getSocketAt(0)->setUILocked(locked);
        top->getNext()->getLabel()->getSocketAt(0)->setUILocked(locked);
        RenderBlock* script = canvas->show(top, {units(100), units(locked ? 300 : 600)});

        RenderLabelInput* number = script->getNext()->getLabel()->getSocketAt(0);
        RenderLabelInput* sum = script->getLabel()->getSocketAt(0);
        ASSERT_EQ(number->isLocked(), locked);
        const auto middleOf = [](const RenderBlock* view) {
            return view->getBlockPosition() + Point(view->getBlockWidth() / 2.0f, 0);
        };
        EXPECT_EQ(script->inputContainingPoint(middleOf(number)), locked ? nullptr : number) << locked;
        const Point onSum = sum->getLabel()->getBlockPosition() + Point(units(4), -units(4));
        // Unlocked, the point finds the sum itself; locked, it may find something else but not the
        // sum.
        EXPECT_EQ(script->childContainingPoint(onSum, false) == sum->getLabel(), !locked) << locked;
    }
}

TEST_F(RenderLabelInputTest, ASocketWithoutAnOwnerOnlyShowsANewValue) {
    const auto loose = drawn("number", BlockValue("1"));
    // No block owns this socket, so there is no program to update, and setting a value has to work
    // without one.
    loose->setValue(BlockValue("2"));
    EXPECT_EQ(loose->getValue().getString(), "2");
}

}
}
