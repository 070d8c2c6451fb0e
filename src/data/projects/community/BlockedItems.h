#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

/// The latest community items that the user has reported, which the lists leave out. Make one where it is needed:
/// it reads its preference then, and writes the whole list back at every change.
class BlockedItems {
public:
    void block(std::string_view id);
    bool isBlocked(std::string_view id) const;
    void clear();

protected:
    explicit BlockedItems(std::string_view key) : m_sKey(key) { loadAndDeserialize(); }

private:
    void loadAndDeserialize();
    void serializeAndPersist() const;

    std::string m_sKey;
    std::vector<std::string> m_vIds;  // the oldest first
};

struct BlockedProjects : BlockedItems {
    BlockedProjects() : BlockedItems("published.blocked") {}
};

struct BlockedMCAddons : BlockedItems {
    BlockedMCAddons() : BlockedItems("published.blocked.mcaddons") {}
};

}
