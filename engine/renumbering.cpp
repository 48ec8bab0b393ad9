#include "engine/renumbering.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/folders.h"
#include "engine/journal.h"
#include "engine/numtext.h"
#include "engine/settingsfile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalKind = "Tidewyn renumbering of a user-depth file";

// "inserting port 10 in <area>", "deleting port 40 from <area>".
std::string stepText(bool insert, long port, const std::string& areaPath) {
    return std::string(insert ? "inserting" : "deleting") + " port " + std::to_string(port) +
           (insert ? " in " : " from ") + areaPath;
}

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The user-depth records renumbered as the area's: a new record at k for an insert, or record
// k dropped for a delete; every record behind k carries its new number. Whole records only.
std::string depthsInStep(const std::string& old, long k, const std::optional<DepthRecord>& inserted) {
    constexpr size_t size = DepthRecord::kSize;
    const long count = WholeRecords(old, size);
    std::string out = old.substr(0, RecordStart(k, size));
    if (inserted) out += AsString(EncodeDepthRecord(*inserted));
    const long shift = inserted ? 1 : -1;
    for (long j = inserted ? k : k + 1; j <= count; ++j) {
        std::string record = old.substr(RecordStart(j, size), size);
        const auto number = static_cast<uint16_t>(j + shift);
        record[DepthRecord::kPortIndexOffset] = static_cast<char>(number & 0xFF);
        record[DepthRecord::kPortIndexOffset + 1] = static_cast<char>(number >> 8);
        out += record;
    }
    return out;
}

// What a journal records, read back.
struct Recorded {
    std::string areaPath;
    bool insert = false;
    long port = 0;
    std::string areaBefore, areaAfter, depthsBefore, depthsAfter;  // check sums
};

std::optional<Recorded> recorded(const JournalEntries& j) {
    const auto get = [&](const char* key) -> const std::string* {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &it->second;
    };
    const std::string *area = get("area"), *depth = get("depth"), *step = get("step"), *port = get("port");
    const std::string *ab = get("area-before"), *aa = get("area-after"), *db = get("depths-before"),
                      *da = get("depths-after");
    if (!area || !depth || !step || !port || !ab || !aa || !db || !da) return std::nullopt;
    // The depth file is the one beside the journal, wherever the folder is now.
    if ((*step != "insert" && *step != "delete") || area->empty()) return std::nullopt;
    const std::optional<long> k = ReadWholeNumber(*port);
    if (!k || *k < 1 || *k > kMaxRecordNumber) return std::nullopt;
    return Recorded{*area, *step == "insert", *k, *ab, *aa, *db, *da};
}

// Which version a file holds.
enum class Held { Before, After, Other };

Held held(const FileResult& read, const std::string& bytes, const std::string& before,
          const std::string& after) {
    if (!read.ok()) return Held::Other;
    const std::string sum = ContentsSum(bytes);
    return sum == after ? Held::After : sum == before ? Held::Before : Held::Other;
}

}  // namespace

std::string RenumberedDepths(const std::string& areaAfter, const std::string& depthsBefore, long k,
                             bool insert) {
    std::optional<DepthRecord> added;
    if (insert) {
        const auto* data = reinterpret_cast<const uint8_t*>(areaAfter.data());
        const PortRecord port =
            DecodePortRecord(std::span(data + RecordStart(k, PortRecord::kSize), PortRecord::kSize));
        added = NewDepthRecord(port, static_cast<int>(k));
    }
    return depthsInStep(depthsBefore, k, added);
}

