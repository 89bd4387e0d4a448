#include "tests/support/Program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

namespace dl::testkit {
namespace {

std::string Quote(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ProgramRun RunDressloft(const std::vector<std::string>& words, const std::vector<std::string>& env) {
    TempDir capture("dl-run");
    std::string command = "exec env SDL_AUDIODRIVER=dummy";
    for (const auto& e : env) command += " " + Quote(e);
    command += " " + Quote(DL_TEST_DRESSLOFT);
    for (const auto& w : words) command += " " + Quote(w);
    command += " </dev/null >" + Quote((capture / "out").string()) + " 2>" +
               Quote((capture / "err").string());
    const int rc = std::system(command.c_str());
    ProgramRun r;
    r.status = rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = ReadAll(capture / "out");
    r.err = ReadAll(capture / "err");
    return r;
}

}  // namespace dl::testkit
