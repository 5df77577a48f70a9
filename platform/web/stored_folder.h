// The browser's lasting copy of the programs' folder. The programs work in a
// folder in memory, laid out at every visit from the shipped files and the
// stored copy; the stored copy (which the page keeps in IndexedDB) holds only
// what the programs made different, so a later build's shipped files reach
// every file the player never changed.
#pragma once

#include <string>

namespace platform::web {

struct FolderSet {
    std::string shipped;  // the files as the build shipped them
    std::string stored;   // the lasting copy: files/ and gone.txt
    std::string work;     // the programs' folder
};

// Lays out the work folder afresh: the shipped files, less the names the
// stored copy lists as gone, then every stored file in place of any other
// spelling of its name.
void LayOutWorkFolder(const FolderSet& folders);

// Brings the stored copy in step with the work folder's file `name` after a
// write, or after a rename for each of its two names: kept when it differs from the shipped file of
// its name, dropped when it equals it, and a shipped name the folder no longer holds is listed as
// gone. Names with a folder part are not the programs' and are left.
void StoreWorkFile(const FolderSet& folders, const std::string& name);

// The file at `from` written into the work folder as `name` (in place of any
// other spelling) and stored, as if a program had written it.
void TakeFile(const FolderSet& folders, const std::string& from, const std::string& name);

// Files a page that went away kept in a hurry (`kept`, each file's time that
// of its keeping), written into the work folder and stored as if the
// programs had written them now; a file stored later than it was kept (by
// another tab meanwhile) wins and is left. How many were taken.
int TakeKeptFiles(const FolderSet& folders, const std::string& kept);

// The work folder's file `name` (any spelling) made again as the stored copy
// and the shipped files now have it: another tab may have stored it since
// this one laid the folder out.
void RefreshWorkFile(const FolderSet& folders, const std::string& name);

}  // namespace platform::web
