#pragma once

namespace appui {

/// Hears the answer that a gate's panel was given.
class ParentalGateListener {
public:
    virtual ~ParentalGateListener() = default;

    virtual void onParentalApproval(bool approved) = 0;
};

}
