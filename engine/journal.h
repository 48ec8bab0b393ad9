#pragma once
// Journals: small files that record a step over two files before its first rename, so that a
// stop at any point can be finished or undone by whoever next touches either file. A journal is
// written whole and synced before the step begins, and removed, its folder synced, once the step
// is done.

#include <map>
#include <string>
#include <string_view>

#include "engine/recordfile.h"

namespace engine {

// The journal of a step whose first file is `path`: "UK.DEP.journal" beside UK.DEP.
inline constexpr std::string_view kJournalSuffix = ".journal";
inline std::string JournalPathFor(const std::string& path) { return path + std::string(kJournalSuffix); }

// Named values; a value may hold any byte, line ends included.
using JournalEntries = std::map<std::string, std::string>;

// Writes the entries under `kind`, the journal's first line, through ReplaceFile: in place once
// saved(), and surely on the disk only when Ok.
FileResult WriteJournal(const std::string& path, const std::string& kind, const JournalEntries& entries);
// Missing when there is none; Damaged ("<path> is damaged: ...") when it is not a whole journal
// of `kind`; ReadFailed when it cannot be read.
FileResult ReadJournal(const std::string& path, const std::string& kind, JournalEntries& out);
// Removes it and syncs its folder; a missing one is no error, nor a folder that cannot be synced.
FileResult RemoveJournal(const std::string& path);

// A check sum of a file's contents (64-bit FNV-1a, in hexadecimal), which tells apart the
// versions a step leaves.
std::string ContentsSum(std::string_view bytes);

}  // namespace engine
