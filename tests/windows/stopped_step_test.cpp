// An insert stopped between its two renames on an area that is not in use: the next start
// finishes it and says so once, and the depths stay on their ports through the steps after it.
#include <filesystem>
#include <functional>

#include "engine/areafile.h"
#include "engine/numtext.h"
#include "engine/settingsfile.h"
#include "maintenance/frmharmedit.h"
#include "mainwindow/frmchartdepth.h"
#include "mainwindow/frmconfig.h"
#include "mainwindow/frmoutoptions.h"
#include "mainwindow/frmtidewyn.h"
#include "window_support.h"

using namespace engine;
using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr long kDover = 77;
struct Stopped {};

class StoppedStep : public testing_support::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        useAreaCopies(folder);
        storeSettings([&](SettingsRecord& r) {
            r.AreaPath = area("France.hc");
            r.PortIndex = 13;
        });
    }
    std::string area(const std::string& name = "UK.hc") const { return folder.file(name); }

    // Dover's depth and notes as seen in the depth dialog of the area in use.
    std::pair<std::string, std::string> shownDepth() {
        std::pair<std::string, std::string> shown;
        withModal<frmChartdepth>(Get<frmtidewyn>().mnuchartdepth, [&](frmChartdepth& d) {
            EXPECT_EQ(d.portlabel->Caption(), "Dover");
            shown = {d.depth->Text(), d.usernotes->Text()};
            d.cdclose->click();
        });
        return shown;
    }

    testing_support::TempDir folder;
};

}  // namespace

TEST_F(StoppedStep, AnInsertStoppedOnAnotherAreaIsFinishedAtTheNextStart) {
    // With France.hc in use, UK.DEP holds Dover's depth and notes and the next port's.
    open();
    SharedState& s = State();
    s.AreaFilePath = area();
    ASSERT_TRUE(Get<frmtidewyn>().EnsureDepthFile().saved());
    ASSERT_TRUE(StoreDepthAndNotes(kDover, 2.5f, "Dover pier").ok());
    ASSERT_TRUE(StoreDepthAndNotes(kDover + 1, 3.5f, "Next port").ok());
    s.AreaFilePath = area("France.hc");
    FormDepthFilePath();

    // The editor's insert in front of port 10 of UK.hc, stopped between the renames.
    PortRecord inserted;
    ASSERT_TRUE(ReadPortRecord(area(), 10, inserted).ok());
    inserted.PortName = "Inserted Haven";
    SetFileStepFault([&](FileStep step, const std::string& path) -> int {
        if (step == FileStep::Rename && path == depthPath()) throw Stopped{};
        return 0;
    });
    EXPECT_THROW((void)InsertPortRecord(area(), 10, inserted), Stopped);
    SetFileStepFault({});
    ASSERT_EQ(PortCount(area()), 82);
    ASSERT_EQ(RecordCount(depthPath(), DepthRecord::kSize), 81);

    restart();
    dialogs->messages.clear();
    frmtidewyn& main = open();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].prompt, "The renumbering of " + depthPath() +
                                               " after inserting port 10 in " + area() + " was completed.");
    EXPECT_EQ(RecordCount(depthPath(), DepthRecord::kSize), 82);

    // Delete port 40 of UK.hc in the editor: nothing more to tell.
    withModal<frmoutoptions>(main.mnuoutputoptions, [](frmoutoptions& d) {
        d.Check1->SetValue(1);
        d.Command1->click();
    });
    withModal<frmharmedit>(main.mnumaintainfile, [](frmharmedit& e) {
        const auto found = e.fileList->findItems("UK.hc", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        e.fileList->SetListIndex(e.fileList->row(found.front()));
        e.portlist->SetListIndex(39);
        e.cmdDelete->click();
        e.Command2->click();
    });
    EXPECT_EQ(dialogs->messages.size(), 1u);

    // Sea Area to UK.hc, Dover chosen: its depth and notes are Dover's.
    dialogs->fileAnswers.push_back(area());
    withModal<frmconfig>(main.mnuArea, [](frmconfig& d) {
        d.txtSearch->TypeText("dover");
        d.portconfigok->click();
    });
    EXPECT_EQ(s.AreaFilePath, area());
    EXPECT_EQ(s.CurrentPort, kDover);
    EXPECT_EQ(main.portbox->Caption(), "Port    : Dover");
    EXPECT_EQ(s.UserDepth, 2.5f);
    EXPECT_EQ(shownDepth(), std::make_pair(std::string("2.5"), std::string("Dover pier")));
    EXPECT_EQ(dialogs->messages.size(), 1u);
    DepthRecord next;
    ASSERT_TRUE(ReadDepthRecord(depthPath(), kDover + 1, next).ok());
    EXPECT_EQ(Trim(next.Notes), "Next port");
}
