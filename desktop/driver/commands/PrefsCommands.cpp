// The app's preferences, as they stand.

#include "data/storage/Prefs.h"
#include "desktop/driver/Driver.h"

namespace desktop {
namespace {

// Answers with one key's value, read straight from the shared preferences at the moment of the
// call.
void readPreference(Call& call) {
    call.reply.set("value", data::Prefs::prefs()->getValue(call.args[0]));
}

const Commands kCommands{
    {"pref KEY", "value: the preference of that key, empty when it is not set", readPreference},
};

}
}
