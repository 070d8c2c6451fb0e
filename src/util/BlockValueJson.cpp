/*
 * Converts block values from and to RapidJSON values and compact text. Reading recurses through a
 * parsed document and builds new values from it. Writing goes through one `Emitter`, which feeds
 * either a document or a text writer, and a `ValueWalk` keeps it from following a list or an
 * object into itself. `BlockValue` uses the variant with a walk passed in for objects inside its
 * own text form.
 */
#include "util/BlockValueJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

#include "util/ValueTable.h"
#include "util/ValueWalk.h"

namespace runtime {

namespace {

using Type = BlockValue::Type;
using rapidjson::SizeType;

// Uses the stored length, so zero bytes inside a string are kept. The view lasts only as long as
// the JSON value.
std::string_view textOf(const rapidjson::Value& json) {
    return {json.GetString(), json.GetStringLength()};
}

BlockValue read(const rapidjson::Value& json, int depth) {
    // The order matters: `IsNumber` holds for integers too, so `IsInt` has to come first. 7 stays
    // an integer, while 3000000000 does not fit and becomes a double.
    if (json.IsBool()) return json.GetBool();
    if (json.IsInt()) return json.GetInt();
    if (json.IsNumber()) return json.GetDouble();
    if (json.IsString()) return textOf(json);
    // Comes after the scalars, which are therefore read at any depth; only arrays and objects that
    // are too deep become nil. This also bounds the recursion.
    if (json.IsNull() || depth >= ValueWalk::kMaxDepth) return {};

    if (json.IsArray()) {
        ValueList items;
        items.reserve(json.Size());
        for (const auto& item : json.GetArray()) items.push_back(read(item, depth + 1));
        return BlockValue::createList(std::move(items));
    }
    ValueTable entries;
    for (const auto& member : json.GetObject()) {
        if (!textOf(member.name).empty()) entries.set(textOf(member.name), read(member.value, depth + 1));
    }
    return BlockValue::createObj(std::move(entries));
}

/// Sends a value to a RapidJSON handler, until `isFull` says that there has been enough.
template <class Handler, class IsFull>
class Emitter {
public:
    Emitter(Handler& handler, ValueWalk& walk, IsFull isFull) : m_handler(handler), m_walk(walk), m_isFull(isFull) {}

    // False means that writing should stop, and every level passes it up at once.
    bool emit(const BlockValue& value) {
        switch (value.getType()) {
            case Type::Integer: return m_handler.Int(value.getInteger());
            case Type::Boolean: return m_handler.Bool(value.getBoolean());
            case Type::Nil: return m_handler.Null();
            case Type::Text: return _emitText(value.getString());
            case Type::Double: return _emitDouble(value);
            case Type::List:
            case Type::Object: break;
        }
        // `visit` lives until the nested call has returned, so the value counts as being walked
        // while its contents are written.
        const auto visit = m_walk.enter(value);
        if (!visit) return m_handler.Null();
        return value.isList() ? _emitList(*value.getList()) : _emitObject(*value.getEntries());
    }

private:
    bool _emitText(const std::string& text) {
        // The `true` asks for a copy: the strings passed in are temporaries, and a document would
        // otherwise keep pointers to them.
        return m_handler.String(text.c_str(), static_cast<SizeType>(text.size()), true);
    }

    bool _emitDouble(const BlockValue& value) {
        // The writer refuses NaN and infinities by default, so they go out as texts. NaN is
        // spelled out here because `getString` could show its sign.
        if (std::isnan(value.getDouble())) return _emitText("nan");
        return std::isinf(value.getDouble()) ? _emitText(value.getString()) : m_handler.Double(value.getDouble());
    }

    bool _emitList(const ValueList& items) {
        m_handler.StartArray();
        for (const BlockValue& item : items) {
            // Leaves the array unclosed when it stops early. That happens with the size limit,
            // where the text is too long already and gets cut by `getString`.
            if (m_isFull() || !emit(item)) return false;
        }
        return m_handler.EndArray(static_cast<SizeType>(items.size()));
    }

    bool _emitObject(const ValueTable& entries) {
        m_handler.StartObject();
        for (const auto& entry : entries) {
            // Names go out as plain strings, since RapidJSON tells names from values by their
            // position in the object.
            if (m_isFull() || !_emitText(entry.name.str()) || !emit(entry.value)) return false;
        }
        return m_handler.EndObject(static_cast<SizeType>(entries.size()));
    }

    Handler& m_handler;
    ValueWalk& m_walk;
    IsFull m_isFull;
};

}

BlockValue makeBlockValue(const rapidjson::Value& json) {
    return read(json, 0);
}

std::optional<BlockValue> parseBlockValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    rapidjson::Document document;
    // The iterative parser needs no stack for nesting, so a deeply nested text cannot exhaust it
    // before `read` applies its depth limit.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (document.HasParseError()) return std::nullopt;
    return makeBlockValue(document);
}

rapidjson::Value getFromBlockValue(const BlockValue& value, rapidjson::Document::AllocatorType& allocator) {
    ValueWalk walk;
    auto generate = [&](rapidjson::Document& handler) {
        return Emitter(handler, walk, [] { return false; }).emit(value);
    };
    rapidjson::Document document(&allocator);
    // `Populate` lets the document build itself from the emitted events. Its contents lie in the
    // caller's allocator, so they outlast the local document but not that allocator.
    return std::move(static_cast<rapidjson::Value&>(document.Populate(generate)));
}

std::string toJsonText(const BlockValue& value) {
    ValueWalk walk;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    Emitter(writer, walk, [] { return false; }).emit(value);
    return {buffer.GetString(), buffer.GetSize()};
}

std::string toJsonText(const BlockValue& value, ValueWalk& walk) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    // Only this buffer is measured, not the text that the caller has gathered so far. The passed
    // walk already knows the lists around this object, so a way back to one of them is noticed.
    Emitter(writer, walk, [&] { return buffer.GetSize() > BlockValue::kMaxTextBytes; }).emit(value);
    return {buffer.GetString(), buffer.GetSize()};
}

}
