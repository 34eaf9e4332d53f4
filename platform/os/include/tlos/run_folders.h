// Private temporary folders of one run of a program. The system temporary folder is shared by
// every local user and every run: a fixed name there is one folder for all of them, which one
// run's clean-up empties under another, and which another user can plant first or link
// elsewhere. A run folder is made anew for each run, entered only by its user, and removed by
// that run alone.
#pragma once

#include <string>

namespace platform {

// Makes a new folder "<stem>-<pid>-XXXXXX" in the temporary folder (TempDir()), mode 0700, and
// returns its path; "" when it cannot be made. First removes the folders of the same stem that
// this user's earlier runs left behind when they ended without their clean-up (the process of
// their name is gone); folders of other users, links and folders of running processes are left
// alone.
std::string MakeRunFolder(const std::string& stem);

// This process's own run folder, made by MakeRunFolder(stem) at the first call (the stem of
// the first call names it) and removed when the process exits; "" when it cannot be made. The
// companions keep their work files there instead of under fixed names in the shared folder.
const std::string& RunFolder(const std::string& stem);

// True when the path is a folder (not a link to one) that belongs to this user.
bool IsOwnFolder(const std::string& path);

// Removes the folder and everything in it when it is this user's own folder; links inside are
// removed, never followed. False when it is not this user's or something could not be removed.
bool RemoveOwnTree(const std::string& path);

// Removes the plain files of this user in the folder, when the folder is this user's own;
// sub-folders, links and other users' files stay.
void RemoveOwnFiles(const std::string& folder);

} // namespace platform
