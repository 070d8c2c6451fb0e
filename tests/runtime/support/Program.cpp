/*
 * Turns a short text notation into the runtime's trees of blocks and labels, so that tests can
 * write programs as strings. The parser reads the text once from left to right, cutting what it
 * has read off the front of one view. Commands call sockets, sockets call reporters, and braces
 * lead back to commands, so nesting in the text becomes nesting in the tree. Unknown kinds and
 * malformed text throw `std::invalid_argument`.
 */
#include "tests/runtime/support/Program.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace test {

namespace {

using engine::makeRef;
using engine::Ref;
using runtime::Block;
using runtime::Label;

const std::map<std::string_view, std::string_view> kShortNames = {
    {"start", "registerFlagTrigger"},
    {"receive", "registerBroadcastTrigger"},
    {"def", "registerFunction"},
    {"set", "blockVarSet"},
    {"change", "blockVarChangeBy"},
    {"+", "valueOpAdd"},
    {"-", "valueOpSubtract"},
    {"*", "valueOpMultiply"},
    {"/", "valueOpDivide"},
    {"<", "valueOpLess"},
    {"=", "valueOpEqual"},
    {">", "valueOpGreater"},
};

constexpr std::string_view kUnknownMark = "?";

// The first character of a bare word picks the label's kind and the rest is its name: `$score`
// becomes a `valueVar` label named "score".
const std::map<char, std::string_view> kSigils = {
    {'$', "valueVar"}, {'@', "valueList"}, {'%', "valueParam"}, {'^', "valueScriptVar"}};

bool isKnownStep(std::string_view name) {
    return std::ranges::count(runtime::allSteps(), name, &runtime::StepInfo::name) > 0;
}

/// The step name that a word stands for. A word that stands for none is a mistake, unless it is marked with "?" as a
/// kind that the catalogue is meant to lack.
std::string stepName(std::string_view word, std::initializer_list<std::string> prefixes) {
    if (word.starts_with(kUnknownMark)) return std::string(word.substr(kUnknownMark.size()));
    if (kShortNames.contains(word)) return std::string(kShortNames.at(word));
    std::string capitalised(word);
    capitalised.front() = static_cast<char>(std::toupper(capitalised.front()));
    // The first prefix that gives a known step wins, so the callers' order matters: a command
    // `wait` is tried as `blockControlWait`, then `blockWait`, then `registerWait`. The word as
    // written comes last, which lets full step names through.
    for (const std::string& prefix : prefixes) {
        if (std::string name = prefix + capitalised; isKnownStep(name)) return name;
    }
    if (isKnownStep(word)) return std::string(word);
    throw std::invalid_argument(
        fmt::format("No block kind is called \"{}\"; write \"{}{}\" for an unknown one", word, kUnknownMark, word));
}

class Parser {
public:
    explicit Parser(std::string_view source) : m_sRest(source) {}

    std::vector<Ref<Block>> scripts() {
        std::vector<Ref<Block>> tops;
        for (Block* last = nullptr; _skip(" \n;"), !m_sRest.empty();) {
            const Ref<Block> block = _command();
            // A hat block starts a new script, and so does the first block whatever its kind.
            // Others are chained to the block before them, even across empty lines.
            if (last && !block->getStepInfo().hat) {
                last->setNext(block);
            } else {
                tops.push_back(block);
            }
            last = block;
        }
        return tops;
    }

    Ref<Label> socket() {
        if (_take("\"")) return Label::makeLiteral(_quoted());
        if (_take("(")) return _reporter();
        const std::string_view word = _word();
        // A sigil that stands alone is a literal, since no name follows it.
        if (word.size() == 1 || !kSigils.contains(word.front())) return Label::makeLiteral(word);
        const auto variable = makeRef<Label>(kSigils.at(word.front()));
        variable->setName(word.substr(1));
        return variable;
    }

private:
    void _skip(std::string_view characters) {
        // When nothing else is left the search gives `npos`, which the minimum turns into the
        // whole remaining length.
        m_sRest.remove_prefix(std::min(m_sRest.find_first_not_of(characters), m_sRest.size()));
    }

