/*
 * Turns a request's body, taken in pieces of any size, into parameters, files or a plain body, and
 * holds it to the byte limits on the way. `FormReader::take` counts a piece and, for a multipart
 * form, feeds it to the `MultipartReader`, a state machine that calls back when a part begins and
 * when it has data. The callbacks fill the newest entry in the list of parts and return false to
 * refuse. Refusals wait in two flags and a stored exception until `finish`, called after the last
 * `take`, throws them or moves the parts into the request.
 */
#include "service/http/FormReader.h"

#include "service/http/ApiError.h"
#include "service/http/HeaderText.h"

#include <algorithm>
#include <cctype>

namespace service {
namespace {

constexpr std::size_t kMaxBoundaryBytes = 70;
constexpr std::size_t kMaxPartHeaderBytes = 8 << 10;
constexpr std::size_t kMaxFormParts = 64;

/// The parameters of a header such as `form-data; name="a"; filename="b.zip"`, by lower-case name; quotes and their
/// escapes taken off.
std::map<std::string, std::string> headerParameters(std::string_view value) {
    std::map<std::string, std::string> found;
    std::size_t i = value.find(';');
    while (i != std::string_view::npos && i < value.size()) {
        ++i;
        const std::size_t equals = value.find('=', i);
        const std::size_t nextSemicolon = value.find(';', i);
        // A parameter without a value is passed over: in `form-data; x; name="a"` the next equals
        // sign lies beyond the next semicolon, so it belongs to a later parameter.
        if (equals == std::string_view::npos || equals > nextSemicolon) {
            i = nextSemicolon;
            continue;
        }
        const std::string name = lowerCase(trimmed(value.substr(i, equals - i)));
        std::size_t at = equals + 1;
        while (at < value.size() && value[at] == ' ') ++at;
        std::string parameter;
        if (at < value.size() && value[at] == '"') {
            for (++at; at < value.size() && value[at] != '"'; ++at) {
                if (value[at] == '\\' && at + 1 < value.size()) ++at;
                parameter += value[at];
            }
            // Searching from the closing quote keeps the semicolon in `name="a;b"` from ending the
            // value. Without a closing quote nothing is found, and the loop ends.
            i = value.find(';', at);
        } else {
            const std::size_t end = value.find(';', at);
            parameter = trimmed(value.substr(at, end == std::string_view::npos ? value.npos : end - at));
            i = end;
        }
        // Of two parameters with the same name, the first wins.
        found.try_emplace(name, std::move(parameter));
    }
    return found;
}

}

std::optional<std::string> MultipartReader::boundaryOf(std::string_view contentType) {
    const std::size_t semicolon = contentType.find(';');
    if (lowerCase(trimmed(contentType.substr(0, semicolon))) != "multipart/form-data") return std::nullopt;
    const auto parameters = headerParameters(contentType);
    const auto boundary = parameters.find("boundary");
    // An empty boundary would leave a delimiter that matches any line beginning with two hyphens.
    if (boundary == parameters.end() || boundary->second.empty() || boundary->second.size() > kMaxBoundaryBytes) {
        return std::nullopt;
    }
    return boundary->second;
}

MultipartReader::MultipartReader(std::string_view boundary, PartBegins partBegins, Data data)
    : m_sDelimiter("\r\n--" + std::string(boundary)),
      m_partBegins(std::move(partBegins)),
      m_data(std::move(data)),
      m_sPending("\r\n") {}  // so that a delimiter at the very start reads like any other

bool MultipartReader::feed(std::string_view bytes) {
    if (m_state == State::Failed) return false;
    if (m_state == State::Done) return true;  // what follows the form is left out
    m_sPending.append(bytes);
    // One piece may hold several parts or a single byte of a delimiter, so steps run until one
    // asks for more bytes.
    while (m_state != State::Done && m_state != State::Failed && _step()) {
    }
    return m_state != State::Failed;
}

/// Takes one step on the pending bytes; false when it needs more of them.
bool MultipartReader::_step() {
    switch (m_state) {
        case State::Preamble:
        case State::Data: {
            const std::size_t found = m_sPending.find(m_sDelimiter);
            // With no delimiter in sight, the tail that may be the start of one is held back. For
            // the 5-byte delimiter `\r\n--b` and 12 pending bytes, 8 are released and 4 wait for
            // the next piece.
            const std::size_t safe = found != std::string::npos ? found
                                     : m_sPending.size() >= m_sDelimiter.size()
                                         ? m_sPending.size() - m_sDelimiter.size() + 1
                                         : 0;
            // The view points into the pending bytes, so the callback has to run before they are
            // erased. Bytes of the preamble are dropped without a call, and a part without data
            // makes none.
            if (m_state == State::Data && safe > 0 && !m_data({m_sPending.data(), safe})) return _fail();
            if (found == std::string::npos) {
                m_sPending.erase(0, safe);
                return false;
            }
            m_sPending.erase(0, found + m_sDelimiter.size());
            m_state = State::AfterDelimiter;
            return true;
        }
        case State::AfterDelimiter:
            // Two bytes tell the closing delimiter from one that opens a part; a lone hyphen or
            // carriage return has to wait.
            if (m_sPending.size() < 2) return false;
            if (m_sPending.starts_with("--")) {
                m_state = State::Done;
                m_sPending.clear();
                return false;
            }
            if (!m_sPending.starts_with("\r\n")) return _fail();
            m_sPending.erase(0, 2);
            m_state = State::Headers;
            return true;
        case State::Headers: {
            // A part without headers has just the blank line, which the search for two line breaks
            // in a row would miss; `end` is then 0.
            const std::size_t end = m_sPending.starts_with("\r\n") ? 0 : m_sPending.find("\r\n\r\n");
            if (end == std::string::npos) return m_sPending.size() > kMaxPartHeaderBytes ? _fail() : false;
            if (end > kMaxPartHeaderBytes) return _fail();
            Part part;
            std::string_view headers = std::string_view(m_sPending).substr(0, end);
            while (!headers.empty()) {
                const std::size_t lineEnd = headers.find("\r\n");
                const std::string_view line = headers.substr(0, lineEnd);
                headers.remove_prefix(lineEnd == std::string_view::npos ? headers.size() : lineEnd + 2);
                const std::size_t colon = line.find(':');
                if (colon == std::string_view::npos) return _fail();
                if (lowerCase(trimmed(line.substr(0, colon))) != "content-disposition") continue;
                const auto parameters = headerParameters(line.substr(colon + 1));
                if (const auto name = parameters.find("name"); name != parameters.end()) part.name = name->second;
                if (const auto file = parameters.find("filename"); file != parameters.end())
                    part.fileName = file->second;
            }
            // Takes off the lone blank line, or the last header's line break and the blank line
            // after it.
            m_sPending.erase(0, end == 0 ? 2 : end + 4);
            if (!m_partBegins(part)) return _fail();
            m_state = State::Data;
            return true;
        }
        case State::Done:
        case State::Failed: return false;
    }
    return false;
}

// Returns false so that a step can end with it. The state is final: `feed` refuses whatever comes
// later.
bool MultipartReader::_fail() {
    m_state = State::Failed;
    m_sPending.clear();
    return false;
}

FormReader::FormReader(Request& request, std::size_t maxBytes, std::size_t maxBytesInMemory,
                       std::filesystem::path incoming)
    : m_request(request), m_incoming(std::move(incoming)), m_iLeft(maxBytes), m_iLeftInMemory(maxBytesInMemory) {
    const std::optional<std::string> boundary = MultipartReader::boundaryOf(request.header("content-type"));
    if (!boundary) {
        // A multipart body that cannot be split is refused at the first `take` instead of being
        // kept as a plain body.
        if (request.header("content-type").starts_with("multipart/")) m_bDamaged = true;
        return;
    }
    // The callbacks hold `this`, so the `FormReader` must stay at one address while the form is
    // read.
    m_multipart.emplace(
        *boundary,
        [this](const MultipartReader::Part& begun) {
            if (m_vParts.size() == kMaxFormParts) return false;
            Part& added = m_vParts.emplace_back(Part{{begun.name, begun.fileName}, {}});
            if (!begun.fileName.empty()) {
                _keepingRoom([&] { added.upload.file = std::make_shared<TemporaryFile>(m_incoming); });
            }
            return true;
        },
        [this](std::string_view bytes) {
            Part& part = m_vParts.back();
            return part.upload.fileName.empty() ? _keep(bytes, part.text) : _keep(bytes, part.upload);
        });
}

bool FormReader::take(std::string_view bytes) {
    if (m_bExceeded || m_bDamaged || !_count(bytes.size())) return false;
    if (!m_multipart) return _keep(bytes, m_request.body);
    if (!m_multipart->feed(bytes)) {
        // The reader's false does not say why it stopped. A limit hit in `_keep` has set
        // `m_bExceeded` by now; anything else, such as a 65th part, counts as damage.
        m_bDamaged = !m_bExceeded;
        return false;
    }
    return true;
}

void FormReader::finish(bool arrivedWhole) {
    // The order picks the refusal: size first, then damage, and a full disk only for a body that
    // arrived whole.
    if (m_bExceeded) throw ApiError(Status::PayloadTooLarge, "The request is too large.");
    if (m_bDamaged || !arrivedWhole || (m_multipart && !m_multipart->isComplete())) {
        throw ApiError(Status::BadRequest, "The request did not arrive whole.");
    }
    if (m_pNoRoom) std::rethrow_exception(m_pNoRoom);
    if (m_multipart) {
        for (Part& part : m_vParts) {
            if (part.upload.file) {
                m_request.uploads.push_back(std::move(part.upload));
            } else if (part.upload.fileName.empty()) {
                // A name that is already among the parameters keeps its value.
                m_request.params.try_emplace(part.upload.field, std::move(part.text));
            }
        }
    } else if (m_request.header("content-type").starts_with("application/x-www-form-urlencoded")) {
        m_request.addParams(m_request.body);
    }
}

bool FormReader::_count(std::size_t size) {
    // Compared before subtracting, since the unsigned remainder would wrap: with 10 bytes left, 11
    // are refused and 10 leave 0.
    m_bExceeded = size > m_iLeft;
    if (m_bExceeded) return false;
    m_iLeft -= size;
    return true;
}

bool FormReader::_keep(std::string_view bytes, std::string& into) {
    m_bExceeded = bytes.size() > m_iLeftInMemory;
    if (m_bExceeded) return false;
    m_iLeftInMemory -= bytes.size();
    // Once the disk is full, text still counts against the limit but is not stored, as `finish`
    // will throw anyway.
    if (!m_pNoRoom) into.append(bytes);
    return true;
}

bool FormReader::_keep(std::string_view bytes, Upload& into) {
    // Dropped bytes still return true, or the reader would stop and the form would pass for
    // damaged.
    if (m_pNoRoom || !into.file) return true;
    _keepingRoom([&] { std::const_pointer_cast<TemporaryFile>(into.file)->append(bytes); });
    into.size += bytes.size();
    return true;
}

// Runs work that needs the disk and stores the error if the disk is full; other exceptions pass
// through to the caller. Later work is then skipped, so `finish` rethrows the first such error.
void FormReader::_keepingRoom(const std::function<void()>& work) {
    if (m_pNoRoom) return;
    try {
        work();
    } catch (const std::exception& error) {
        if (!isDiskFull(error)) throw;
        m_pNoRoom = std::current_exception();
    }
}

}
