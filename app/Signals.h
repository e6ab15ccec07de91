#pragma once
// SIGINT and SIGTERM end the game the way closing its window does: the frame loop sees the request
// and the game quits normally, saving first. A second signal ends it at once.

namespace brivantix {

// Leaves alone a signal that was ignored when the game started (a background job's SIGINT).
void QuitOnSignals();
bool QuitSignalled();

}  // namespace brivantix