    bool _take(std::string_view token) {
        // Skips spaces but not line ends, so an opening brace, `elif` or `else` has to stand on
        // the line where the part before it ended. The spaces are gone even if the token is not
        // found.
        _skip(" ");
        const bool isNext = m_sRest.starts_with(token);
        if (isNext) m_sRest.remove_prefix(token.size());
        return isNext;
    }

    void _require(bool isWellFormed) const {
        if (!isWellFormed) throw std::invalid_argument("Malformed program before: " + std::string(m_sRest));
    }

    std::string_view _upTo(std::string_view delimiters) {
        const std::string_view text = m_sRest.substr(0, m_sRest.find_first_of(delimiters));
        m_sRest.remove_prefix(text.size());
        return text;
    }

    std::string_view _word() {
        _skip(" ");
        const std::string_view word = _upTo(" \n;(){}");
        _require(!word.empty());
        return word;
    }

    std::string_view _quoted() {
        const std::string_view text = _upTo("\"");
        _require(_take("\""));
        return text;
    }

    template <class T>
    Ref<T> _kind(std::initializer_list<std::string> prefixes) {
        const std::string_view word = _word();
        const size_t colon = word.find(':');
        // Only the first colon separates kind from name: `def:jump` makes a `registerFunction`
        // named "jump".
        const auto block = makeRef<T>(std::string_view(stepName(word.substr(0, colon), prefixes)));
        if (colon != word.npos) block->setName(word.substr(colon + 1));
        return block;
    }

    void _sockets(Label* label) {
        std::vector<Ref<Label>> sockets;
        while (_skip(" "), !m_sRest.empty() && m_sRest.find_first_of("\n;){}") != 0) sockets.push_back(socket());
        // The sockets are read before this check, so their text is consumed even when there is no
        // label to hold them. Without sockets the label keeps those it was made with.
        if (sockets.empty() || !label) return;
        label->setNumSockets(static_cast<int>(sockets.size()));
        // Literals are kept as their values, as a document's are.
        for (int index = 0; Label * each : sockets) {
            if (each->isLiteral()) {
                label->setLiteralAt(index++, each->getValue());
            } else {
                label->setSocketAt(index++, each);
            }
        }
    }

    Ref<Label> _reporter() {
        const auto reporter = _kind<Label>({"valueOp", "valueControl", "value"});
        _sockets(reporter);
        _require(_take(")"));
        return reporter;
    }

    /// After its opening brace.
    Ref<Block> _body() {
        Ref<Block> first;
        // Line ends are skipped first because `_take` would stop at them. An empty body returns
        // null, and a missing closing brace ends in the error that `_word` throws at the end of
        // the text.
        for (Block* last = nullptr; _skip(" \n;"), !_take("}");) {
            const Ref<Block> block = _command();
            last ? last->setNext(block) : void(first = block);
            last = block;
        }
        return first;
    }

    Ref<Block> _command() {
        const auto block = _kind<Block>({"blockControl", "block", "register"});
        _sockets(block->getLabel());
        if (_take("{")) block->setContainerAt(0, _body());
        if (block->getStepInfo().isIfElseBlock()) _elseArms(*block);
        return block;
    }

    void _elseArms(Block& block) {
        block.addContainerLabel(makeRef<Label>("nop", "wrapper", "else"));
        while (_take("elif ")) {
            const auto line = makeRef<Label>("nop", "wrapper", "else if {boolean}");
            _sockets(line);
            block.addContainer(line);
            _require(_take("{"));
            // The else arm stays the last container, so the newest `elif` is the one before it:
            // with three containers its body goes to index 1 and the else body to index 2.
            block.setContainerAt(block.getNumContainers() - 2, _body());
        }
        if (_take("else {")) block.setContainerAt(block.getNumContainers() - 1, _body());
    }

    std::string_view m_sRest;
};

}

std::vector<Ref<Block>> parseScripts(std::string_view source) {
    return Parser(source).scripts();
}

// Reads one socket and ignores whatever text follows it.
Ref<Label> parseExpression(std::string_view source) {
    return Parser(source).socket();
}

}
