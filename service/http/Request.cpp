/*
 * Turns the encoded text of a request into parameters and gives handlers checked access to them.
 * Forms are split into pairs first and decoded afterwards, so an escaped "&" or "=" stays part of
 * its value. The accessors build on one lookup that answers a fallback for an absent name, and
 * those that insist on a value throw a bad request.
 */
#include "service/http/Request.h"

#include "service/http/ApiError.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace service {
namespace {

constexpr int kHexadecimal = 16;
constexpr std::size_t kMaxParams = 1000;

// The whole text must be the number: "12a", "+5", an empty text and a value too large for the type
// all give nothing.
template <class Number>
std::optional<Number> parseWhole(std::string_view text, int base = 10) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::string decodeParam(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be there: "%41" becomes "A", while "%4" at the end and "%zz" stay as
        // they are.
        const bool escaped = text[i] == '%' && i + 2 < text.size();
        if (const auto byte = escaped ? parseWhole<unsigned char>(text.substr(i + 1, 2), kHexadecimal) : std::nullopt) {
            decoded += static_cast<char>(*byte);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

/// Removes and answers the text up to the first separator.
std::string_view takeUntil(std::string_view& text, char separator) {
    const std::string_view piece = text.substr(0, text.find(separator));
    // The separator goes too: "a=1&b" leaves "b". Without a separator the piece is the whole text,
    // and the minimum keeps the removal within it.
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

std::string lookUp(const Request::Texts& texts, std::string_view name, std::string_view fallback = {}) {
    const auto found = texts.find(name);
    return found == texts.end() ? std::string(fallback) : found->second;
}

}

void Request::addParams(std::string_view form) {
    if (form.starts_with('?')) form.remove_prefix(1);
    // The limit counts the distinct names held, including those from earlier calls.
    while (!form.empty() && params.size() < kMaxParams) {
        std::string_view pair = takeUntil(form, '&');
        const std::string_view name = takeUntil(pair, '=');
        // An existing name keeps its value, so the form that is added first wins. A name without
        // "=" gets an empty value.
        if (!name.empty()) params.try_emplace(decodeParam(name), decodeParam(pair));
    }
}

std::string Request::text(std::string_view name, std::string_view fallback) const {
    return lookUp(params, name, fallback);
}

std::string Request::required(std::string_view name) const {
    std::string value = text(name);
    if (value.empty()) throw ApiError(Status::BadRequest, fmt::format("The parameter \"{}\" is missing.", name));
    return value;
}

std::int64_t Request::integer(std::string_view name, std::int64_t fallback) const {
    const std::string value = text(name);
    if (value.empty()) return fallback;
    if (const auto number = parseWhole<std::int64_t>(value)) return *number;
    throw ApiError(Status::BadRequest, fmt::format("The parameter \"{}\" is not a whole number.", name));
}

std::string Upload::bytes() const {
    // An empty upload is answered without touching `file`.
    return size == 0 ? std::string() : readFile(path());
}

const Upload& Request::upload(std::string_view field) const {
    const auto found = std::ranges::find(uploads, field, &Upload::field);
    if (found == uploads.end()) throw ApiError(Status::BadRequest, fmt::format("The file \"{}\" is missing.", field));
    return *found;
}

std::string Request::header(std::string_view lowerCaseName) const {
    return lookUp(headers, lowerCaseName);
}

std::string Request::token() const {
    constexpr std::string_view kPrefix = "t=";
    const std::string value = header("x-vexlor-authorization");
    // A header without the prefix counts as signed out, just like an absent one.
    return value.starts_with(kPrefix) ? value.substr(kPrefix.size()) : std::string();
}

std::string encodeParam(std::string_view value) {
    std::string encoded;
    for (const char c : value) {
        // `std::isalnum` is undefined for negative values, which a plain `char` may hold. Text
        // goes byte by byte, so "é" in UTF-8 becomes "%C3%A9", and a space becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

}
