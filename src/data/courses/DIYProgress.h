#pragma once

#include <string_view>

namespace data {

/// How far a child has come in a step tutorial.
struct DIYProgress {
    /// Leaves the record as it is when the file does not read.
    bool read(std::string_view path);
    bool write(std::string_view path) const;

    int currentStep = 0;
    bool completed = false;
};

}
