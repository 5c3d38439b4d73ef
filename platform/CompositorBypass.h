#pragma once

#include <cstdint>

namespace platform {

// Asks a compositor to leave the full-screen window `window` (its id in the window system) alone,
// so that its frames are flipped onto the screen as they are, without a frame of the
// compositor's own between: _NET_WM_BYPASS_COMPOSITOR set to 1. Does nothing off X11.
void AskCompositorBypass(std::uintptr_t window);

} // namespace platform
