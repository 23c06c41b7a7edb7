#pragma once
// The dialog that tells the broker why the program does not start and what to do.
#include "app/start_refusal.hpp"

namespace talvera::gtk {

// Shows the refusal in a modal message dialog and returns once it is closed; returns at once
// when there is no display to show it on.
void showStartRefusal(const app::StartRefusal& refusal);

}  // namespace talvera::gtk