FileResult ReplaceInStep(const Renumbering& step) {
    StagedFile area, depth;
    if (FileResult r = StageReplacement(step.areaPath, step.areaAfter, area); !r.ok()) return r;
    if (FileResult r = StageReplacement(step.depthPath, step.depthsAfter, depth); !r.ok()) {
        DiscardReplacement(area);
        return r;
    }
    const std::string journal = JournalPathFor(step.depthPath);
    const JournalEntries entries = {
        {"area", step.areaPath},
        {"depth", step.depthPath},
        {"step", step.insert ? "insert" : "delete"},
        {"port", std::to_string(step.port)},
        {"ports", std::to_string(WholeRecords(step.areaBefore, PortRecord::kSize)) + " to " +
                      std::to_string(WholeRecords(step.areaAfter, PortRecord::kSize))},
        {"depth-records", std::to_string(WholeRecords(step.depthsBefore, DepthRecord::kSize)) + " to " +
                              std::to_string(WholeRecords(step.depthsAfter, DepthRecord::kSize))},
        {"area-before", ContentsSum(step.areaBefore)},
        {"area-after", ContentsSum(step.areaAfter)},
        {"depths-before", ContentsSum(step.depthsBefore)},
        {"depths-after", ContentsSum(step.depthsAfter)},
        {"staged", area.temp + "\n" + depth.temp},
    };
    // A journal whose folder could not be synced is in place all the same: the step goes on, and
    // the warning matters only should the step stop half way.
    const FileResult journaled = WriteJournal(journal, kJournalKind, entries);
    if (!journaled.saved()) {
        DiscardReplacement(area);
        DiscardReplacement(depth);
        return journaled;
    }
    // The area file first: once it is in place it is the truth, and the depths follow it.
    bool placed = false;
    FileResult result = CommitReplacement(area, &placed);
    if (!placed) {
        DiscardReplacement(depth);
        (void)RemoveJournal(journal);
        return result;
    }
    FileResult r = CommitReplacement(depth, &placed);
    if (!placed)
        return {FileStatus::WriteFailed,
                step.areaPath + " was changed, but " + step.depthPath + " could not be renumbered: " +
                    std::strerror(r.error) + ". From port " + std::to_string(step.port) +
                    " on, its depths and notes belong to other ports until the renumbering is "
                    "completed, at the next start or before either file is next written." +
                    (journaled.ok() ? "" : " " + journaled.message + "."),
                r.error, true};
    // Only the folders' syncs can have failed here: each is told. Both renames are taken, so the
    // journal is done with.
    if (result.ok()) result = r;
    else if (!r.ok()) result.message += ". " + r.message;
    if (FileResult removed = RemoveJournal(journal); !removed.ok()) {
        if (result.ok()) result = removed;
        else result.message += ". " + removed.message;
    }
    result.replaced = true;
    return result;
}

