/*
 * Turns a block's label into pieces (texts, sockets, images, buttons and line breaks), lays them
 * out in lines and answers searches among them. A rebuild reads the markup into pieces, shows the
 * runtime label's contents in the sockets and then adds what belongs at the end. A shown socket
 * and a runtime socket belong together by their index, counted over the sockets alone, so code
 * that adds or removes one has to keep both sides level. Drawing works on a copy of the piece
 * list, in which a text may be split to fit the wrap width.
 */
#include "editor/blocks/RenderLabel.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "editor/blocks/LabelMarkup.h"
#include "editor/blocks/RenderCode.h"
#include "editor/blocks/RenderLabelButton.h"
#include "editor/blocks/Shapes.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/VariableBlocks.h"
#include "util/text/Utf8.h"

namespace editor {

using engine::makeRef;
using engine::Point;
using engine::Ref;
using ButtonType = RenderLabelButtonType;

namespace {

// In points.
constexpr int kLineSpacing = 2;
constexpr int kReporterSideInset = 8;
constexpr int kReporterTopInset = 2;
constexpr int kMinReporterContentHeight = 30;

constexpr int kMinWidthInUnits = 20;
constexpr std::string_view kGapBeforePencil = "    ";

bool isSocket(const RenderBlock* piece) {
    return piece->getType() == RenderType::Input;
}

// A word written against a socket, such as "x:" in "x:{number:0}" or "?" in "{actor}?", stands this far from it.
constexpr int kGapBesideWord = 4;

/// A text and a socket next to each other with no space between them in the label's markup.
bool touch(const RenderBlock* left, const RenderBlock* right) {
    const auto text = [](const RenderBlock* piece) -> const std::string* {
        return piece->getType() == RenderType::Text ? &static_cast<const RenderLabelText*>(piece)->getText() : nullptr;
    };
    // A bracket or a comma belongs against its socket, as in "({boolean})" or "{number:0},y:".
    constexpr std::string_view kOpening = " \t([{";
    constexpr std::string_view kClosing = " \t)]},.;";
    // A text ending in "x:" gets the gap before its socket; one ending in a space or "(" does not.
    // Neither an empty text nor two sockets in a row count as touching.
    if (const std::string* word = text(left); word && !word->empty() && isSocket(right)) {
        return kOpening.find(word->back()) == std::string_view::npos;
    }
    if (const std::string* word = text(right); word && !word->empty() && isSocket(left)) {
        return kClosing.find(word->front()) == std::string_view::npos;
    }
    return false;
}

/// How far the piece at `place` moves the next one along its line.
int advance(std::span<const Ref<RenderBlock>> line, size_t place) {
    const int width = line[place]->getBlockWidth();
    const bool gap = place + 1 < line.size() && touch(line[place].get(), line[place + 1].get());
    return gap ? width + units(kGapBesideWord) : width;
}

bool isButton(const RenderBlock* piece, ButtonType type) {
    return piece->getType() == RenderType::Button &&
           static_cast<const RenderLabelButton*>(piece)->getButtonType() == type;
}

Ref<RenderLabelInput> makeExtraSocket() {
    return makeRef<RenderLabelInput>("string", runtime::BlockValue::emptyText());
}

Ref<RenderLabelButton> makeButton(const std::string& word) {
    if (word == "add") return makeRef<RenderLabelButton>(ButtonType::AddBranch);
    if (word == "remove") return makeRef<RenderLabelButton>(ButtonType::RemoveBranch);
    return makeRef<RenderLabelButton>(ButtonType::Text, word);
}

/// Puts in the program what the socket shows.
void storeContent(runtime::Label& label, int index, const RenderLabelInput& socket) {
    if (const RenderLabel* reporter = socket.getLabel()) return label.setSocketAt(index, reporter->getRuntimeLabel());
    label.setLiteralAt(index, socket.getValue());
}

/// The markup read into its pieces, once for each: a script's blocks share a few hundred labels, and reading one
/// costs more than finding it. A label has the same pieces whatever the project, as the choice lists are fixed.
std::shared_ptr<const std::vector<LabelToken>> tokensOf(std::string_view markup) {
    // Custom labels, which are the user's, make the number of markups unbounded.
    constexpr size_t kMaxKept = 2048;
    // Together with std::equal_to<>, this lets find() take a string_view without first building a
    // string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // The map is shared by all labels and has no lock, so labels must be built on one thread.
    static std::unordered_map<std::string, std::shared_ptr<const std::vector<LabelToken>>, Hash, std::equal_to<>> read;
    if (const auto found = read.find(markup); found != read.end()) return found->second;
    // Clearing drops all kept lists at once, yet a caller in the middle of one still owns it
    // through its shared pointer.
    if (read.size() >= kMaxKept) read.clear();
    auto tokens = std::make_shared<const std::vector<LabelToken>>(parseLabelMarkup(markup));
    read.emplace(markup, tokens);
    return tokens;
}

/// The first answer of `ask(piece, its origin)`.
template <class Ask>
auto askPieces(const std::vector<Ref<RenderBlock>>& pieces, Point origin, Ask ask) {
    std::invoke_result_t<Ask, RenderBlock&, Point> answer{};
    for (size_t i = 0; i < pieces.size() && !answer; ++i) answer = ask(*pieces[i], origin + pieces[i]->getPosition());
    return answer;
}

}

// Building

RenderLabel::RenderLabel(runtime::Block* block) {
    m_pBlock = block;
    rebuild();
}

RenderLabel::~RenderLabel() {
    // Another reference may keep a piece alive, and its parent pointer would then lead to a label
    // that is gone.
    for (RenderBlock* piece : m_vComponents) piece->setBlockParent(nullptr);
}

runtime::Label* RenderLabel::getRuntimeLabel() const {
    // A statement block holds its label as a separate object, which may be absent; a block of
    // another type is itself the label. A null result therefore means no block, or a statement
    // block without a label yet.
    if (!m_pBlock) return nullptr;
    const bool isBlock = m_pBlock->getBlockType() == runtime::BlockType::Block;
    return isBlock ? m_pBlock->getLabel() : static_cast<runtime::Label*>(m_pBlock.get());
}

void RenderLabel::rebuild() {
    // The order matters. The old pieces go first, so a label without a block ends up empty.
    // Sockets must exist before they are filled, and the edit button comes after that, because
    // adding it may remove the vararg button that marks where extra sockets are inserted.
    removeComponents();
    if (!m_pBlock) return;

    m_sTemplate = RenderCode::getCodeStartLabel(m_pBlock);
    parseLabel(m_sTemplate);
    if (const runtime::Label* label = getRuntimeLabel()) fillSockets(*label);
    if (!_isLocked()) _addEditButton();
    if (isPlaceholder()) _setPlaceholder(true);
}

void RenderLabel::parseLabel(std::string_view markup) {
    // The pointer is held for the whole loop so that clearing the cache cannot free the tokens
    // being read.
    const std::shared_ptr<const std::vector<LabelToken>> tokens = tokensOf(markup);
    for (const LabelToken& token : *tokens) _addPiecesFor(token);
}

void RenderLabel::_addPiecesFor(const LabelToken& token) {
    using Kind = LabelToken::Kind;
    switch (token.kind) {
        case Kind::Text: return addComponent(makeRef<RenderLabelText>(token.text, token.color));
        case Kind::Break: return addComponent(makeRef<RenderLabelBreak>());
        case Kind::Image: return addComponent(makeRef<RenderLabelImage>(token.text));
        case Kind::Socket: return addComponent(makeRef<RenderLabelInput>(token.text, token.value));
        case Kind::Choice: return addComponent(makeRef<RenderLabelInput>(token.text, token.value, true));
        case Kind::Parameter: return _addParameter(token.text);
        case Kind::Button: return addComponent(makeButton(token.text));
        case Kind::Varargs:
            // The minus button goes in before the plus. Sockets added later are put in front of
            // it, since _findVarargsEnd looks for the minus.
            addComponent(makeRef<RenderLabelButton>(ButtonType::RemoveVararg));
            return addComponent(makeRef<RenderLabelButton>(ButtonType::AddVararg, token.text));
    }
}

void RenderLabel::_addParameter(const std::string& name) {
    runtime::Label* label = getRuntimeLabel();
    if (!label) return;

    // The count before adding is the index of the new socket. The piece is added before the
    // runtime label grows, because _growRuntimeSockets copies from the shown sockets.
    const int index = getNumSockets();
    addComponent(makeExtraSocket());
    _growRuntimeSockets(index + 1);
    const runtime::Label* present = label->findSocketAt(index);
    // A parameter of the same name stays, so a rebuild does not swap it for a new one.
    if (present && present->getScriptFunc() == runtime::valueParam && present->getName() == name) return;

    auto* parameter = runtime::Label::create("valueParam");
    parameter->setName(name);
    label->setSocketAt(index, parameter);
}

void RenderLabel::fillSockets(const runtime::Label& label) {
    // With one socket in the markup and three in the program, two extra ones are inserted before
    // the minus button, or at the end when there is none.
    size_t place = _findVarargsEnd();
    for (int shown = getNumSockets(); shown < label.getNumSockets(); ++shown)
        _insertComponent(place++, makeExtraSocket());

    int index = 0;
    for (RenderBlock* piece : m_vComponents) {
        // Sockets beyond those of the program keep the value that the markup gave them.
        if (isSocket(piece) && index < label.getNumSockets())
            static_cast<RenderLabelInput*>(piece)->show(label, index++);
    }
}

void RenderLabel::_addEditButton() {
    const bool declaresVariables = m_pBlock->getScriptFunc() == runtime::blockControlScriptVar;
    if (!declaresVariables && m_pBlock->getScriptFunc() != runtime::registerFunction) return;

    // Script variables need names, so they come and go through the dialog alone.
    for (size_t place = m_vComponents.size(); declaresVariables && place-- > 0;) {
        // Going backwards, a removal shifts just the pieces already looked at.
        const RenderBlock* piece = m_vComponents[place];
        if (isButton(piece, ButtonType::RemoveVararg) || isButton(piece, ButtonType::AddVararg))
            _removeComponent(place);
    }
    addComponent(makeRef<RenderLabelText>(std::string(kGapBeforePencil)));
    addComponent(makeRef<RenderLabelButton>(declaresVariables ? ButtonType::EditScriptVars : ButtonType::EditFunction));
}

void RenderLabel::_insertComponent(size_t place, Ref<RenderBlock> piece) {
    piece->setBlockParent(this);
    m_vComponents.insert(m_vComponents.begin() + static_cast<std::ptrdiff_t>(place), std::move(piece));
}

void RenderLabel::_removeComponent(size_t place) {
    _disown(m_vComponents[place]);
    m_vComponents.erase(m_vComponents.begin() + static_cast<std::ptrdiff_t>(place));
}

void RenderLabel::removeComponents() {
    // The member is emptied first, and the temporary list keeps the pieces alive until the loop
    // ends.
    for (RenderBlock* piece : std::exchange(m_vComponents, {})) _disown(piece);
}

// Sockets

int RenderLabel::getNumSockets() const {
    return _countSocketsBefore(m_vComponents.size());
}

// For a socket at `place`, this is its index in the runtime label.
int RenderLabel::_countSocketsBefore(size_t place) const {
    return static_cast<int>(std::ranges::count_if(std::span(m_vComponents).first(place), isSocket));
}

RenderLabelInput* RenderLabel::getSocketAt(int index) const {
    for (RenderBlock* piece : m_vComponents) {
        // The index counts down at sockets alone: for 1, the first socket brings it to 0 and the
        // second is returned. A negative or too large index gives null.
        if (isSocket(piece) && index-- == 0) return static_cast<RenderLabelInput*>(piece);
    }
    return nullptr;
}

int RenderLabel::getSocketIndex(const RenderBlock* socket) const {
    const auto found = std::ranges::find(m_vComponents, socket, &Ref<RenderBlock>::get);
    // The socket's type is read after the search has found it, so null gives -1 without being
    // dereferenced.
    return found != m_vComponents.end() && isSocket(socket) ? _countSocketsBefore(found - m_vComponents.begin()) : -1;
}

void RenderLabel::storeSocket(const RenderLabelInput& socket) {
    const int index = getSocketIndex(&socket);
    if (index < 0) return;
    // The runtime label may have fewer sockets than are shown, so it is brought level before the
    // index is used.
    _growRuntimeSockets(getNumSockets());
    storeContent(*getRuntimeLabel(), index, socket);
}

// Creates the runtime label if the block has none, then adds the missing sockets with what their
// shown counterparts hold; sockets that exist are left alone. The block must be there, and `count`
// must not exceed the number of shown sockets, or getSocketAt() returns null.
void RenderLabel::_growRuntimeSockets(int count) {
    if (!getRuntimeLabel()) m_pBlock->setLabel(runtime::Label::create());
    runtime::Label& label = *getRuntimeLabel();
    for (int index = label.getNumSockets(); index < count; ++index) {
        label.addSocketAt(index);
        storeContent(label, index, *getSocketAt(index));
    }
}

size_t RenderLabel::_findVarargsEnd() const {
    const auto isMinus = [](const RenderBlock* piece) { return isButton(piece, ButtonType::RemoveVararg); };
    return std::ranges::find_if(m_vComponents, isMinus) - m_vComponents.begin();
}

std::string RenderLabel::getVarArgType() const {
    for (const RenderBlock* piece : m_vComponents) {
        if (isButton(piece, ButtonType::AddVararg)) return static_cast<const RenderLabelButton*>(piece)->getInputType();
    }
    return {};
}

void RenderLabel::addVararg() {
    const size_t place = _findVarargsEnd();
    if (place == m_vComponents.size()) return;

    // The runtime label is brought level before the new piece goes in. Afterwards the new socket
    // would count as missing too and be added twice.
    _growRuntimeSockets(getNumSockets());
    getRuntimeLabel()->addSocketAt(_countSocketsBefore(place));
    _insertComponent(place, makeExtraSocket());
}

void RenderLabel::removeVararg() {
    // One socket has to be left, so two must stand directly before the minus button, and the
    // earliest place for it is therefore 2. With two sockets in all, the one with index 1 goes.
    for (size_t place = 2; place < m_vComponents.size(); ++place) {
        if (!isButton(m_vComponents[place], ButtonType::RemoveVararg)) continue;
        if (!isSocket(m_vComponents[place - 1]) || !isSocket(m_vComponents[place - 2])) continue;

        if (runtime::Label* label = getRuntimeLabel()) label->removeSocketAt(_countSocketsBefore(place) - 1);
        return _removeComponent(place - 1);
    }
}

void RenderLabel::detach() {
    const auto [socket, slot] = getAttachSpecs();
    if (slot != AttachSpecs::kInSocket) return;

    // The socket may hold the last reference to this label, and `this` is still used below.
    const Ref self = this;
    const Point position = getBlockPosition();
    static_cast<RenderLabelInput*>(socket)->setLabel(nullptr);
    socket->render();
    setPosition(position);
}

// Drawing

namespace {

/// Chinese and Japanese write no spaces, and a line may break between any two of their characters.
bool breaksAnywhere(wchar_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

/// The places where a line may break in a text: after each word, which keeps the spaces after it, and around each
/// character of those scripts.
std::vector<std::string> breakableParts(const std::string& whole) {
    std::vector<std::string> words;
    for (size_t from = 0; from < whole.size();) {
        // The text "a  b" gives "a  " and "b", and spaces at the start stay with the first word.
        // The parts joined together are the text again.
        size_t to = whole.find(' ', whole.find_first_not_of(' ', from));
        to = to == std::string::npos ? whole.size() : whole.find_first_not_of(' ', to);
        if (to == std::string::npos) to = whole.size();
        words.push_back(whole.substr(from, to - from));
        from = to;
    }
    std::vector<std::string> parts;
    for (const std::string& word : words) {
        const std::optional<std::wstring> codes = util::utf8::decode(word);
        if (!codes || std::ranges::none_of(*codes, breaksAnywhere)) {
            parts.push_back(word);
            continue;
        }
        std::wstring run;
        const auto flush = [&] {
            if (run.empty()) return;
            parts.push_back(util::utf8::encode(run).value_or(""));
            run.clear();
        };
        for (const wchar_t code : *codes) {
            // Flushing before and after such a character puts it in a part of its own.
            if (breaksAnywhere(code)) flush();
            run.push_back(code);
            if (breaksAnywhere(code)) flush();
        }
        flush();
    }
    return parts;
}

std::string joined(std::span<const std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
}

}

// Splits a text into a part for this line and one for the next; null references mean that it stays
// whole. With `lastPartAlone`, `room` is ignored and the last part is what moves on.
std::pair<Ref<RenderBlock>, Ref<RenderBlock>> RenderLabel::_cutText(const RenderBlock* piece, int room,
                                                                    bool atLineStart, bool lastPartAlone) {
    if (piece->getType() != RenderType::Text) return {};
    const auto& text = static_cast<const RenderLabelText&>(*piece);
    const std::vector<std::string> parts = breakableParts(text.getText());
    if (parts.size() < 2) return {};
    const auto make = [&](std::string written) {
        auto made = makeRef<RenderLabelText>(std::move(written), text.getTextColor());
        made->setBlockParent(this);
        made->_setPlaceholder(piece->isPlaceholder());
        made->_render();
        return made;
    };
    // The most parts that fit in the room, and at least one at the start of a line.
    size_t head = lastPartAlone ? parts.size() - 1 : 0;
    if (!lastPartAlone) {
        // Starts with all parts but the last, since the tail may not be empty, and takes the first
        // count that fits: "one two three" with room for "one two " gives a head of 2.
        for (size_t count = parts.size() - 1; count > 0 && head == 0; --count) {
            if (make(joined(std::span(parts).first(count)))->getBlockWidth() <= room) head = count;
        }
        // A first part wider than the line goes in anyway, so that the rest can still move on.
        if (head == 0 && atLineStart) head = 1;
        if (head == 0) return {};
    }
    const std::span<const std::string> all(parts);
    return {make(joined(all.first(head))), make(joined(all.subspan(head)))};
}

void RenderLabel::_render() {
    // A label that stands alone or inside another label is a reporter and gets an inset and a
    // shape of its own; the label of a block gets neither.
    const bool isReporter = !getBlockParent() || getBlockParent()->isLabel();
    const Point inset = isReporter ? Point(units(kReporterSideInset), -units(kReporterTopInset)) : Point();

    m_sketch.setOutlined(isPlaceholder());
    m_sketch.begin();
    Measures extent;
    // A text that must break is drawn as two; the label's own pieces stay whole.
    Pieces pieces = m_vComponents;
    const auto isBreak = [](const RenderBlock* piece) { return piece->getType() == RenderType::Break; };
    for (size_t start = 0; start < pieces.size();) {
        size_t end = start;
        while (end < pieces.size() && !isBreak(pieces[end].get())) ++end;
        if (end < pieces.size()) ++end;
        // Wrapping may insert pieces into the list, so the span for the line is made after it. The
        // place returned lies past `start`, which keeps the loop going forward.
        end = _wrapAt(pieces, start, end);
        _layOutLine(std::span(pieces).subspan(start, end - start), inset, extent);
        start = end;
    }
    _setSize(std::max(extent.width, kMinWidthInUnits), extent.height);

    if (isReporter) {
        // Both insets count twice: contents of 100 by 24 points make a reporter of 116 by 34, as
        // the height is first raised to 30.
        _setSize(m_size.width + units(2 * kReporterSideInset),
                 std::max(m_size.height, units(kMinReporterContentHeight)) + units(2 * kReporterTopInset));
        m_size.labelHeight = extent.height;
        m_sketch.addShape(shapes::kValue, _blockColor(), {}, m_size.width, m_size.height);
    }
    m_sketch.end();
}

size_t RenderLabel::_wrapAt(Pieces& pieces, size_t start, size_t end) {
    // A wrap width of 0 or less leaves the line as the breaks make it.
    if (m_iWrapWidth <= 0) return end;
    int width = 0;
    for (size_t place = start; place < end; ++place) {
        pieces[place]->_render();
        const int pieceWidth = pieces[place]->getBlockWidth();
        if (width + pieceWidth > m_iWrapWidth) {
            // A text goes on in the next line after the words that fit.
            if (auto [head, tail] = _cutText(pieces[place].get(), m_iWrapWidth - width, place == start, false); head) {
                pieces[place] = head;
                pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(place) + 1, tail);
                return place + 1;
            }
            if (place > start) {
                // A word and the socket that it names go on in the next line together: the word alone, when the
                // text before the socket has more.
                const RenderBlock* before = pieces[place - 1].get();
                if (touch(before, pieces[place].get())) {
                    // With "turn to x:" before a socket that no longer fits, "turn to " stays and
                    // "x:" moves on with the socket.
                    if (auto [head, tail] = _cutText(before, 0, false, true); head) {
                        pieces[place - 1] = head;
                        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(place), tail);
                        return place;
                    }
                }
                // Steps back over pieces that touch, but keeps at least one piece on the line, or
                // wrapping would make no headway.
                size_t at = place;
                while (at > start + 1 && touch(pieces[at - 1].get(), pieces[at].get())) --at;
                return at;
            }
        }
        width += pieceWidth;
        // Counts the same gap as advance(), so that the measured width agrees with the layout.
        if (place + 1 < end && touch(pieces[place].get(), pieces[place + 1].get())) width += units(kGapBesideWord);
    }
    return end;
}

