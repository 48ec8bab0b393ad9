#pragma once
// Failed file operations and notices told to the user, each text once while a notice list is open.

#include <set>
#include <string>

#include "engine/recordfile.h"

class Notices {
public:
    // A failed r: shows "what: reason" (the reason alone when what is empty), then `advice` as a
    // sentence of its own. A notice (Ok with a message) is shown as it stands, without `what` or
    // advice. Nothing for an Ok result without a message, or a text told already. True when r
    // failed.
    bool Tell(const std::string& what, const engine::FileResult& r, const std::string& advice = "");
    // Shows a failure that is not a file's, once like the others.
    void Tell(const std::string& what, const std::string& reason, const std::string& advice = "");

private:
    std::set<std::string> told_;
};
