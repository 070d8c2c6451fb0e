/*
 * Checks the trees that scripts are made of: blocks linked by next, their containers, and labels
 * whose sockets hold literals or further labels. Trees are mostly parsed from short source text,
 * edited or cloned in place, and then compared through a signature gathered by a visitor. Many
 * checks turn on a socket having two forms, as asking for a literal with getSocketAt makes a label
 * of it, while findSocketAt only looks. A few tests go further and run a script frame by frame, or
 * build a very long chain, to see that edits and clean-up hold there too.
 */
#include "runtime/model/BlockVisitor.h"
#include "runtime/model/LabelTemplate.h"
#include "tests/runtime/support/RuntimeTest.h"
#include "util/BlockValueJson.h"

namespace runtime {
namespace {

using BlockTest = test::RuntimeTest;

// Names and values are joined in visiting order with nothing between them, so (- 2 3) reads
// "valueOpSubtract23". Ids are not part of it, which lets a clone match its original.
std::string signature(Block* block) {
    CodeSignatureBlockVisitor visitor;
    block->visitBlock(visitor);
    return visitor.getSignature();
}

TEST_F(BlockTest, ATemplateGivesEachSocketItsDefault) {
    // A socket without a default gets one by its type: true, 0.0 or empty text. A default that is
    // written out stays text, so {number:10} gives "10". An image with a file name and varargs add
    // no socket, a choice from a known menu takes an entry of it, and a brace that is never
    // closed, or is followed by a line break, is passed over.
    const Case cases[] = {
        {"move {number:10} pixels", R"(["10"])"},
        {"{image:play.png} on start", "[]"},
        {"if {boolean} {boolean:true} {number} {string} {image} {choice}", R"([true,"true",0.0,"","",""])"},
        {"say {string:Hello}{varargs} for {number:2}{varargs:x}", R"(["Hello","2"])"},
        {"{choice:keys} {choice:fontsize:18} {choice:nothing}", R"(["up arrow","18",""])"},
        {"format {string:a: {0}} with", R"(["a: {0}"])"},
        {"{number:1} {\n{number:2}}", R"(["1"])"},
        {"{number:1} {number:2", R"(["1"])"},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_EQ(toJsonText(BlockValue::createList(defaultSocketValues(source))), expected) << source;
    }
}

TEST_F(BlockTest, SocketsAreEditedInPlaceAndBadIndexesIgnored) {
    const engine::Ref label = test::parseExpression("(+ a b)");
    // A template without sockets does not take away the arguments the label already has.
    label->parseLabel("no sockets");
    // With two sockets, 0 to 2 are the places to insert at, so 3 is ignored, as is -1 below.
    // Adding at 2 later appends.
    label->addSocketAt(3);
    label->removeSocketAt(-1);
    label->setSocketAt(0, label->getSocketAt(0));
    label->addSocketAt(2);
    label->getSocketAt(2)->setValue("7");
    // Takes out `b`, so the new socket moves from 2 to 1 and the label reads a, 7.
    label->removeSocketAt(1);
    EXPECT_EQ(signature(label), "valueOpAdda7");
    EXPECT_TRUE(label->getSocketAt(1)->getNativeValue().isSame(7));
    EXPECT_EQ(label->getSocketAt(2), nullptr);
}

TEST_F(BlockTest, ALiteralIsKeptAsItsValueUntilItIsAskedForAsALabel) {
    const engine::Ref label = test::parseExpression("(+ 1 (- 2 3))");
    // This has to come before any getSocketAt(0), which would turn the literal into a label.
    EXPECT_EQ(label->findSocketAt(0), nullptr);
    EXPECT_TRUE(label->isLiteralAt(0));
    EXPECT_FALSE(label->isLiteralAt(1));
    // Socket 1 holds an expression, so it has no literal to give and answers nil.
    EXPECT_TRUE(label->getLiteralAt(1).isNil());

    // Asked for, the literal becomes a label, the same one each time, and what is done to it is the socket's.
    Label* one = label->getSocketAt(0);
    ASSERT_TRUE(one && one->isLiteral());
    EXPECT_EQ(label->getSocketAt(0), one);
    EXPECT_EQ(label->findSocketAt(0), one);
    one->setValue("4");
    EXPECT_EQ(label->getLiteralAt(0).getString(), "4");
    EXPECT_EQ(signature(label), "valueOpAdd4valueOpSubtract23");

    // Setting a literal drops the label that stood in the socket, so `one` must not be used from
    // here on.
    label->setLiteralAt(0, 5);
    EXPECT_EQ(label->findSocketAt(0), nullptr);
    EXPECT_TRUE(label->getSocketAt(0)->getNativeValue().isSame(5));

    // A copy keeps what only a label holds, and shares the literal's value.
    label->getSocketAt(0)->setUILocked(true);
    label->findSocketAt(1)->setLiteralAt(0, BlockValue::createList({1}));
    const engine::Ref copy = label->makeClone();
    ASSERT_NE(copy->findSocketAt(0), nullptr);
    EXPECT_TRUE(copy->findSocketAt(0)->isUILocked());
    const Label* inner = copy->findSocketAt(1);
    EXPECT_EQ(inner->findSocketAt(0), nullptr);
    EXPECT_TRUE(inner->getLiteralAt(0).isSame(label->findSocketAt(1)->getLiteralAt(0)));
    EXPECT_EQ(signature(copy), "valueOpAdd5valueOpSubtract13");
}

TEST_F(BlockTest, AMissingSocketAndANilLiteralAreTwoThings) {
    const engine::Ref label = Label::create();
    // The new sockets are empty: neither a label nor a literal, which is different from a literal
    // that is nil.
    label->setNumSockets(2);
    label->setLiteralAt(1, BlockValue::getNil());
    EXPECT_EQ(label->getSocketAt(0), nullptr);
    EXPECT_FALSE(label->isLiteralAt(0));
    ASSERT_TRUE(label->isLiteralAt(1));
    EXPECT_TRUE(label->getSocketAt(1)->getValue().isNil());

    label->setSocketAt(0, nullptr);
    EXPECT_EQ(label->getLiteralAt(0).getString(), "");
    // Sockets are made to suit a function's parameters: the variable $a leaves its name as the
    // value, and the literal 1 leaves an empty one.
    label->cloneSocketsForFunction(test::parseExpression("(+ $a 1)"));
    EXPECT_EQ(signature(label), "a");
    EXPECT_EQ(label->getSocketAt(0)->getValue().getString(), "a");
    EXPECT_EQ(label->getSocketAt(1)->getValue().getString(), "");
}

TEST_F(BlockTest, ALiteralPutInAsAValueRunsAtTheNextStep) {
    declare("n", 0);
    Block* top = start("start; forever { set n (+ 1 2) }");
    runFrames(1);
    EXPECT_EQ(text("$n"), "3");

    // Goes from the start block to the loop, then to the first block in its body, whose sockets
    // are the name `n` and the sum.
    Label* row = top->getNext()->getContainerAt(0)->getLabel();
    // Changes the 2 of the sum while the script is running: 1 + 10 gives 11 on the next frame,
    // without a restart. Afterwards the whole sum is replaced by a text.
    row->findSocketAt(1)->setLiteralAt(1, 10);
    runFrames(1);
    EXPECT_EQ(text("$n"), "11");
    row->setLiteralAt(1, "a");
    runFrames(1);
    EXPECT_EQ(text("$n"), "a");
}

TEST_F(BlockTest, AChildSetAgainIsKept) {
    const engine::Ref<Block> block = test::parseScripts("ifElse true { break } else { continue }; wait 1").at(0);
    const std::string before = signature(block);
    // The block may hold the only reference to each child, so a setter that let go of the old one
    // before holding the new one would free what it is about to store.
    block->setLabel(block->getLabel());
    block->setNext(block->getNext());
    block->setContainerAt(1, block->getContainerAt(1));
    block->setContainerLabelAt(0, block->getContainerLabelAt(0));
    EXPECT_EQ(signature(block), before);

    // The script may hold the only reference to its current block.
    const auto script = engine::makeRef<Script>(nullptr, nullptr);
    script->setCurrentBlock(test::parseScripts("wait 2").at(0));
    script->setCurrentBlock(script->getCurrentBlock());
    EXPECT_EQ(signature(script->getCurrentBlock()), "blockControlWait2");
}

TEST_F(BlockTest, AnElseIfGoesBeforeTheElseAndTakesOverItsBody) {
    Block* block = load("ifElse true { break } else { continue }");
    Block* oldElseBody = block->getContainerAt(1);
    Label* elseIf = Label::create("nop", "wrapper", "else if {boolean}");
    block->addContainer(elseIf);
    // Label 0 belongs to container 1, as the first container has no label here. The new branch
    // takes index 1 with the old else body, and the else moves to index 2, empty.
    EXPECT_EQ(block->getContainerLabelAt(0), elseIf);
    EXPECT_EQ(block->getContainerAt(1), oldElseBody);
    EXPECT_EQ(block->getContainerAt(2), nullptr);

    // The label goes with its container, so the else is back at label 0.
    block->removeContainerAt(1);
    EXPECT_EQ(block->getNumContainers(), 2);
    EXPECT_EQ(block->getContainerLabelAt(0)->getLabelText(), "else");
}

TEST_F(BlockTest, ACloneHasEverythingButTheIds) {
    Block* block = load("ifElse (< $a 1) { set a 1; set b 2 } elif x { call:f } else { break }; wait 3");
    block->setUIX(40);
    block->setWidth(9);
    // Gives the original ids, so that their absence in the copy shows they were left out.
    runtime()._assignIds();

    Block* copy = block->clone(true);
    EXPECT_EQ(signature(copy), signature(block));
    EXPECT_NE(copy->getContainerAt(0), block->getContainerAt(0));
    EXPECT_EQ(copy->getContainerAt(1)->getName(), "f");
    EXPECT_EQ(copy->getUIX(), 40);
    EXPECT_EQ(copy->getWidth(0), 9);
    EXPECT_FALSE(copy->hasWebId());
    // Without the flag, the blocks that follow are not cloned. A step name that nobody knows is
    // still kept by a clone.
    EXPECT_EQ(block->clone(false)->getNext(), nullptr);
    EXPECT_EQ(Block::create("unheardOf")->clone(true)->getStepName(), "unheardOf");
}

TEST_F(BlockTest, IdsGoOnFromTheLargest) {
    Block* first = load("wait 1");
    Block* second = load("wait 2", addBareActor("Cat"));
    second->setWebId(20);
    runtime()._assignIds();
    // The largest id in any actor counts: Cat's block has 20, so the first script goes on with 21.
    // Literals in sockets get ids too, here 23.
    EXPECT_EQ(first->getWebId(), 21);
    EXPECT_EQ(runtime().findBlock(23), first->getLabel()->getSocketAt(0));
    EXPECT_EQ(runtime().findBlock(20), second);
}

TEST_F(BlockTest, ALongChainIsWalkedClonedAndFreedWithoutRecursion) {
    engine::Ref<Block> first;
    // Built from the end, so each step only links one block in front. Id 0 is therefore the last
    // of the chain, and finding it walks all 100,000 blocks. One call per block could exhaust the
    // stack.
    for (int i = 0; i < 100'000; ++i) {
        const auto block = engine::makeRef<Block>();
        block->setNext(first);
        block->setWebId(i);
        first = block;
    }
    // Declared after `first`, so it is destroyed before it: what the pool holds is released first,
    // then the chain itself.
    const engine::AutoreleasePool pool;
    EXPECT_NE(first->findBlock(0), nullptr);
    EXPECT_NE(first->clone(true)->getNext(), nullptr);
}

TEST_F(BlockTest, OnlyBlocksMadeInAPuzzleScopeAreThePuzzles) {
    // The temporary lives until the end of the full expression, so the block after the comma is
    // still created within its scope. On the next line the scope is over, and the clone has its
    // mark from the original alone.
    Block* inside = (CreateBlocksInPuzzleContext(), Block::create());
    EXPECT_TRUE(inside->clone(true)->isCreatedInPuzzle());
    EXPECT_FALSE(Block::create()->isCreatedInPuzzle());
}

}
}
