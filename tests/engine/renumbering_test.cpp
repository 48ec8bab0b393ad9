#include "engine/renumbering.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/areafile.h"
#include "engine/environment.h"
#include "engine/folders.h"
#include "engine/journal.h"
#include "engine/numtext.h"
#include "engine/settingsfile.h"
#include "engine/state.h"
#include "port_fixture.h"

using namespace engine;
using testing_support::AreaFileBytes;
using testing_support::DepthFileBytes;
using testing_support::ReadAll;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

PortRecord Port(const std::string& name) {
    PortRecord p = testing_support::MadeUpPort();
    p.PortName = name;
    return p;
}
PortRecord Port(int k) { return Port("Port " + std::to_string(k)); }

// The depth and notes the user gave port k.
DepthRecord Depth(int k) {
    DepthRecord d = NewDepthRecord(Port(k), k);
    d.ChartedDepth = static_cast<float>(k) + 0.5f;
    d.Notes = "Mooring " + std::to_string(k);
    return d;
}

std::vector<PortRecord> Ports(int count) {
    return testing_support::MadeFor(count, [](int k) { return Port(k); });
}
std::vector<DepthRecord> Depths(int count) { return testing_support::MadeFor(count, Depth); }

// The number of the port of that name in the area file; 0 when there is none.
long NumberOf(const std::string& area, const std::string& name) {
    std::vector<PortRecord> ports;
    if (!ReadAllPortRecords(area, ports).ok()) return 0;
    for (size_t i = 0; i < ports.size(); ++i)
        if (Trim(ports[i].PortName) == name) return static_cast<long>(i + 1);
    return 0;
}

struct Stopped {};

// A program folder with UK.hc (six ports) and France.hc (three), each with its depth file.
class TwoFileStep : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Env().programFolder = dir.file("program");
        fs::create_directories(Env().programFolder);
        uk = Env().programFolder + "/UK.hc";
        france = Env().programFolder + "/France.hc";
        restart();
        MakeUserDepthsFolder();
        depth = DepthFilePathFor(uk);
        journal = JournalPathFor(depth);
        reset(6);
    }
    // A new run of the program: nothing remembered.
    void restart() {
        ResetState();
        State().DocumentsFolder = dir.file("docs");
        State().AreaFilePath = uk;
    }
    // The files as the user left them, with `depths` records in UK.DEP; nothing of an earlier
    // step left.
    void reset(int depths) {
        for (const std::string& f : {journal, uk + ".tmp~", depth + ".tmp~"}) fs::remove(f);
        WriteBytes(uk, AreaFileBytes(Ports(6)));
        WriteBytes(depth, DepthFileBytes(Depths(depths)));
        WriteBytes(france, AreaFileBytes({Port("Calais"), Port("Boulogne"), Port("Dieppe")}));
        WriteBytes(DepthFilePathFor(france), DepthFileBytes({NewDepthRecord(Port("Calais"), 1)}));
    }
    // Every depth record lies on the port it was made for, and the ports appended since have
    // none: "Port m" keeps its m + 0.5 m and its notes, a port inserted has a new record.
    void expectDepthsOnTheirPorts(size_t appended, const std::string& where) {
        std::vector<PortRecord> ports;
        std::vector<DepthRecord> depths;
        ASSERT_TRUE(ReadAllPortRecords(uk, ports).ok()) << where;
        ASSERT_TRUE(ReadAllRecords(depth, DecodeDepthRecord, depths).ok()) << where;
        EXPECT_EQ(depths.size() + appended, ports.size()) << where;
        for (size_t j = 0; j < std::min(depths.size(), ports.size()); ++j) {
            const std::string name = Trim(ports[j].PortName);
            EXPECT_EQ(Trim(depths[j].PortName), name) << where << ", record " << j + 1;
            if (name.starts_with("Port ")) {
                const int m = std::stoi(name.substr(5));
                EXPECT_EQ(depths[j].ChartedDepth, Depth(m).ChartedDepth) << where << ", " << name;
                EXPECT_EQ(Trim(depths[j].Notes), Depth(m).Notes) << where << ", " << name;
            } else {
                EXPECT_EQ(depths[j].ChartedDepth, 0.0f) << where << ", " << name;
            }
        }
    }

    TempDir dir;
    std::string uk, france, depth, journal;
};

