/*
 * Turns Expat's callbacks into calls on a listener. Text gathers in a `Reading` until the next tag
 * starts or ends, and is delivered before that tag, which keeps document order. The whole document
 * is parsed in one call.
 */
#include "engine/core/SaxParser.h"

#include <expat.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// 16777216 bytes, which also keeps the size within the int that `XML_Parse` takes.
constexpr size_t kMaxDocumentSize = 16 << 20;

/// Joins the pieces in which Expat hands over a run of text.
struct Reading {
    SaxListener& listener;
    std::string text;

    static Reading& of(void* userData) { return *static_cast<Reading*>(userData); }

    Reading& flushText() {
        // Only the test ignores white space: text with anything else in it is passed on untrimmed.
        // The view is good only during the call, as the buffer is cleared next.
        if (text.find_first_not_of(" \t\r\n") != std::string::npos) listener.textHandler(text);
        text.clear();
        return *this;
    }
};

void elementStarted(void* reading, const char* name, const char** pairs) {
    SaxListener::Attributes attributes;
    // Expat passes names and values alternately, with a null after the last pair.
    for (; *pairs; pairs += 2) attributes.set(pairs[0], pairs[1]);
    Reading::of(reading).flushText().listener.startElement(name, attributes);
}

void elementEnded(void* reading, const char* name) {
    Reading::of(reading).flushText().listener.endElement(name);
}

void textArrived(void* reading, const char* text, int length) {
    Reading::of(reading).text.append(text, length);
}

}

bool SaxParser::parse(std::string_view xml, SaxListener& listener) {
    if (xml.size() > kMaxDocumentSize) {
        log("XML text too large: {} bytes", xml.size());
        return false;
    }

    // Naming the encoding here overrides the one that the document declares.
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    Reading reading{listener};
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), elementStarted, elementEnded);
    XML_SetCharacterDataHandler(parser.get(), textArrived);
    // `XML_TRUE` marks this as the final piece, so an element left open is an error.
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK) return true;

    // Text before the fault is still waiting, as no tag followed to deliver it.
    reading.flushText();
    log("bad XML in line {}: {}", XML_GetCurrentLineNumber(parser.get()),
        XML_ErrorString(XML_GetErrorCode(parser.get())));
    return false;
}

}
