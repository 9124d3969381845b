// An SQLite file layer for kill tests: it ends the process, as a kill would, just before the n-th
// change it is asked to make to a file (a write, a truncation, a sync or a deletion). Installed as
// the default layer, so every store opened afterwards in the process goes through it. Meant for a
// forked child: the parent then opens what the child left.
#pragma once

namespace tl::killvfs {

inline constexpr int kKilledExit = 77;  // the exit status of a process ended by the layer

// Installs the layer (once) and arms it: the process ends before change `n`; 0 never ends it.
void Install(int n);
// The changes made through the layer since it was installed.
int Changes();

}  // namespace tl::killvfs
