#pragma once

#include <filesystem>
#include <iosfwd>

namespace service {

class Store;

/// Copies the tables and the project files into a new folder, as they stood at one moment, while services go on
/// using them: `service.db` from SQLite, or `database.dump` from PostgreSQL (for pg_restore), and the files that those
/// tables name under `blobs/`. docs/service.md tells how to restore it. Throws when the copy is not whole.
void backUp(Store& store, const std::filesystem::path& into, std::ostream& out);

}
