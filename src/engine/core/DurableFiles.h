#pragma once

// The one way that files are written, so that a power cut at any moment leaves each file whole, old or new. A file
// system may keep a rename and lose the data before it, or lose a new name whose folder was never synced: so the
// bytes go to a draft beside the file, the draft is synced, renamed over the file, and the folder is synced.

#include <string>
#include <string_view>

namespace engine::durable {

/// Drafts and other unfinished work begin with this, followed by the id of the process at work. Listings hide them.
inline constexpr std::string_view kDraftPrefix = ".unfinished-";

/// A path in `dir` (empty or ending in a slash) that no other draft has, in this process or another.
std::string draftPathIn(std::string_view dir);
/// The folder that holds `path`, with a final slash; "./" for a bare name.
std::string folderOf(std::string_view path);

/// Makes what was created, renamed or removed in a folder stay after a power cut. On failure `errno` says why.
bool syncDir(std::string_view dir);
/// What a rename did. When a folder's sync fails after it, the new name is there, yet a power cut may undo it.
enum class Renamed { No, NotForGood, ForGood };
/// Renames, then syncs the folder of the new name, and of the old one when that is another. On failure `errno`
/// says why.
Renamed renameForGood(std::string_view from, std::string_view to);
/// Whether the new name is there for good. A caller that goes another way when this fails asks `renameForGood`
/// first: the old name may be gone already.
bool rename(std::string_view from, std::string_view to);
/// Creates or replaces the file with all of `bytes`, or leaves it as it was. On failure `errno` says why.
bool replaceFile(std::string_view path, std::string_view bytes);

}