void RenderLabel::_layOutLine(std::span<const Ref<RenderBlock>> line, Point inset, Measures& extent) {
    int height = 0;
    for (RenderBlock* piece : line) {
        piece->_render();
        height = std::max(height, piece->getBlockTotalHeight());
    }
    height += units(kLineSpacing);

    int width = 0;
    for (size_t place = 0; place < line.size(); ++place) {
        RenderBlock* piece = line[place].get();
        // Pieces are placed by the middle of the line: one that is 32 high and starts at 0 puts
        // them at -16, and the next line starts at -32.
        const Point position = inset + Point(width, -extent.height - height / 2);
        if (piece->getType() == RenderType::Text) {
            // Its text is drawn here, and the piece is no node child.
            const auto& text = static_cast<const RenderLabelText&>(*piece);
            m_sketch.addText(text.getSetText(), text.getShownColor(), true).setPosition(position);
            piece->setPosition(position);
        } else {
            _show(*piece, position);
        }
        width += advance(line, place);
    }
    extent.width = std::max(extent.width, width);
    extent.height += height;
}

void RenderLabel::_setHilighted(bool hilighted) {
    RenderBlock::_setHilighted(hilighted);
    for (RenderBlock* piece : m_vComponents) piece->_setHilighted(hilighted);
}

