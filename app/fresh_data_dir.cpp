/*
 * Creates a uniquely named folder under TMPDIR, or under /tmp when that is unset or empty, and
 * hands back its path.
 */
#include "app/fresh_data_dir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace af {

bool FreshDataDir(std::string& path) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/antfoundry-XXXXXX";
    // mkdtemp writes the unique name over the X's, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::fprintf(stderr, "antfoundry: cannot make a fresh data folder from %s: %s\n", pattern.c_str(),
                     std::strerror(errno));
        return false;
    }
    path = buf.data();
    std::fprintf(stderr, "antfoundry: fresh data folder %s\n", path.c_str());
    return true;
}

}  // namespace af
