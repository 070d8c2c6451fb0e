#pragma once

#include <stdexcept>
#include <string>

namespace service {

enum class Status {
    Ok = 200,
    Found = 302,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    Conflict = 409,
    PayloadTooLarge = 413,
    UriTooLong = 414,
    UnsupportedMediaType = 415,
    RangeNotSatisfiable = 416,
    TooManyRequests = 429,
    HeaderFieldsTooLarge = 431,
    InternalError = 500,
    InsufficientStorage = 507,
};

/// Ends a request from anywhere inside its handler: its changes are undone and the caller gets the "error" object.
class ApiError : public std::runtime_error {
public:
    ApiError(Status status, const std::string& message) : std::runtime_error(message), m_status(status) {}

    Status status() const { return m_status; }

private:
    Status m_status;
};

}
