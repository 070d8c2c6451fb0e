#pragma once

#include <string>
#include <vector>

namespace editor {

/// A choice of a list editor: what the socket receives, and what the list shows.
struct DropDownItem {
    std::string value;
    std::string label;

    static DropDownItem create(std::string value) { return {value, std::move(value)}; }
    static DropDownItem create(std::string value, std::string label) { return {std::move(value), std::move(label)}; }
    const std::string& getValue() const { return value; }
    const std::string& getLabel() const { return label; }
    bool operator==(const DropDownItem&) const = default;
};

using DropDownItemV1 = DropDownItem;
using DropDownItems = std::vector<DropDownItem>;

}
