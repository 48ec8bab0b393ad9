/*
 * Connects the engine to Qt and the desktop. InitEnvironment fills engine::Env with the locale
 * facts, a UTC clock as date values, a local zone-offset function and the user folders. Run wraps
 * every event handler: it clears the vector upper halves, turns EndProgramRequest into leaving the
 * event loop, and shows any other exception in a message box. The file-level flag `ending` is
 * shared by EndProgram, ProgramEnding and ResetProgramEnding.
 */
#include "platform/app.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/dates.h"
#include "engine/environment.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

namespace platform {

namespace {
// Set by EndProgram and cleared only by ResetProgramEnding; ProgramEnding reports it.
bool ending = false;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TIDEWYN_VZEROUPPER 1
// The target attribute lets this AVX instruction compile in a file otherwise built without AVX;
// ClearVectorUpperHalves calls it only after a run-time check for AVX.
__attribute__((target("avx"))) void zeroUpperHalves() { __builtin_ia32_vzeroupper(); }
#endif

// Date values count days from this date, with the time as a fraction of a day: 1900-01-01 00:00 is
// 2.0 and noon of that day is 2.5.
const QDate kDateValueZero(1899, 12, 30);

// Reads the date and time as given, so the argument must already be in UTC.
double dateValueOf(const QDateTime& utc) {
    return static_cast<double>(kDateValueZero.daysTo(utc.date())) +
           utc.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime utcOfDateValue(double value) {
    const QDateTime zero = kDateValueZero.startOfDay(QTimeZone(0));
    // Rounds to the nearest millisecond: 2.5 becomes 216,000,000 ms after zero, which is
    // 1900-01-01 12:00 UTC.
    return zero.addMSecs(std::llround(value * 86400000.0));
}
}  // namespace

std::function<double(double)> ZoneOffsetHours(const std::string& zoneId) {
    const QTimeZone zone =
        zoneId.empty() ? QTimeZone::systemTimeZone() : QTimeZone(QByteArray::fromStdString(zoneId));
    // The zone is captured by value and the offset is looked up at each call, so a summer-time
    // change follows the instant asked about; 3600 s becomes 1.0 h.
    return [zone](double utc) {
        // A zone Qt does not know counts as UTC.
        return zone.isValid() ? zone.offsetFromUtc(utcOfDateValue(utc)) / 3600.0 : 0.0;
    };
}

void EndProgram() {
    ending = true;
    // Leaves the event loop when there is one, then unwinds the running handler; Run catches the
    // throw.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
    throw EndProgramRequest{};
}

bool ProgramEnding() { return ending; }

void ResetProgramEnding() { ending = false; }

void Run(const std::function<void()>& handler) noexcept {
    ClearVectorUpperHalves();
    try {
        handler();
    } catch (const EndProgramRequest&) {
        if (QCoreApplication::instance()) QCoreApplication::exit(0);
    } catch (const std::exception& e) {
        try {
            // The message box is wrapped again because Run is noexcept, and any throw out of it
            // would terminate the program.
            MsgBox(std::string("The operation could not be completed:\n") + e.what(), kOkOnly | kExclamation);
        } catch (...) {
        }
    } catch (...) {
    }
}

void UseLocale(const std::string& name) {
    QLocale loc(QString::fromStdString(name));
    engine::LocaleFacts f;
    bool c = loc.language() == QLocale::C;
    if (!c) {
        f.decimalSeparator = loc.decimalPoint().toStdString();
        f.groupSeparator = loc.groupSeparator().toStdString();
        for (int m = 1; m <= 12; ++m) {
            f.monthNames[m - 1] = loc.monthName(m, QLocale::LongFormat).toStdString();
            f.monthAbbrevs[m - 1] = loc.monthName(m, QLocale::ShortFormat).toStdString();
        }
        for (int d = 0; d < 7; ++d) {
            int qtDay = d == 0 ? 7 : d;  // Qt counts Monday = 1 ... Sunday = 7
            f.dayNames[d] = loc.dayName(qtDay, QLocale::LongFormat).toStdString();
            f.dayAbbrevs[d] = loc.dayName(qtDay, QLocale::ShortFormat).toStdString();
        }
        f.shortDatePattern = loc.dateFormat(QLocale::ShortFormat).toStdString();
        f.dateSeparator = "";
        // The date separator is the first non-letter of the short pattern: "dd/MM/yyyy" gives "/".
        // A pattern with no such character leaves it empty.
        for (QChar ch : loc.dateFormat(QLocale::ShortFormat))
            if (!ch.isLetter()) {
                f.dateSeparator = QString(ch).toStdString();
                break;
            }
    } else {
        // The C and POSIX locales: English names, "." decimal point, no short-date pattern.
        f.shortDatePattern = "";
        f.dateSeparator = "/";
    }
    engine::Env().locale = f;
}

void ClearVectorUpperHalves() {
#ifdef TIDEWYN_VZEROUPPER
    if (__builtin_cpu_supports("avx")) zeroUpperHalves();
#endif
}

void InitEnvironment() {
    auto& env = engine::Env();
    // The C locale is passed by its own name so that UseLocale takes the branch without locale
    // names.
    UseLocale(QLocale::system().name() == "C" ? "C" : QLocale::system().name().toStdString());
    env.utcNow = [] { return dateValueOf(QDateTime::currentDateTimeUtc()); };
    env.localOffsetHours = ZoneOffsetHours("");
    // Each folder as the file system's bytes, whatever encoding its name is in.
    const UserFolders folders = FindUserFolders();
    env.documentsFolder = folders.documents;
    env.localAppDataFolder = folders.localAppData;
    KeepQtSettingsIn(folders.config);
    // When ExecutableFolder finds nothing, Qt's application folder is used, converted to bytes by
    // PathBytes.
    env.programFolder = ExecutableFolder().value_or(PathBytes(QCoreApplication::applicationDirPath()));
}

}  // namespace platform
