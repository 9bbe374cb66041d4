#pragma once
// The working folder of one running program. The library writes its FAD details, echo listings and debug
// dump under fixed names into the current folder, so every running program (two windows, two batch jobs)
// works in a folder of its own: "<pid>-<start stamp>" in the per-user folder ("work" in the user's
// application data folder, else a folder of the user's in the temporary folder). A lock file beside it
// ("<name>.lock", taken before the folder is made and held while the program runs) tells a live program's
// folder from one left by a program that has ended.
#include <QString>

namespace corvane {

// This program's working folder with its trailing separator, made on the first call together with its
// lock; the same folder on every later call. Folders of ended programs are removed on that first call.
// At the program's normal end the folder is removed with everything in it. Falls back to the per-user
// folder itself (then the temporary folder) when no folder of its own can be made.
QString userWorkFolder();

// The library's debug dump is for people to read: at the program's end its folder is kept, renamed
// "debug-<name>" (clearing leaves such folders alone).
void keepWorkFolderAtEnd();

// The per-user folder that holds the programs' working folders ("work" in the application data folder,
// else a folder of the user's in the temporary folder), with its trailing separator; made when missing.
QString sharedWorkFolder();

// Removes the working folders (and their lock files) in `parent` whose program has ended: those whose
// lock can be taken. A folder whose lock a running program holds stays. Returns how many were removed.
int removeEndedWorkFolders(const QString& parent);

}  // namespace corvane
