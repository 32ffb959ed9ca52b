// Opening the privacy page: only plain web addresses reach the system's opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser/browser.h"

namespace af {
namespace {

TEST(Browser, OnlyPlainWebAddressesAreHandedOn) {
    std::vector<std::string> opened;
    // Returning true makes OpenURL's result depend on its own check of the address.
    browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://antfoundry.example/privacy", true},
        {"http://example.com", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser::OpenURL(c.url), c.opens) << c.url;
    // Exact and in order, so a refused address that still reached the opener would show here.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://antfoundry.example/privacy", "http://example.com"}));
    // Also drops the lambda, which refers to the local list, before that list goes away.
    browser::SetOpener(nullptr);
    EXPECT_FALSE(browser::OpenURL("https://example.com")) << "headless there is no opener";
    // The request is remembered even though nothing opened it.
    EXPECT_EQ(browser::LastRequestedURL(), "https://example.com");
}

}  // namespace
}  // namespace af
