#pragma once

#include "service/http/Request.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace service {

/// Reads a multipart form as it arrives, in pieces of any size. Nothing of it stays in memory but a part's headers
/// and the bytes that may begin a delimiter.
class MultipartReader {
public:
    struct Part {
        std::string name;
        std::string fileName;  ///< empty for a field that is not a file
    };
    /// Each returns false to stop reading.
    using PartBegins = std::function<bool(const Part&)>;
    using Data = std::function<bool(std::string_view)>;

    /// The boundary of a "multipart/form-data" content type; none for another type or a bad boundary.
    static std::optional<std::string> boundaryOf(std::string_view contentType);

    MultipartReader(std::string_view boundary, PartBegins partBegins, Data data);

    /// False when the form is damaged or a callback stopped it.
    bool feed(std::string_view bytes);
    /// Whether the form has come to its closing delimiter.
    bool isComplete() const { return m_state == State::Done; }

private:
    enum class State { Preamble, AfterDelimiter, Headers, Data, Done, Failed };

    bool _step();
    bool _fail();

    std::string m_sDelimiter;
    PartBegins m_partBegins;
    Data m_data;
    State m_state = State::Preamble;
    std::string m_sPending;
};

/// Takes a request's body as it arrives and puts what it holds into the request: the parameters of a form, the
/// files of a multipart form on disk as they come, any other body as it is. Counts it against the limits of the
/// options: the whole body, and the part that stays in memory.
///
/// An upload that finds no room on the disk is read to its end all the same and kept nowhere, so that the client hears
/// why only once it has sent the whole body and the connection can carry its next request.
class FormReader {
public:
    FormReader(Request& request, std::size_t maxBytes, std::size_t maxBytesInMemory, std::filesystem::path incoming);

    /// False once the body is refused: the rest need not be read.
    bool take(std::string_view bytes);
    /// Throws the refusal: an `ApiError`, or the error of a full disk. `arrivedWhole` is whether the body came to its
    /// end.
    void finish(bool arrivedWhole);

private:
    bool _count(std::size_t size);
    bool _keep(std::string_view bytes, std::string& into);
    bool _keep(std::string_view bytes, Upload& into);
    void _keepingRoom(const std::function<void()>& work);

    struct Part {
        Upload upload;
        std::string text;
    };

    Request& m_request;
    std::filesystem::path m_incoming;
    std::size_t m_iLeft;
    std::size_t m_iLeftInMemory;
    bool m_bExceeded = false;
    bool m_bDamaged = false;
    std::exception_ptr m_pNoRoom;
    std::optional<MultipartReader> m_multipart;
    std::vector<Part> m_vParts;
};

}
