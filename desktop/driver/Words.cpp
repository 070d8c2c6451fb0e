/*
 * Cuts a script line into words by consuming a view from the front: blanks are skipped, then one
 * word is taken, until the line or its code part ends. The helpers share that view, so each goes
 * on where the last stopped.
 */
#include "desktop/driver/Words.h"

#include <algorithm>

#include "desktop/host/automation/Robot.h"

namespace desktop {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kEscapedInQuotes = "\"\\$`";

char take(std::string_view& rest) {
    if (rest.empty()) throw AutomationError("the line ends inside a quote or after a backslash");
    const char first = rest.front();
    rest.remove_prefix(1);
    return first;
}

bool startsWithOneOf(std::string_view text, std::string_view letters) {
    return text.find_first_of(letters) == 0;
}

void takeQuoted(std::string_view& rest, char quote, std::string& word) {
    for (char letter = take(rest); letter != quote; letter = take(rest)) {
        // Before other letters the backslash stays: "a\n" keeps both characters, while "a\"b"
        // yields a"b.
        const bool escapes = quote == '"' && letter == '\\' && startsWithOneOf(rest, kEscapedInQuotes);
        word += escapes ? take(rest) : letter;
    }
}

std::string takeWord(std::string_view& rest) {
    std::string word;
    // Quotes do not end a word: a"b c"d is the one word ab cd, and "" alone gives an empty word.
    while (!rest.empty() && !startsWithOneOf(rest, kBlanks)) {
        const char letter = take(rest);
        if (letter == '"' || letter == '\'')
            takeQuoted(rest, letter, word);
        else
            word += letter == '\\' ? take(rest) : letter;
    }
    return word;
}

}

Words splitWords(std::string_view line) {
    Words words;
    while (true) {
        line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
        if (line.empty() || line.starts_with('#')) return words;
        words.push_back(takeWord(line));
    }
}

}
