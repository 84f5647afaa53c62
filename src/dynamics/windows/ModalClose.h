// The closing rule of the dynamics windows: none closes while an exchange
// sequence runs.
#pragma once

namespace dynamics {

// False, after telling the user, while CommIdle is False; else True.
bool ModalMayClose();

} // namespace dynamics
