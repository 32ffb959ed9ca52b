/*
 * Checks a web address and passes it to an installed callback. OpenURL refuses what IsOpenableURL
 * rejects, records the rest, then calls the opener if one is set. The opener and the last address
 * are function-local statics, built on first use.
 */
#include "platform/browser/browser.h"

#include "platform/log/log.h"

namespace af::browser {
namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::string& Last() {
    static std::string last;
    return last;
}

}  // namespace

bool IsOpenableURL(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

bool OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        // Not echoed: a bad setting may hold control characters.
        log::Get("browser")->warn("refused to open a web address that is not plain http(s) ({} bytes)",
                                  url.size());
        return false;
    }
    // Stored before the opener check, so a request made without an opener still shows in
    // LastRequestedURL; a refused one leaves the previous value.
    Last() = std::string(url);
    if (!Opener()) {
        log::Get("browser")->info("no system browser here; would open {}", url);
        return false;
    }
    const bool ok = Opener()(Last());
    if (!ok) log::Get("browser")->warn("the system could not open {}", url);
    return ok;
}

void SetOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

const std::string& LastRequestedURL() {
    return Last();
}

}  // namespace af::browser
