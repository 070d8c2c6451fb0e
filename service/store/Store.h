#pragma once

#include "service/Options.h"
#include "service/store/Blobs.h"
#include "service/store/Content.h"
#include "service/store/Database.h"

#include <functional>
#include <mutex>
#include <span>

namespace service {

struct Area;

/// Everything that a handler works on: the tables, the blob files, the built content and the options.
class Store {
public:
    /// Opens the data folder, making it when it is new, and brings the areas' tables and seeds up to date.
    Store(Options setUp, std::span<const Area> areas);

    /// Runs one piece of work at a time. When it throws, neither its rows nor its blobs remain.
    void transaction(const std::function<void()>& work);

    /// Has every area delete what it keeps for this owner.
    void forget(const std::string& owner);

    const Options options;
    Database db;
    Blobs blobs;
    const Content content;

private:
    void _seedIfChanged(const Area& area);

    std::mutex m_mutex;
    std::vector<std::function<void(Store&, const std::string&)>> m_vForgetters;
};

}
