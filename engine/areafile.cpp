#include "engine/areafile.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/environment.h"
#include "engine/folders.h"
#include "engine/numtext.h"
#include "engine/renumbering.h"
#include "engine/settingsfile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t kPortSize = PortRecord::kSize;

bool isAreaFileName(const std::string& name) {
    if (name.size() < 3) return false;
    const std::string ext = name.substr(name.size() - 3);
    return ext[0] == '.' && (ext[1] == 'h' || ext[1] == 'H') && (ext[2] == 'c' || ext[2] == 'C');
}

// The first other area file of the same folder (by name) whose user-depth file is this one's,
// in `other`; a folder that cannot be listed is a failure, as nothing is known then.
FileResult areaSharingDepthFile(const std::string& areaPath, std::optional<std::string>& other) {
    other.reset();
    const fs::path own(areaPath);
    const std::string depthName = DepthFileNameFor(areaPath);
    const fs::path folder = own.parent_path().empty() ? fs::path(".") : own.parent_path();
    std::optional<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (name == own.filename().string() || !isAreaFileName(name) || DepthFileNameFor(name) != depthName)
            continue;
        if (!found || p.filename() < found->filename()) found = p;
    }
    if (ec)
        return {FileStatus::ReadFailed, "Cannot list " + folder.string() + ": " + ec.message(), ec.value()};
    if (found) other = found->string();
    return {};
}

// Writes the rebuilt records of an insert or a delete at k: to the scratch file, then over the
// area file and, in step, over its user-depth file.
FileResult rebuild(const std::string& areaPath, const std::string& areaBefore, const std::string& records,
                   long k, bool insert) {
    const std::string depthPath = DepthFilePathFor(areaPath);
    std::string oldDepths;
    FileResult read = ReadWholeFile(depthPath, oldDepths);
    const std::string unchanged =
        areaPath + " was not changed, so that its user depths stay with their ports.";
    if (!read.ok() && read.status != FileStatus::Missing)
        return {read.status, read.message + ". " + unchanged};
    std::optional<std::string> depths;
    std::string notice;
    if (read.ok() && WholeRecords(oldDepths, DepthRecord::kSize) >= k) {
        std::optional<std::string> other;
        if (FileResult r = areaSharingDepthFile(areaPath, other); !r.ok())
            return {r.status, r.message + ". " + unchanged, r.error};
        if (other) {
            notice = depthPath + " also holds the user depths of " + *other +
                     " and was not renumbered: from port " + std::to_string(k) +
                     " on, the depths and notes of " + areaPath + " belong to other ports.";
        } else {
            depths = RenumberedDepths(records, oldDepths, k, insert);
        }
    }

    // The scratch file holds the new records, unless it is the area file itself: the rebuild then
    // leaves it to the replacement, which never removes it.
    const std::string scratch = ScratchAreaFilePath();
    if (!SameFile(areaPath, scratch))
        if (FileResult r = WriteWorkFile(scratch, records); !r.ok()) return r;
    if (depths)
        return ReplaceInStep({areaPath, depthPath, insert, k, areaBefore, records, oldDepths, *depths});
    FileResult result = ReplaceFile(areaPath, records);
    if (result.ok()) return {FileStatus::Ok, notice, 0, true};
    if (result.replaced && !notice.empty()) result.message += ". " + notice;
    return result;
}

// A write of the area file, once a step left behind on its depth file is finished.
FileResult afterFinishing(const std::string& areaPath, const std::function<FileResult()>& write) {
    return WriteAfterFinishing(DepthFilePathFor(areaPath), areaPath, write);
}

// An insert (`inserted` set) or a delete at k, once a step left behind is finished.
FileResult renumberPorts(const std::string& areaPath, long k, const std::optional<PortRecord>& inserted) {
    return afterFinishing(areaPath, [&]() -> FileResult {
        std::string before;
        if (FileResult r = ReadWholeFile(areaPath, before); !r.ok()) return r;
        std::string bytes =
            before.substr(0, static_cast<size_t>(WholeRecords(before, kPortSize)) * kPortSize);
        if (k < 1 || k > WholeRecords(bytes, kPortSize)) return RecordNotInFile(areaPath, k);
        if (inserted) bytes.insert(RecordStart(k, kPortSize), AsString(EncodePortRecord(*inserted)));
        else bytes.erase(RecordStart(k, kPortSize), kPortSize);
        return rebuild(areaPath, before, bytes, k, inserted.has_value());
    });
}

}  // namespace

std::string ScratchAreaFilePath() { return Env().programFolder + "/" + kScratchAreaFileName; }

NamedFile AreaFileFor(const std::string& typed) {
    const std::string area = Trim(typed);
    const std::string base = area.substr(0, area.find('.'));
    if (base.empty()) return {"", "Area must have a name"};
    if (base.find_first_of("/\\") != std::string::npos) return {"", kSlashInName};
    const std::string folder = Env().programFolder;
    const std::string path = InFolder(folder, NameForBase(folder, base, ".hc"));
    if (SameIgnoringCase(base, "scratch") || SameFile(path, ScratchAreaFilePath()))
        return {"", "scratch is the editors' work file: choose another area name"};
    return {path, ""};
}

FileResult WritePortRecord(const std::string& areaPath, long n, const PortRecord& record) {
    return afterFinishing(
        areaPath, [&] { return ReplaceRecordInFile(areaPath, kPortSize, n, EncodePortRecord(record)); });
}

FileResult AppendPortRecord(const std::string& areaPath, const PortRecord& record) {
    return AppendPortRecords(areaPath, {record});
}

FileResult AppendPortRecords(const std::string& areaPath, const std::vector<PortRecord>& records) {
    std::string bytes;
    for (const PortRecord& record : records) bytes += AsString(EncodePortRecord(record));
    return afterFinishing(areaPath, [&] { return AppendRecordsToFile(areaPath, kPortSize, bytes); });
}

FileResult InsertPortRecord(const std::string& areaPath, long k, const PortRecord& record) {
    return renumberPorts(areaPath, k, record);
}

FileResult DeletePortRecord(const std::string& areaPath, long k) {
    return renumberPorts(areaPath, k, std::nullopt);
}

namespace {

std::string counted(long n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

FileResult FinishDepthRenumbering(const std::string& areaPath, const std::string& depthPath) {
    // A step with a journal is finished, undone or told by it; a failure leaves the files as they
    // are for this run.
    if (FileResult step = FinishRenumbering(depthPath); !step.ok() || step.notice()) return step;
    const long areaLength = FileLength(areaPath), depthLength = FileLength(depthPath);
    if (areaLength < 0 || depthLength < 0) return {};
    const long ports = areaLength / static_cast<long>(kPortSize);
    const long records = depthLength / static_cast<long>(DepthRecord::kSize);
    // Fewer records: ports were appended after the file was made, and have none yet. A file
    // shared with another area file holds that one's ports: it was left alone on purpose.
    if (records <= ports) return {};
    std::optional<std::string> other;
    if (areaSharingDepthFile(areaPath, other).ok() && other) return {};
    std::string told = depthPath + " holds the user depths of " + counted(records, "port") + ", but " +
                       areaPath + " has " + counted(ports, "port") +
                       ": an insert or delete of a port may have stopped before the depths were "
                       "renumbered, and the depths and notes from some port on may belong to other ports. "
                       "Both files are kept as they are.";
    if (const std::string staged = StagingFor(depthPath).temp; PathTaken(staged))
        told += " " + staged + ", left beside it, was not used.";
    return FileResult::Notice(told);
}

}  // namespace engine