// What touches either file after a stop: each kind of start, writer and reader of the pair.
struct Touch {
    const char* name;
    std::function<FileResult(const std::string& uk, const std::string& france)> run;
    size_t appended = 0;  // ports added without depth records
};

const Touch kTouches[] = {
    {"a start on UK.hc, or Sea Area to it",
     [](const std::string& uk, const std::string&) {
         State().AreaFilePath = uk;
         std::string toldNotice;
         return EnsureUserDepthFile(toldNotice);
     }},
    {"a start on France.hc",
     [](const std::string&, const std::string& france) {
         State().AreaFilePath = france;
         std::string toldNotice;
         if (FileResult r = EnsureUserDepthFile(toldNotice); !r.ok()) return r;
         return FinishRenumberings(State().DepthFilePath);
     }},
    {"an insert",
     [](const std::string& uk, const std::string&) { return InsertPortRecord(uk, 1, Port("Wick")); }},
    {"a delete", [](const std::string& uk, const std::string&) { return DeletePortRecord(uk, 1); }},
    {"an add, or a location saved as new",
     [](const std::string& uk, const std::string&) { return AppendPortRecord(uk, Port(7)); }, 1},
    {"a ports copy",
     [](const std::string& uk, const std::string&) {
         return AppendPortRecords(uk, {Port(7), Port(8)});
     },
     2},
    {"a correction, or a location saved over a port",
     [](const std::string& uk, const std::string&) {
         return WritePortRecord(uk, NumberOf(uk, "Port 3"), Port(3));
     }},
    {"a depth entered",
     [](const std::string& uk, const std::string&) {
         State().AreaFilePath = uk;
         FormDepthFilePath();
         return StoreDepthAndNotes(NumberOf(uk, "Port 4"), Depth(4).ChartedDepth, Depth(4).Notes);
     }},
};

struct Step {
    const char* name;
    std::function<FileResult(const std::string& uk)> run;
};

const Step kSteps[] = {
    {"insert at 2", [](const std::string& uk) { return InsertPortRecord(uk, 2, Port("Newport")); }},
    {"delete 2", [](const std::string& uk) { return DeletePortRecord(uk, 2); }},
    {"delete the last", [](const std::string& uk) { return DeletePortRecord(uk, 6); }},
};

}  // namespace

// An insert or a delete stopped, or failing, at any step of either file, with the area in use
// or another: whatever touches either file next finishes or undoes it first, and says so once.
// A depth file shorter than its area (ports appended since it was made) is renumbered as well.
TEST_F(TwoFileStep, EveryStopIsFinishedOrUndoneByWhateverTouchesEitherFileNext) {
    for (int records : {6, 5}) {
        for (const Step& op : kSteps) {
            reset(records);
            std::vector<testing_support::TakenStep> steps;
            testing_support::RecordFileSteps(steps);
            ASSERT_TRUE(op.run(uk).ok()) << op.name;
            SetFileStepFault({});
            for (size_t failing = 0; failing < steps.size(); ++failing) {
                // A shorter depth file is tried with stops alone.
                for (int err : records == 6 ? std::vector<int>{0, EIO} : std::vector<int>{0}) {
                    for (const Touch& touch : kTouches) {
                        const std::string where = std::to_string(records) + " depths, " + op.name + ", " +
                                                  FileStepName(steps[failing].step) + " of " +
                                                  steps[failing].path + (err ? ", failing" : ", stopped") +
                                                  ", then " + touch.name;
                        restart();
                        reset(records);
                        size_t taken = 0;
                        SetFileStepFault([&](FileStep, const std::string&) {
                            if (taken++ != failing) return 0;
                            if (err == 0) throw Stopped{};
                            return err;
                        });
                        try {
                            (void)op.run(uk);
                        } catch (const Stopped&) {
                        }
                        SetFileStepFault({});
                        const bool left = fs::exists(journal);
                        restart();
                        const FileResult r = touch.run(uk, france);
                        EXPECT_TRUE(r.ok()) << where << ": " << r.message;
                        EXPECT_EQ(r.message.find(depth) != std::string::npos, left)
                            << where << ": " << r.message;
                        // Port 6 has no depth record in a short depth file, unless it was deleted.
                        const int unrecorded = NumberOf(uk, "Port 6") > 0 ? 6 - records : 0;
                        expectDepthsOnTheirPorts(touch.appended + static_cast<size_t>(unrecorded), where);
                        // Told once: nothing is left to finish or tell.
                        EXPECT_FALSE(fs::exists(journal)) << where;
                        const FileResult again = FinishRenumbering(depth);
                        EXPECT_TRUE(again.ok() && again.message.empty()) << where << ": " << again.message;
                    }
                }
            }
        }
    }
}

