// The game reads no typed text: its keys are Escape, F11, Alt+Enter and
// Ctrl+Q, which SDL reports by key, never through the input method. Yet when
// SDL opens the X input method, libX11 parses the locale's whole Compose
// table (en_US.UTF-8's has thousands of sequences), about a tenth of a
// window's start. Pointing libX11 at an empty table skips that; a table the
// player chose (XCOMPOSEFILE already set) is kept.
#pragma once

namespace desktop {

// Changes the environment, so it runs before any thread starts.
void leaveComposeTableUnread();

}  // namespace desktop
