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
// else a folder of the user's in the temporary folder), with its trailing separator; made when missing,
// for the user alone. A folder there already is taken only when it is a folder (not a link) that the user
// owns and no one else may write in; when neither is, the program works in a new folder of its own under
// the temporary folder (else in the home folder), clears nothing and removes that folder at its end.
QString sharedWorkFolder();
// Why the working folders of ended programs were not cleared (for the Debug listing); empty when they were.
QString workFolderNote();

// The choice made by sharedWorkFolder among `candidates`, for the user `user`.
struct SharedWorkFolder {
    QString folder;          // with its trailing separator
    bool clearable = false;  // the folders of ended programs in it may be removed
    QString note;            // why none of the candidates was taken
    bool own = false;        // a folder made for this program alone, removed at its end
};
SharedWorkFolder chooseSharedWorkFolder(const QStringList& candidates, uint user);
// Why `folder` may not hold the working folders of `user`: a link, not a folder, another user's, or
// writable by others. Empty when it may.
QString workFolderProblem(const QString& folder, uint user);

// Removes the working folders (and their lock files) in `parent` whose program has ended: those whose
// lock can be taken. A folder whose lock a running program holds stays. No symbolic link is followed: a
// link named like a working folder is removed itself, and what it points to stays. Returns how many were
// removed.
int removeEndedWorkFolders(const QString& parent);

}  // namespace corvane