// What a stop leaves is finished when the area file was replaced and undone when it was not;
// a file changed since is told and kept as it is.
TEST_F(TwoFileStep, FinishedUndoneOrToldAsTheFilesStand) {
    const std::string completed =
        "The renumbering of " + depth + " after inserting port 2 in " + uk + " was completed.";
    struct Case {
        const char* name;
        std::function<void()> afterStop;
        std::string told;
        std::optional<long> portsAfter;  // in UK.hc afterwards
    } cases[] = {
        {"stopped after the area file's rename", [] {}, completed, 7},
        {"the depth file's staged copy gone", [&] { fs::remove(depth + ".tmp~"); }, completed, 7},
        {"the area file changed since", [&] { WriteBytes(uk, AreaFileBytes(Ports(4))); },
         "Inserting port 2 in " + uk + " stopped before " + depth + " was renumbered, and " + uk +
             " has changed since: both files are kept as they are, and from port 2 on, the depths and notes "
             "of " +
             uk + " may belong to other ports.",
         4},
        // Nothing lies on a wrong port: the next start makes a new depth file.
        {"the depth file removed", [&] { fs::remove(depth); }, "", 7},
        {"the area file put back as it was", [&] { WriteBytes(uk, AreaFileBytes(Ports(6))); },
         "Inserting port 2 in " + uk + " stopped before it was saved, and was undone: " + uk + " and " +
             depth + " are as they were before.",
         6},
        // Last, as it moves the folder: the program folder's file of that name is the area file.
        {"the program folder moved",
         [&] {
             fs::rename(Env().programFolder, dir.file("moved"));
             Env().programFolder = dir.file("moved");
         },
         completed, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(6);
        SetFileStepFault([&](FileStep step, const std::string& path) -> int {
            if (step == FileStep::Rename && path == depth) throw Stopped{};
            return 0;
        });
        EXPECT_THROW((void)InsertPortRecord(uk, 2, Port("Newport")), Stopped);
        SetFileStepFault({});
        c.afterStop();
        const std::string depthBefore = ReadAll(depth);
        const FileResult r = FinishRenumbering(depth);
        EXPECT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.message, c.told);
        if (c.portsAfter) {
            EXPECT_EQ(PortCount(uk), *c.portsAfter);
        }
        if (c.told != completed) {
            EXPECT_EQ(ReadAll(depth), depthBefore);
        } else {
            uk = Env().programFolder + "/UK.hc";
            expectDepthsOnTheirPorts(0, c.name);
        }
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_FALSE(fs::exists(uk + ".tmp~"));
        EXPECT_FALSE(fs::exists(depth + ".tmp~"));
    }
}

// An area file that cannot be found (a drive not mounted) keeps the journal: told, nothing
// changed, and finished once the file is back.
TEST_F(TwoFileStep, AStepWhoseAreaFileIsAwayWaitsForIt) {
    SetFileStepFault([&](FileStep step, const std::string& path) -> int {
        if (step == FileStep::Rename && path == depth) throw Stopped{};
        return 0;
    });
    EXPECT_THROW((void)DeletePortRecord(uk, 2), Stopped);
    SetFileStepFault({});
    const std::string away = dir.file("away.hc");
    fs::rename(uk, away);
    for (int start = 0; start < 2; ++start) {
        const FileResult r = FinishRenumberings("");
        EXPECT_EQ(r.status, FileStatus::ReadFailed);
        EXPECT_EQ(r.message, "The renumbering of " + depth + " after deleting port 2 from " + uk +
                                 " cannot be completed: Cannot open " + uk + ": " + std::strerror(ENOENT));
        // The check of the depth file gives the same failure, not a notice.
        const FileResult check = FinishDepthRenumbering(uk, depth);
        EXPECT_EQ(check.status, FileStatus::ReadFailed);
        EXPECT_EQ(check.message, r.message);
        EXPECT_TRUE(fs::exists(journal));
        EXPECT_EQ(ReadAll(depth), DepthFileBytes(Depths(6)));
    }
    fs::rename(away, uk);
    const FileResult r = FinishRenumberings("");
    EXPECT_EQ(r.status, FileStatus::Ok);
    EXPECT_EQ(r.message,
              "The renumbering of " + depth + " after deleting port 2 from " + uk + " was completed.");
    expectDepthsOnTheirPorts(0, "back");
}