FileResult FinishRenumbering(const std::string& depthPath) {
    const std::string journal = JournalPathFor(depthPath);
    // No journal, or none that could ever have been written there (a folder that cannot be
    // searched, a name too long): nothing to finish.
    std::error_code ec;
    if (fs::symlink_status(journal, ec).type() == fs::file_type::not_found || ec) return {};
    JournalEntries entries;
    const FileResult read = ReadJournal(journal, kJournalKind, entries);
    if (read.status == FileStatus::Missing) return {};
    if (!read.ok() && read.status != FileStatus::Damaged)
        return {read.status, "The record of an unfinished renumbering cannot be read: " + read.message,
                read.error};
    const std::optional<Recorded> step = read.ok() ? recorded(entries) : std::nullopt;
    if (!step) {
        // Nothing can be finished from it: told once, and out of the way of the next step.
        const std::string why =
            read.ok() ? journal + " is damaged: an entry is missing or cannot be read" : read.message;
        const std::string told = why + ". It was removed, and " + depthPath +
                                 " is kept as it is: the depths and notes of some ports may belong to "
                                 "other ports.";
        if (FileResult removed = RemoveJournal(journal); !removed.ok())
            return {removed.status, why + ". " + removed.message, removed.error};
        return FileResult::Notice(told);
    }
    const std::string what = stepText(step->insert, step->port, step->areaPath);
    const auto cannot = [&](const FileResult& r) {
        return FileResult{
            r.status == FileStatus::Missing ? FileStatus::ReadFailed : r.status,
            "The renumbering of " + depthPath + " after " + what + " cannot be completed: " + r.message,
            r.error};
    };
    // The area file where the journal left it, or, after the program folder was moved, the file
    // of that name there; one that cannot be found keeps the journal for a later try.
    std::string areaPath = step->areaPath;
    if (const std::optional<std::string> moved = AreaFileInProgramFolder(areaPath)) areaPath = *moved;
    std::string areaBytes, depthBytes;
    const FileResult area = ReadWholeFile(areaPath, areaBytes);
    if (!area.ok()) return cannot(area);
    const FileResult depth = ReadWholeFile(depthPath, depthBytes);
    if (!depth.ok() && depth.status != FileStatus::Missing) return cannot(depth);
    const Held areaHeld = held(area, areaBytes, step->areaBefore, step->areaAfter);
    Held depthHeld = held(depth, depthBytes, step->depthsBefore, step->depthsAfter);
    // A depth file removed since holds no depth on a wrong port: a new one is made from the area.
    const bool depthGone = depth.status == FileStatus::Missing;

    std::string told;
    const std::string completed = "The renumbering of " + depthPath + " after " + what + " was completed.";
    if (areaHeld == Held::After && depthHeld == Held::Before) {
        // Redone from the depth file as it was: the staged copy may be gone with a failed rename.
        const std::string depths = RenumberedDepths(areaBytes, depthBytes, step->port, step->insert);
        if (ContentsSum(depths) == step->depthsAfter) {
            FileResult w = ReplaceFile(depthPath, depths);
            if (!w.saved()) return cannot(w);
            depthHeld = Held::After;
            told = completed + (w.ok() ? "" : " " + w.message + ".");
        }
    }
    if (depthGone) {
        told.clear();
    } else if (areaHeld == Held::After && depthHeld == Held::After) {
        if (told.empty()) told = completed;
    } else if (areaHeld == Held::Before && depthHeld == Held::Before) {
        told = capitalised(what) + " stopped before it was saved, and was undone: " + areaPath + " and " +
               depthPath + " are as they were before.";
    } else {
        const std::string& changed = areaHeld == Held::Other ? areaPath : depthPath;
        told = capitalised(what) + " stopped before " + depthPath + " was renumbered, and " + changed +
               " has changed since: both files are kept as they are, and from port " +
               std::to_string(step->port) + " on, the depths and notes of " + areaPath +
               " may belong to other ports.";
    }
    // What a stop left staged is not used.
    if (areaHeld != Held::After) (void)RemoveWorkFile(StagingFor(areaPath).temp);
    (void)RemoveWorkFile(StagingFor(depthPath).temp);
    if (FileResult removed = RemoveJournal(journal); !removed.ok())
        return {removed.status, told + " " + removed.message, removed.error};
    return FileResult::Notice(told);
}

FileResult WriteAfterFinishing(const std::string& depthPath, const std::string& file,
                               const std::function<FileResult()>& write) {
    FileResult before = FinishRenumbering(depthPath);
    if (!before.ok()) {
        before.message += ". " + file + " was not changed";
        return before;
    }
    FileResult r = write();
    if (before.message.empty()) return r;
    if (r.message.empty()) r.message = before.message;
    else if (r.ok()) r.message = before.message + " " + r.message;
    else r.message += ". " + before.message;
    return r;
}

FileResult FinishRenumberings(const std::string& exceptDepthPath) {
    const fs::path folder = UserDepthsFolder();
    std::vector<std::string> depths;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(kJournalSuffix)) continue;
        const std::string depth = it->path().string();
        depths.push_back(depth.substr(0, depth.size() - kJournalSuffix.size()));
    }
    std::sort(depths.begin(), depths.end());
    FileResult all;
    std::optional<FileResult> failed;
    for (const std::string& depth : depths) {
        if (depth == exceptDepthPath) continue;
        FileResult r = FinishRenumbering(depth);
        if (!r.ok() && !failed) failed = r;
        if (!r.message.empty()) all.message += (all.message.empty() ? "" : " ") + r.message;
    }
    if (failed) all.status = failed->status, all.error = failed->error;
    return all;
}

}  // namespace engine
