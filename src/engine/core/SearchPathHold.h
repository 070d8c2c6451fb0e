#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A folder among the search paths for as long as its holder holds it, and not a moment after: the holder's leaving,
/// by whatever way, and its end take it out. Two holders of one folder each take out only their own entry.
class SearchPathHold {
public:
    SearchPathHold() = default;
    ~SearchPathHold() { release(); }
    SearchPathHold(const SearchPathHold&) = delete;
    SearchPathHold& operator=(const SearchPathHold&) = delete;

    /// Adds the folder, after letting go of the one held before. An empty folder adds nothing.
    void hold(std::string_view folder);
    /// Takes the folder out; once only, however often it is called.
    void release();
    bool isHeld() const { return m_bHeld; }

private:
    std::string m_sFolder;
    bool m_bHeld = false;
};

}
