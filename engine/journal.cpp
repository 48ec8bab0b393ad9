/*
 * Writes a journal as its kind on the first line, one "key value" line for each entry and a
 * closing "end" line, and hands the text whole to ReplaceFile. ReadJournal walks the same layout
 * back line by line and turns any departure from it into Damaged with the output emptied.
 * RemoveJournal and ContentsSum serve the step that the journal records.
 */
#include "engine/journal.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// The last line marks a journal written whole.
constexpr std::string_view kEnd = "end";

// A line end or a backslash in a value is written as "\n" or "\\".
std::string escaped(const std::string& value) {
    // Backslashes are doubled as well as line ends escaped, so a value that already holds a
    // backslash followed by "n" becomes "\\\\n" and reads back unchanged.
    std::string out;
    for (char c : value) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Fails on a lone backslash at the end or before any letter but "n" or a backslash: "x\\" and
// "\\t" give false.
bool unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        if (text[i] == 'n') out += '\n';
        else if (text[i] == '\\') out += '\\';
        else return false;
    }
    return true;
}

}  // namespace

FileResult WriteJournal(const std::string& path, const std::string& kind, const JournalEntries& entries) {
    std::string text = kind + "\n";
    // Only the value is escaped; the reader takes the key up to the first blank, so keys are
    // expected to hold neither a blank nor a line end.
    for (const auto& [key, value] : entries) text += key + " " + escaped(value) + "\n";
    text += std::string(kEnd) + "\n";
    return ReplaceFile(path, text);
}

FileResult ReadJournal(const std::string& path, const std::string& kind, JournalEntries& out) {
    out.clear();
    std::string text;
    if (FileResult r = ReadWholeFile(path, text); !r.ok()) return r;
    // Clearing here means a caller never sees entries read before the damage was found.
    const auto damaged = [&](const std::string& why) {
        out.clear();
        return FileResult{FileStatus::Damaged, path + " is damaged: " + why};
    };
    std::string_view rest = text;
    bool first = true, ended = false;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // A last line without its line end, or any line after "end", makes the journal damaged; an
        // empty file skips the loop and fails the check after it.
        if (end == std::string_view::npos || ended) return damaged("it is not whole");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (first) {
            if (line != kind) return damaged("it is not a record of this kind of step");
            first = false;
        } else if (line == kEnd) {
            ended = true;
        } else {
            const size_t blank = line.find(' ');
            std::string value;
            if (blank == std::string_view::npos || !unescaped(line.substr(blank + 1), value))
                return damaged("a line cannot be read");
            // A key that appears twice keeps its last value.
            out[std::string(line.substr(0, blank))] = value;
        }
    }
    if (!ended) return damaged("it is not whole");
    return {};
}

FileResult RemoveJournal(const std::string& path) {
    FileResult r = RemoveFileSynced(path);
    // Gone, though perhaps not for good: at worst a stop brings back a journal of a step that
    // was done, which the next touch finds done.
    return r.saved() ? FileResult{} : r;
}

std::string ContentsSum(std::string_view bytes) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char text[17];
    // Sixteen hexadecimal digits with leading zeros, plus the terminator, fill the 17 places.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace engine
