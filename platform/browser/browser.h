#pragma once
// Opening a web page in the system browser (the privacy policy). The window backend installs the
// opener (SDL's URL call, which hands the address to the desktop or the phone without a shell);
// headless there is none and the request is only logged.
//
//   af::browser::OpenURL("https://example.com/privacy");
//
// Only absolute http and https addresses without spaces or control characters are opened; anything
// else is refused with a log line, so a bad setting cannot reach the system's URL handler.
#include <functional>
#include <string>
#include <string_view>

namespace af::browser {

// True when `url` is an address we hand to the system: "http://" or "https://", a host, printable
// ASCII without blanks.
bool IsOpenableURL(std::string_view url);

// Hands a checked address to the opener. False when it was refused, there is no opener or the
// opener failed.
bool OpenURL(std::string_view url);

// Replaces the opener (nullptr: none). It returns whether the system took the address.
void SetOpener(std::function<bool(const std::string&)> opener);

// The addresses handed to the opener (or that would have been, headless), for tests and logs.
const std::string& LastRequestedURL();

}  // namespace af::browser
