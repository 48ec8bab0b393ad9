/*
 * Shows file failures and notices in message boxes, each reason text at most once for each Notices
 * object.
 */
#include "mainwindow/notices.h"

#include "platform/dialogs.h"

bool Notices::Tell(const std::string& what, const engine::FileResult& r, const std::string& advice) {
    if (r.notice()) Tell("", r.message);
    if (r.ok()) return false;
    Tell(what, r.message, advice);
    return true;
}

void Notices::Tell(const std::string& what, const std::string& reason, const std::string& advice) {
    // The reason alone is the key: the same reason with another what or advice is not shown again.
    if (!told_.insert(reason).second) return;
    std::string text = what.empty() ? reason : what + ": " + reason;
    if (!advice.empty()) text += ". " + advice;
    platform::MsgBox(text, platform::kOkOnly | platform::kExclamation);
}
