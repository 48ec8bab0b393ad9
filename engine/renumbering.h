#pragma once
// Inserting or deleting a port renumbers the ports behind it in the area file and, in step,
// their records in the user-depth file: two files, replaced one after the other. A journal
// beside the depth file records the step before the first rename and is removed after the
// second, so that whoever next touches either file finishes the step when the area file was
// replaced, or undoes it when it was not.

#include <functional>
#include <optional>
#include <string>

#include "engine/recordfile.h"
#include "engine/records.h"

namespace engine {

// The user-depth records after an insert or delete at k, from those before it and the new
// area file: the inserted port gets the record a new depth file holds for it, every record
// behind k carries its new number. Whole records only.
std::string RenumberedDepths(const std::string& areaAfter, const std::string& depthsBefore, long k,
                             bool insert);

// One insert or delete at `port`: each file's bytes as they are, and as the step leaves them.
struct Renumbering {
    std::string areaPath, depthPath;
    bool insert = false;
    long port = 0;
    std::string areaBefore, areaAfter, depthsBefore, depthsAfter;
};

// Replaces both files: each staged and synced, the journal written and synced, then the area
// file's rename, the depth file's, and the journal removed. Results as InsertPortRecord's: a
// failure before the area file's rename leaves both files and no journal; a failed depth rename
// leaves the journal for the next touch to finish the step.
FileResult ReplaceInStep(const Renumbering& step);

// Finishes or undoes the step whose journal lies beside `depthPath`, and removes the journal:
// Ok without a message when there is none, a notice that says what was done otherwise. A
// failure leaves the journal, to be tried again, and says why.
FileResult FinishRenumbering(const std::string& depthPath);

// A write of `file`, one of the pair of `depthPath`, once FinishRenumbering(depthPath) has
// finished or undone a step left behind: its message is joined to the write's (a notice of an
// Ok write). When it fails, nothing is written and the result says so.
FileResult WriteAfterFinishing(const std::string& depthPath, const std::string& file,
                               const std::function<FileResult()>& write);

// FinishRenumbering for every journal of the user-depths folder but the one beside
// `exceptDepthPath`: Ok when none failed, with every message joined as a notice (none when there
// was nothing to finish); otherwise the first failure's status, with every message.
FileResult FinishRenumberings(const std::string& exceptDepthPath);

}  // namespace engine
