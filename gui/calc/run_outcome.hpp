#pragma once

namespace corvane {

// How a calculation ended. Completed: the cases ran and the results table was built. Stopped: an input
// error, a failed library call, a set-up error or the progress dialog's Cancel ended it, and the results
// are stale. NotStarted: a calculation was already in progress, so nothing was done.
enum class RunOutcome { Completed, Stopped, NotStarted };

}  // namespace corvane
