#pragma once

// The English choice lists as a template for translators.

#include <string>

namespace editor {

/// An object from "list:entry" to the entry, without the lists that are mathematics in every language.
std::string serializeChoicesAsJson();
/// Writes that to "/tmp/choices.json".
bool debugSerializeChoicesAsJson();

}
