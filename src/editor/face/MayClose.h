// The close refusal every window opened from an editor shares.
#pragma once

namespace editor {

// False, after saying so, while an exchange with the processor runs.
bool MayCloseWindow();

} // namespace editor
