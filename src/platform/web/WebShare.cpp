/*
 * Carries a share request to the page and its later answer back to the caller. Share parks the
 * callback in _pending and calls the page; the exported function at the end passes the outcome to
 * Answer, which takes the callback out and calls it.
 */
#include "platform/web/WebShare.h"

#include <utility>

#include "platform/web/WebPage.h"

namespace pellora {

WebShare& WebShare::Shared() {
    static WebShare s_share;
    return s_share;
}

bool WebShare::SetText(std::string_view, std::string* why) {
    if (why) *why = "the browser's clipboard answers later: share instead";
    return false;
}

void WebShare::Share(std::string_view text, ShareDone done) {
    // A second press before the first answer: the first is told it failed, the second goes on.
    if (ShareDone earlier = std::exchange(_pending, std::move(done)))
        earlier(Shared::Failed, "shared again before the browser answered");
    // Comes after _pending is set, so even an immediate answer finds its callback.
    WebPage::Share(std::string(text));
}

void WebShare::Answer(int outcome) {
    // Emptied before the call, so the callback may itself share again; an answer with nothing
    // pending is dropped.
    ShareDone done = std::exchange(_pending, nullptr);
    if (!done) return;
    switch (outcome) {
        case 0:
            done(Shared::Sheet, {});
            break;
        case 1:
            done(Shared::Copied, {});
            break;
        case 2:
            done(Shared::Cancelled, {});
            break;
        // Takes 3 and any unknown number.
        default:
            done(Shared::Failed, "the browser allowed neither a share sheet nor the clipboard");
            break;
    }
}

}  // namespace pellora

extern "C" void pellora_web_share_done(int outcome) { pellora::WebShare::Shared().Answer(outcome); }
