#include "engine/settingsfile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/areafile.h"
#include "engine/cp1252.h"
#include "engine/currentport.h"
#include "engine/environment.h"
#include "engine/folders.h"
#include "engine/journal.h"
#include "engine/numtext.h"
#include "engine/renumbering.h"
#include "engine/state.h"
#include "engine/timetext.h"

namespace engine {

SettingsRecord DefaultSettingsRecord() {
    const std::string& program = Env().programFolder;
    SettingsRecord r;
    r.AreaPath = program + "/UK.hc";
    r.PortIndex = 77.0f;
    r.Draught = 0.5f;
    r.KeelClearance = 0.5f;
    r.OutputOption = 3.0f;
    r.SpareValue = 1.0f;
    r.SummerTime = 0;
    r.Reserved1 = 0;
    r.Reserved2 = 0;
    r.OwnerText = kOwnerText;
    r.WaypointFile = program + "/Sample.way";
    r.SortByName = -1;
    return r;
}

float OutputOptionInUse(float stored) {
    return OutputOptionFault(stored) ? DefaultSettingsRecord().OutputOption : stored;
}

float DraughtInUse(float stored) { return DraughtFault(stored) ? DefaultSettingsRecord().Draught : stored; }

float KeelClearanceInUse(float stored) {
    return KeelClearanceFault(stored) ? DefaultSettingsRecord().KeelClearance : stored;
}

bool SummerTimeInUse(int16_t stored) {
    return (SummerTimeFault(stored) ? DefaultSettingsRecord().SummerTime : stored) == -1;
}

std::string SettingsCompanionPath() { return BuildSettingsFilePath() + ".area"; }

namespace {

constexpr size_t kPathFieldWidth = 255;

// The full path a field without "/" stands for.
std::string InProgramFolder(const std::string& name) { return Env().programFolder + "/" + name; }

// The field reads the text back whole: Windows-1252 without loss, at most 255 bytes, and no
// blank at either end, which the padding would take.
bool FitsPathField(const std::string& text) {
    bool lossless = false;
    const std::string bytes = Utf8ToCp1252(text, &lossless);
    return lossless && bytes.size() <= kPathFieldWidth && Trim(text) == text;
}

// What a path field holds for a full path: the name alone of a file of the program folder, the
// path itself, or nothing when the field cannot hold it. An empty path is an empty field.
std::optional<std::string> StoredPath(const std::string& path) {
    if (path.empty()) return path;
    const std::string name = std::filesystem::path(path).filename().string();
    if (!name.empty() && path == InProgramFolder(name) && FitsPathField(name)) return name;
    if (path.find('/') != std::string::npos && FitsPathField(path)) return path;
    return std::nullopt;
}

// The full path a path field stands for.
std::string FullPath(const std::string& field) {
    const std::string stored = Trim(field);
    if (stored.empty() || stored.find('/') != std::string::npos) return stored;
    return InProgramFolder(stored);
}

// The area path of a blank field: the companion file's line. When there is none, or `distrust`
// says why it cannot be taken to go with the record, the default area file, and `fault` says so.
std::string CompanionAreaPath(const std::string& distrust, std::string& fault) {
    const std::string companion = SettingsCompanionPath();
    std::string text;
    FileResult r =
        distrust.empty() ? ReadWholeFile(companion, text) : FileResult{FileStatus::Damaged, distrust};
    if (r.ok()) {
        // The path and one line end: a path may hold line ends of its own.
        if (text.ends_with('\n')) text.pop_back();
        if (!text.empty()) return text;
        r = {FileStatus::Damaged, companion + " holds no path"};
    }
    const std::string area = DefaultSettingsRecord().AreaPath;
    fault = "The path of the sea area file in the settings cannot be read: " + r.message +
            ". The program uses " + area + " until another sea area is chosen with Select Port, Sea Area.";
    return area;
}

// A save that changes the companion writes this journal first, with the companion as it was
// and the check sum of the new record, and removes it once the record is saved.
constexpr const char* kPairJournalKind = "Tidewyn settings and the companion of their area path";
std::string pairJournalPath() { return JournalPathFor(BuildSettingsFilePath()); }

// A save stopped between the companion's write and the record's: when the record is the new one
// the new pair stands, otherwise the companion is put back and the old pair stands. Neither
// needs telling: a stop before the record was saved loses only the choice being saved. A journal
// that is not whole cannot say which companion goes with the record: the companion is removed,
// and the result, Damaged, says why.
FileResult finishSettingsPair() {
    const std::string journal = pairJournalPath();
    JournalEntries j;
    const FileResult read = ReadJournal(journal, kPairJournalKind, j);
    if (read.status == FileStatus::Missing) return {};
    if (!read.ok() && read.status != FileStatus::Damaged) return read;
    const bool whole =
        read.ok() && j.contains("record") && j.contains("companion") && j.contains("had-companion");
    std::string record;
    const bool saved =
        whole && ReadWholeFile(BuildSettingsFilePath(), record).ok() && ContentsSum(record) == j["record"];
    if (!saved) {
        // The companion as it was; one that could not be read then, or a journal that is not
        // whole, leaves none: a blank field then reads as the default area, and says so.
        const std::string companion = SettingsCompanionPath();
        FileResult back = whole && j["had-companion"] == "yes" ? ReplaceFile(companion, j["companion"])
                                                               : RemoveFileSynced(companion);
        if (!back.saved()) return back;
    }
    if (FileResult removed = RemoveJournal(journal); !removed.ok()) return removed;
    if (!whole)
        return {FileStatus::Damaged, read.ok() ? journal + " is damaged: an entry is missing" : read.message};
    return {};
}

// Reads the record and makes its paths full, without checking its values; `areaFault` tells a
// companion file that cannot be read.
FileResult ReadStoredRecord(SettingsRecord& out, std::string& areaFault) {
    State().SettingsFilePath = BuildSettingsFilePath();
    std::string pairFault;
    if (FileResult pair = finishSettingsPair(); !pair.ok()) pairFault = pair.message;
    const std::string& path = State().SettingsFilePath;
    // A link that cannot be followed, or a folder in the file's place, cannot be read.
    if (FileResult r = RegularFileOrNothing(path); !r.ok()) return r;
    if (FileLength(path) < static_cast<long>(SettingsRecord::kSize))
        return {FileStatus::Missing, "The settings file " + path + " is missing or incomplete"};
    Bytes bytes;
    FileResult r = ReadRecord(path, SettingsRecord::kSize, 1, bytes);
    if (!r.ok()) return r;
    out = DecodeSettingsRecord(bytes);
    // A blank field reads the companion, unless which area goes with the stored port cannot be known.
    out.AreaPath =
        Trim(out.AreaPath).empty() ? CompanionAreaPath(pairFault, areaFault) : FullPath(out.AreaPath);
    out.WaypointFile = FullPath(out.WaypointFile);
    return r;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

}  // namespace

FileResult ReadSettingsFile(SettingsRecord& out) {
    std::string areaFault;
    FileResult r = ReadStoredRecord(out, areaFault);
    if (!r.ok()) return r;
    if (auto fault = SettingsRecordFault(out)) r = DamagedRecord(State().SettingsFilePath, 1, *fault);
    if (!areaFault.empty()) r = {FileStatus::Damaged, r.ok() ? areaFault : r.message + ". " + areaFault};
    return r;
}

FileResult EnsureSettingsFile(const SettingsRecord& defaults) {
    State().SettingsFilePath = BuildSettingsFilePath();
    const std::string& path = State().SettingsFilePath;
    // A link that cannot be followed is not a missing file: it is left for its file to come back.
    if (FileResult r = RegularFileOrNothing(path); !r.ok()) return r;
    const long length = FileLength(path);
    if (length >= static_cast<long>(SettingsRecord::kSize)) return {};
    std::string notice;
    if (length >= 0) {
        // Too short to hold the record: kept beside the new one, for it may be only damaged at
        // its end.
        const std::string kept = path + ".bak";
        std::error_code ec;
        // A link stays: its file is copied, and the defaults are written through it.
        if (std::filesystem::is_symlink(path, ec)) {
            if (FileResult copied = CopyWholeFile(path, kept); !copied.saved())
                return {FileStatus::WriteFailed,
                        "Cannot keep the incomplete settings file " + path + ": " + copied.message};
        } else {
            std::filesystem::rename(path, kept, ec);
        }
        if (ec)
            return {FileStatus::WriteFailed,
                    "Cannot keep the incomplete settings file " + path + ": " + ec.message()};
        notice = "The settings file " + path + " was incomplete (" + std::to_string(length) + " of " +
                 std::to_string(SettingsRecord::kSize) + " bytes). It is kept as " + kept +
                 ", and the settings are back to their defaults.";
    }
    FileResult r = WriteSettingsFile(defaults);
    if (!r.saved()) return r;
    State().Settings = defaults;
    if (!notice.empty()) return {FileStatus::Damaged, r.ok() ? notice : notice + " " + r.message + "."};
    return r;
}

std::optional<std::string> AreaFileInProgramFolder(const std::string& areaPath) {
    namespace fs = std::filesystem;
    if (areaPath.empty()) return std::nullopt;
    // Only a file that is truly gone: a folder that cannot be searched says nothing, and a link
    // whose file cannot be reached now is kept for when it can.
    if (PathTaken(areaPath)) return std::nullopt;
    const fs::path name = fs::path(areaPath).filename();
    if (name.empty()) return std::nullopt;
    const std::string candidate = (fs::path(Env().programFolder) / name).string();
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) return std::nullopt;
    return candidate;
}

FileResult WriteSettingsFile(const SettingsRecord& record) {
    State().SettingsFilePath = BuildSettingsFilePath();
    const std::string& path = State().SettingsFilePath;
    const std::string companion = SettingsCompanionPath();
    const std::optional<std::string> area = StoredPath(record.AreaPath);
    SettingsRecord stored = record;
    stored.AreaPath = area.value_or("");
    // Only the default's waypoint file is ever stored; nothing reads it.
    stored.WaypointFile = StoredPath(record.WaypointFile).value_or(record.WaypointFile);

    // A save stopped half way before this one is finished or undone first.
    if (FileResult pair = finishSettingsPair(); !pair.ok() && pair.status != FileStatus::Damaged) return pair;
    const std::string bytes = AsString(EncodeSettingsRecord(stored));
    const std::string journal = pairJournalPath();

    // The companion first, so that a blank field always finds its path; what it held is put
    // back when the record cannot be written. The journal records what it held, so that a stop
    // between the two leaves the old pair or the new one, never the new area with the old port.
    bool wrote = false;  // the companion, and the journal before it
    if (!area) {
        const std::string line = record.AreaPath + "\n";
        std::string old;
        const FileResult had = ReadWholeFile(companion, old);
        if (!had.ok() || old != line) {
            const JournalEntries entries = {{"record", ContentsSum(bytes)},
                                            {"companion", had.ok() ? old : ""},
                                            {"had-companion", had.ok() ? "yes" : "no"}};
            FileResult j = WriteJournal(journal, kPairJournalKind, entries);
            if (!j.saved()) return j;
            FileResult c = ReplaceFile(companion, line);
            if (!c.saved()) {
                (void)RemoveJournal(journal);
                return c;
            }
            wrote = true;
        }
    }
    // One record is the whole file: replaced whole, so a failed write leaves the old one.
    FileResult r = ReplaceFile(path, bytes);
    if (!r.saved()) {
        // The old record stands: the journal puts the companion back now (or, when it cannot, at
        // the next read).
        if (wrote)
            if (FileResult back = finishSettingsPair(); !back.ok()) r.message += ". " + back.message;
        return r;
    }
    if (wrote) (void)RemoveJournal(journal);
    // A companion left over is kept: it is never read while the field holds the path, and a
    // settings file kept as ".bak" may still need it.
    return r;
}

FileResult UpdateSettingsFile(const std::function<void(SettingsRecord&)>& change) {
    SettingsRecord record;
    // A damaged record is kept as read: the caller changes only its own fields. A file that is
    // missing is written from the settings in use; one that cannot be read is not overwritten.
    FileResult read = ReadSettingsFile(record);
    if (read.status == FileStatus::Missing) record = State().Settings;
    else if (!read.recordRead()) return read;
    change(record);
    FileResult r = WriteSettingsFile(record);
    if (r.saved()) State().Settings = record;
    return r;
}

FileResult LoadSettings() {
    SharedState& s = State();
    const SettingsRecord defaults = DefaultSettingsRecord();
    FileResult made = EnsureSettingsFile(defaults);
    SettingsRecord record;
    std::string areaFault;
    FileResult r = ReadStoredRecord(record, areaFault);
    if (!r.ok()) record = defaults;  // run on the defaults, as they would be read
    s.Settings = record;
    // A damaged value is not used: the default stands in until the user sets it, and the file
    // keeps what it holds.
    std::string faults;
    std::vector<std::string> used;
    const auto damaged = [&](const std::optional<std::string>& fault, const std::string& use) {
        if (!fault) return;
        faults += (faults.empty() ? "" : "; ") + *fault;
        used.push_back(use);
    };
    damaged(DraughtFault(record.Draught), "the default draught of " + TypedText(defaults.Draught) + " m");
    damaged(KeelClearanceFault(record.KeelClearance),
            "the default under keel clearance of " + TypedText(defaults.KeelClearance) + " m");
    damaged(OutputOptionFault(record.OutputOption),
            "the default output option 3 (heights with the charted depth, draught and under keel clearance)");
    damaged(SummerTimeFault(record.SummerTime), "the default standard time, without summer time correction");
    s.Draught = DraughtInUse(record.Draught);
    s.KeelClearance = KeelClearanceInUse(record.KeelClearance);
    s.OutputOption = OutputOptionInUse(record.OutputOption);
    s.UseSummerTime = SummerTimeInUse(record.SummerTime);
    s.ApplySummerTime = s.UseSummerTime;
    // A damaged record must not stop the load: a port outside 16 bits reads as 0, which the
    // main window brings into range.
    s.CurrentPort = PortOfIndex(record.PortIndex);
    s.AreaFilePath = Trim(record.AreaPath);
    try {
        s.SpareSetting = CInt(record.SpareValue);
    } catch (const std::range_error&) {
        s.SpareSetting = 0;
    }
    std::string told;
    if (!faults.empty())
        told = DamagedRecord(s.SettingsFilePath, 1, faults).message + ". Until " +
               (used.size() == 1 ? "it is" : "they are") +
               " set under Configure, Program Options, the program uses " + Listed(used) + ".";
    if (!areaFault.empty()) told += (told.empty() ? "" : " ") + areaFault;
    if (!told.empty()) return {FileStatus::Damaged, told};
    if (!made.ok()) return made;
    return r;
}

bool ReloadSettingsCopies(SettingsRecord& record) {
    SharedState& s = State();
    if (!ReadSettingsFile(record).recordRead()) return false;
    if (!DraughtFault(record.Draught)) s.Draught = record.Draught;
    if (!KeelClearanceFault(record.KeelClearance)) s.KeelClearance = record.KeelClearance;
    if (!OutputOptionFault(record.OutputOption)) s.OutputOption = record.OutputOption;
    s.AreaFilePath = Trim(record.AreaPath);
    s.CurrentPort = PortWithin(PortOfIndex(record.PortIndex), PortCount(s.AreaFilePath));
    return true;
}

std::string DepthFileNameFor(const std::string& areaPath) {
    std::string name = std::filesystem::path(areaPath).filename().string();
    size_t dot = name.find('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".DEP";
}

std::string DepthFilePathFor(const std::string& areaPath) {
    return UserDepthsFolder() + "/" + DepthFileNameFor(areaPath);
}

void FormDepthFilePath() {
    SharedState& s = State();
    s.DepthFileName = DepthFileNameFor(s.AreaFilePath);
    s.DepthFilePath = DepthFilePathFor(s.AreaFilePath);
}

DepthRecord NewDepthRecord(const PortRecord& port, int k) {
    DepthRecord d;
    d.PortName = port.PortName;
    d.PortIndex = static_cast<int16_t>(k);
    // A damaged position is not written out: the port gets empty notes, the others theirs.
    if (!PositionFault(port))
        d.Notes = "Position" + FormatLatitude(port.Latitude) + "  " + FormatLongitude(port.Longitude);
    return d;
}

FileResult EnsureUserDepthFile(std::string& toldNotice) {
    FormDepthFilePath();
    const SharedState& s = State();
    // Anything at the path is there, a link whose file cannot be reached too: it is told as a
    // file that cannot be read.
    if (PathTaken(s.DepthFilePath)) {
        // A file that is there is never replaced, also when it cannot be read: it holds the
        // user's depths.
        Bytes first;
        FileResult r = ReadRecord(s.DepthFilePath, DepthRecord::kSize, 1, first);
        if (!r.ok() && r.status != FileStatus::PastEnd) return r;
    }
    // A step stopped half way is finished or undone, and a file out of step told, once a run. A
    // step that cannot be finished is told as well: the file is used all the same.
    std::string told;
    if (FileResult step = FinishDepthRenumbering(s.AreaFilePath, s.DepthFilePath);
        !step.message.empty() && step.message != toldNotice) {
        toldNotice = step.message;
        told = step.message;
    }
    if (PathTaken(s.DepthFilePath)) return FileResult::Notice(told);
    std::vector<PortRecord> ports;
    FileResult r = ReadAllPortRecords(s.AreaFilePath, ports);
    if (!r.ok()) return r;
    std::string contents;
    contents.reserve(ports.size() * DepthRecord::kSize);
    for (size_t k = 0; k < ports.size(); ++k) {
        Bytes b = EncodeDepthRecord(NewDepthRecord(ports[k], static_cast<int>(k + 1)));
        contents.append(b.begin(), b.end());
    }
    FileResult made = ReplaceFile(s.DepthFilePath, contents);
    if (told.empty()) return made;
    // Made, with the notice first and then a folder that could not be synced; or not made.
    if (made.saved()) made.message = told + (made.ok() ? "" : " " + made.message + ".");
    else made.message += ". " + told;
    return made;
}

std::string DepthFileFailure(const FileResult& r) {
    if (r.saved()) return "";
    // A file there that cannot be read; otherwise one that could not be made (its area file may
    // be what cannot be read).
    return PathTaken(State().DepthFilePath) && r.status == FileStatus::ReadFailed
               ? "The user depths of this sea area cannot be read"
               : "The user depths of this sea area cannot be kept";
}

namespace {

FileResult storeDepthAndNotes(long n, float metres, const std::string& notes) {
    const SharedState& s = State();
    const std::string& path = s.DepthFilePath;
    const long have = RecordCount(path, DepthRecord::kSize);
    if (!kDepthRange.holds(metres))
        return {FileStatus::Refused, *ValueFault("The user depth", metres, kDepthRange)};
    if (n <= have) {
        DepthRecord d;
        // A damaged depth is what this write mends: the record's other fields are kept.
        FileResult r = ReadDepthRecord(path, n, d);
        if (!r.ok() && r.status != FileStatus::Damaged) return r;
        d.ChartedDepth = metres;
        d.Notes = notes;
        // Replaced whole and synced with its folder, as every other save is.
        return ReplaceRecordInFile(path, DepthRecord::kSize, n, EncodeDepthRecord(d));
    }
    // A short file is filled up with the records a new file holds, in one replacement; its
    // records are kept only when they could all be read.
    std::string contents;
    if (have > 0) {
        FileResult r = ReadWholeFile(path, contents);
        if (!r.ok()) return r;
    }
    contents.resize(static_cast<size_t>(have) * DepthRecord::kSize);
    std::vector<PortRecord> ports;
    FileResult r = ReadAllPortRecords(s.AreaFilePath, ports);
    if (!r.ok()) return r;
    if (static_cast<long>(ports.size()) < n)
        return {FileStatus::PastEnd, "Port " + std::to_string(n) + " is not in " + s.AreaFilePath};
    for (long k = have + 1; k <= n; ++k) {
        DepthRecord d = NewDepthRecord(ports[static_cast<size_t>(k - 1)], static_cast<int>(k));
        if (k == n) {
            d.ChartedDepth = metres;
            d.Notes = notes;
        }
        Bytes b = EncodeDepthRecord(d);
        contents.append(b.begin(), b.end());
    }
    return ReplaceFile(path, contents);
}

}  // namespace

FileResult StoreDepthAndNotes(long n, float metres, const std::string& notes) {
    const std::string& path = State().DepthFilePath;
    return WriteAfterFinishing(path, path, [&] { return storeDepthAndNotes(n, metres, notes); });
}

}  // namespace engine