void RenderLabel::_setPlaceholder(bool placeholder) {
    RenderBlock::_setPlaceholder(placeholder);
    for (RenderBlock* piece : m_vComponents) piece->_setPlaceholder(placeholder);
}

void RenderLabel::_removePlaceholders() {
    for (RenderBlock* piece : m_vComponents) {
        if (isSocket(piece)) piece->_removePlaceholders();
    }
}

// Searches

RenderBlock* RenderLabel::_childContainingPoint(Grab grab, Point origin) {
    const auto ask = [&](RenderBlock& piece, Point at) { return piece._childContainingPoint(grab, at); };
    // A reporter inside gets to answer before the lock of this label is tested.
    if (RenderBlock* reporter = askPieces(m_vComponents, origin, ask)) return reporter;

    // A block is grabbed by any of its labels.
    RenderBlock* grabbed = getBlockParent() && !getBlockParent()->isLabel() ? getBlockParent() : this;
    if (_isLocked() || !grabbed->getBlock() || grabbed->getBlock()->isUILocked()) return nullptr;
    const Point local = grab.point - origin;
    return local.x >= 0 && local.x < m_size.width && local.y >= -m_size.height && local.y < 0 ? grabbed : nullptr;
}

RenderLabelInput* RenderLabel::_inputContainingPoint(Point point, Point origin) {
    const auto ask = [&](RenderBlock& piece, Point at) { return piece._inputContainingPoint(point, at); };
    return _isLocked() ? nullptr : askPieces(m_vComponents, origin, ask);
}

AttachSpecs RenderLabel::_closestAttachment(const RenderBlock& dragged, Point origin) {
    // Statement blocks do not go into sockets, so a dragged one is turned away before the pieces
    // are asked.
    if (_isLocked() || isPlaceholder() || !dragged.isLabel()) return {};
    return askPieces(m_vComponents, origin,
                     [&](RenderBlock& piece, Point at) { return piece._closestAttachment(dragged, at); });
}

RenderBlock* RenderLabel::_findAmongParts(const runtime::Block* block) {
    return askPieces(m_vComponents, {}, [&](RenderBlock& piece, Point) { return piece._findRenderBlock(block); });
}

}