// A journal that cannot be used is told and removed, the files kept; one that cannot be read
// stays, and nothing is written to the pair until it can be.
TEST_F(TwoFileStep, AJournalThatCannotBeUsed) {
    const std::string kept =
        ". It was removed, and " + depth +
        " is kept as it is: the depths and notes of some ports may belong to other ports.";
    const auto withPort = [&](const std::string& port) {
        return "Tidewyn renumbering of a user-depth file\narea " + uk + "\ndepth " + depth +
               "\nstep insert\nport " + port +
               "\narea-before 1\narea-after 2\ndepths-before 3\ndepths-after 4\nend\n";
    };
    const std::string unreadable = journal + " is damaged: an entry is missing or cannot be read" + kept;
    struct Case {
        const char* name;
        std::string bytes;
        std::string told;
    } cases[] = {
        {"port 0", withPort("0"), unreadable},
        {"a port that is not a number", withPort("2x"), unreadable},
        {"a port past the last record number", withPort("99999999999999999999"), unreadable},
        {"cut short", "Tidewyn renumbering of a user-depth file\narea " + uk + "\n",
         journal + " is damaged: it is not whole" + kept},
        {"of another kind", "Something else\nend\n",
         journal + " is damaged: it is not a record of this kind of step" + kept},
        {"an entry missing", "Tidewyn renumbering of a user-depth file\narea " + uk + "\nend\n",
         journal + " is damaged: an entry is missing or cannot be read" + kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(6);
        WriteBytes(journal, c.bytes);
        const FileResult r = FinishRenumbering(depth);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.told);
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_EQ(ReadAll(depth), DepthFileBytes(Depths(6)));
    }

    reset(6);
    WriteBytes(journal, "Tidewyn renumbering of a user-depth file\nend\n");
    SetReadFault([&](const std::string& path) { return path == journal ? EIO : 0; });
    const FileResult w = AppendPortRecord(uk, Port(7));
    const FileResult e = StoreDepthAndNotes(1, 1.0f, "");
    SetReadFault({});
    EXPECT_EQ(w.status, FileStatus::ReadFailed);
    EXPECT_EQ(w.message, "The record of an unfinished renumbering cannot be read: Cannot read " + journal +
                             ": " + std::strerror(EIO) + ". " + uk + " was not changed");
    EXPECT_FALSE(e.saved());
    EXPECT_EQ(ReadAll(uk), AreaFileBytes(Ports(6)));
    EXPECT_EQ(ReadAll(depth), DepthFileBytes(Depths(6)));
    EXPECT_TRUE(fs::exists(journal));
}

TEST(Journal, EntriesReadBackWhole) {
    TempDir dir;
    const std::string path = dir.file("x.journal");
    const JournalEntries entries = {{"path", "/a b/c\\d\nе.hc"}, {"empty", ""}, {"sum", ContentsSum("abc")}};
    ASSERT_TRUE(WriteJournal(path, "Kind", entries).ok());
    JournalEntries back;
    ASSERT_TRUE(ReadJournal(path, "Kind", back).ok());
    EXPECT_EQ(back, entries);
    EXPECT_EQ(ContentsSum(""), "cbf29ce484222325");
    EXPECT_NE(ContentsSum("abc"), ContentsSum("abd"));
    ASSERT_TRUE(RemoveJournal(path).ok());
    EXPECT_EQ(ReadJournal(path, "Kind", back).status, FileStatus::Missing);
    EXPECT_TRUE(RemoveJournal(path).ok());
}
