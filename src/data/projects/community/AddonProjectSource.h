#pragma once

#include <string>

#include "engine/core/Object.h"

namespace data {

/// What the project store needs of an add-on category, to list the projects of that add-on's publisher.
class AddonProjectSource : public engine::Object {
public:
    /// The category's own folder, ending in a slash.
    virtual std::string getCacheDir() const = 0;
    /// May be empty.
    virtual std::string getUserMCAddonId() const = 0;

    std::string getProjectsDir() const { return getCacheDir() + "_vxlrprojects/"; }
};

}
