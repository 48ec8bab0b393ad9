// Folder and file names that are not UTF-8 (a Latin-1 "café"), which Qt cannot carry, kept as
// the file system's bytes from the environment through the lists to the engine's files.
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/environment.h"
#include "engine/folders.h"
#include "engine/settingsfile.h"
#include "engine/state.h"
#include "engine/test_support.h"
#include "list_support.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/folderlists.h"

using namespace platform;
using testing_support::ListLines;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {
constexpr const char* kLatin1 = "caf\xe9";  // "café" in Latin-1: no UTF-8

// Sets environment variables for the object's life; nullptr unsets one.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

// A HOME, an XDG folder and a program folder named in Latin-1 are found as their bytes, and the
// settings go into the folder found, with no folder made beside it under another name.
TEST(Paths, FoldersNamedInLatin1AreFoundAsTheirBytes) {
    TempDir base;
    const std::string home = base.file(kLatin1);
    fs::create_directories(home + "/.config");
    {
        ScopedEnvironment env(
            {{"HOME", home.c_str()}, {"XDG_DATA_HOME", nullptr}, {"XDG_CONFIG_HOME", nullptr}});
        UserFolders f = FindUserFolders();
        EXPECT_EQ(f.documents, home + "/Documents");
        EXPECT_EQ(f.localAppData, home + "/.local/share");
        EXPECT_EQ(f.config, home + "/.config");
        std::ofstream(home + "/.config/user-dirs.dirs")
            << "# made by hand\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
        EXPECT_EQ(FindUserFolders().documents, home + "/Dokumente");
        const std::string data = base.file("d\xfc/share");
        ScopedEnvironment xdg({{"XDG_DATA_HOME", data.c_str()}});
        EXPECT_EQ(FindUserFolders().localAppData, data);
    }
    {
        // A documents folder named in Latin-1 under a home folder in UTF-8.
        const std::string plain = base.file("plain");
        fs::create_directories(plain + "/.config");
        std::ofstream(plain + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokum\xe9nte\"\n";
        ScopedEnvironment env(
            {{"HOME", plain.c_str()}, {"XDG_DATA_HOME", nullptr}, {"XDG_CONFIG_HOME", nullptr}});
        EXPECT_EQ(FindUserFolders().documents, plain + "/Dokum\xe9nte");
        fs::remove_all(plain);
    }
    {
        // Where Qt can name them, Qt's own rules stand.
        const std::string plain = base.file("plain");
        ScopedEnvironment env(
            {{"HOME", plain.c_str()}, {"XDG_DATA_HOME", nullptr}, {"XDG_CONFIG_HOME", nullptr}});
        EXPECT_EQ(FindUserFolders().localAppData, plain + "/.local/share");
    }
    fs::create_symlink(home + "/tidewyn", base.file("exe"));
    EXPECT_EQ(ExecutableFolder(base.file("exe")), home);
    EXPECT_EQ(ExecutableFolder(base.file("missing")), std::nullopt);

    struct Restore {
        engine::Environment env = engine::Env();
        ~Restore() {
            engine::Env() = env;
            engine::ResetState();
        }
    } restore;
    engine::ResetState();
    engine::Env().programFolder = home;
    engine::Env().localAppDataFolder = home + "/.local/share";
    engine::State().AppDataFolder = engine::GetLocalAppDataPath();
    engine::MakeAppDataFolder();
    ASSERT_TRUE(engine::LoadSettings().ok());
    EXPECT_EQ(engine::State().AreaFilePath, home + "/UK.hc");
    ASSERT_TRUE(engine::UpdateSettingsFile([](engine::SettingsRecord& r) { r.PortIndex = 3; }).ok());
    engine::SettingsRecord back;
    ASSERT_TRUE(engine::ReadSettingsFile(back).ok());
    EXPECT_EQ(back.PortIndex, 3.0f);
    EXPECT_EQ(back.AreaPath, home + "/UK.hc");
    EXPECT_TRUE(fs::is_regular_file(home + "/.local/share/TidewynTides/TdwTidesv9.cfg"));

    // Qt's own settings, such as the file dialog keeps, go into the configuration folder too.
    KeepQtSettingsIn(home + "/.config");
    {
        QSettings qt(QSettings::UserScope, "QtProject");
        qt.setValue("FileDialog/shortcuts", "x");
        qt.sync();
        EXPECT_EQ(qt.status(), QSettings::NoError);
    }
    const QString usual = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, usual);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, usual);
    EXPECT_TRUE(fs::is_regular_file(home + "/.config/QtProject.conf"));
    EXPECT_EQ(testing_support::FileNames(base.path()), (std::vector<std::string>{kLatin1, "exe"}));
}

// The folder and file lists show such names as well as they can and hand back their bytes.
TEST(Paths, ListsHandBackNamesThatAreNotUtf8) {
    TempDir dir;
    const std::string folder = dir.file(kLatin1);
    fs::create_directory(folder);
    std::ofstream(folder + "/" + kLatin1 + ".hc") << "x";
    std::ofstream(folder + "/UK.hc") << "x";

    FileListBox files(nullptr);
    files.SetPattern("*.hc");
    files.SetPath(folder);
    EXPECT_EQ(ListLines(files), (std::vector<std::string>{std::string(kLatin1) + ".hc", "UK.hc"}));
    EXPECT_EQ(files.item(0)->text(), QString::fromUtf8("caf\xef\xbf\xbd.hc"));
    files.SetListIndex(0);
    EXPECT_EQ(files.FilePath(), folder + "/" + kLatin1 + ".hc");
    EXPECT_TRUE(engine::FileExists(files.FilePath()));

    // A box given the name shows it as it can and gives back its bytes until the user types.
    TextBox box(nullptr);
    box.SetText(kLatin1);
    EXPECT_EQ(box.Text(), kLatin1);
    box.TypeText("s");
    EXPECT_EQ(box.Text(), "caf\xef\xbf\xbds");

    DirListBox folders(nullptr, dir.path());
    const std::vector<std::string> shown = folders.Folders();
    EXPECT_EQ(shown.back(), folder);
    QSignalSpy changes(&folders, &DirListBox::Change);
    ASSERT_TRUE(folders.SetPath(folder));
    EXPECT_EQ(folders.Path(), folder);
    EXPECT_EQ(changes.count(), 1);
}

// The file dialog cannot open a folder Qt cannot name: the user is told, naming it, and the
// dialog opens on the folder above it.
TEST(Paths, AFileDialogOnAFolderQtCannotNameSaysSo) {
    ScriptedDialogs dialogs;
    TempDir dir;
    FileDialogRequest request;
    request.initialFolder = dir.file(kLatin1) + "/PDF";
    (void)FileDialog(request);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].initialFolder, dir.path());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].prompt,
              "The folder " + dir.path() +
                  "/caf\xef\xbf\xbd/PDF cannot be opened in the file dialog: its name is not in UTF-8, which "
                  "the dialog needs. Choose a file in another folder, or give the folder a name in UTF-8.");
    request.initialFolder = dir.path();
    (void)FileDialog(request);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}
