// The project installed into a temporary prefix: the installed programs run and find each other, the
// man pages cover every command and option, completion offers them, the desktop entry is valid, and the
// Debian package depends on every library the programs link.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/recording_files.h"
#include "support/x_windows.h"
#include "support/xvfb_session.h"

namespace taliro::test {
namespace {

namespace fs = std::filesystem;

// Installs the build once into a temporary prefix and then uses the result as a user would:
// running the programs, rendering the pages, sourcing the completion, and building a package from
// the same build folder. SetUpTestSuite keeps the prefix and the install's status in static
// members, and SetUp fails a test at once when that status is not 0. The command list parsed from
// the installed program's own help is the reference for the man page, the completion and the
// desktop entry, so a command added there must appear in the first two as well. The package test
// joins linkedLibraries, packagesOf and the package's Depends field.
std::string shellQuoted(const std::string& text) {
  return "'" + text + "'";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::istringstream lines(text);
  std::vector<std::string> result;
  for (std::string line; std::getline(lines, line);) result.push_back(line);
  return result;
}

// The files of the shared libraries a program names as needed, as the loader finds them.
std::vector<std::string> linkedLibraries(const std::string& program) {
  // ldd also lists libraries that are needed only by other libraries, so the program's own NEEDED
  // names are collected first and then filter its output.
  std::set<std::string> needed;
  for (const std::string& line : linesOf(commandOutput("readelf -d " + shellQuoted(program)))) {
    std::smatch match;
    // A line ending in "(NEEDED) Shared library: [libc.so.6]" yields libc.so.6.
    if (std::regex_search(line, match, std::regex(R"(\(NEEDED\).*\[(.*)\])"))) needed.insert(match[1]);
  }
  std::vector<std::string> files;
  for (const std::string& line : linesOf(commandOutput("ldd " + shellQuoted(program)))) {
    std::smatch match;
    // Takes the path from "libc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (0x...)". Lines without a
    // path, such as the one for linux-vdso, are skipped.
    if (!std::regex_search(line, match, std::regex(R"((/\S+) \(0x)"))) continue;
    const fs::path file = match[1].str();
    // The name is compared before links are resolved: libfoo.so.1 may lead to libfoo.so.1.2, which
    // would no longer equal the needed name.
    if (needed.contains(file.filename().string())) files.push_back(fs::canonical(file).string());
  }
  // A needed library that ldd reports as not found has no path to match, so it shows up here as a
  // difference in count.
  EXPECT_EQ(files.size(), needed.size()) << program;
  return files;
}

// The package of each library file, asked in one query (dpkg reads all its file lists for each), by
// architecture folder and name, so /lib and /usr/lib, which are one folder on Debian, both match.
std::map<std::string, std::string> packagesOf(const std::set<std::string>& libraries) {
  std::string patterns;
  for (const fs::path file : libraries) {
    patterns +=
        " " + shellQuoted("*/" + file.parent_path().filename().string() + "/" + file.filename().string());
  }
  std::map<std::string, std::string> owners;
  for (const std::string& line : linesOf(commandOutput("dpkg-query -S" + patterns + " 2>/dev/null"))) {
    std::smatch match;
    // From "libc6:amd64: /usr/lib/..." the first group takes libc6 without the architecture, the
    // form in which the caller looks it up among the Depends names.
    if (!std::regex_search(line, match, std::regex(R"(^([^:,]+)[^ ]*: (.*)$)"))) continue;
    const fs::path owned = match[2].str();
    for (const fs::path file : libraries) {
      if (file.filename() == owned.filename() &&
          file.parent_path().filename() == owned.parent_path().filename()) {
        // Keyed by the caller's path, not the one dpkg prints, so the caller can look up its own
        // strings. A library nobody owns simply has no entry.
        owners[file.string()] = match[1];
      }
    }
  }
  return owners;
}

class InstalledTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = makeTemporaryFolder();
    installStatus_ = std::system((shellQuoted(TALIRO_CMAKE) + " --install " + shellQuoted(TALIRO_BUILD_DIR) +
                                  " --prefix " + shellQuoted(prefix_) + " >/dev/null")
                                     .c_str());
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  void SetUp() override { ASSERT_EQ(installStatus_, 0); }

  static std::string installed(const std::string& path) { return prefix_ + "/" + path; }
  static std::string taliro() { return installed("bin/taliro"); }

  // The commands `taliro --help` lists, and the long options `taliro COMMAND --help` lists.
  static std::vector<std::string> commands() {
    // Reads from the "Commands:" line to the next empty one. A name must follow exactly two
    // spaces, so more deeply indented continuation lines are not taken for commands.
    std::vector<std::string> names;
    bool inList = false;
    for (const std::string& line : linesOf(commandOutput(shellQuoted(taliro()) + " --help"))) {
      if (line == "Commands:") inList = true;
      std::smatch match;
      if (inList && std::regex_search(line, match, std::regex("^  ([a-z][a-z-]*) ")))
        names.push_back(match[1]);
      if (inList && line.empty()) break;
    }
    return names;
  }
  static std::vector<std::string> optionsOf(const std::string& command) {
    std::vector<std::string> names;
    for (const std::string& line :
         linesOf(commandOutput(shellQuoted(taliro()) + " " + command + " --help"))) {
      std::smatch match;
      // "  -o, --output FILE" gives --output; the short form may be absent, but the long one must
      // come at the start of the entry.
      if (std::regex_search(line, match, std::regex("^  (-[a-z], )?(--[a-z-]+)"))) names.push_back(match[2]);
    }
    return names;
  }

  static inline std::string prefix_;
  // Starts at -1 so that SetUp can pass only after an install has really returned 0.
  static inline int installStatus_ = -1;
};

TEST_F(InstalledTree, TheInstalledTaliroPacksWithTheInstalledPlayerAndTheResultPlays) {
  const std::string player = readWholeFile(installed("bin/taliro-player"));
  EXPECT_EQ(player, bareTestPlayer());
  // Lies under the prefix, so TearDownTestSuite removes it with the rest.
  const std::string demo = installed("demo");
  ChildProcess pack(taliro(), {"pack", "--demo", "-o", demo});
  ASSERT_EQ(pack.waitForExit(), 0);
  EXPECT_TRUE(readWholeFile(demo).starts_with(player));
  const std::string info = commandOutput(shellQuoted(taliro()) + " info " + shellQuoted(demo));
  EXPECT_NE(info.find("genuine:   yes, byte for byte the taliro-player installed here (" +
                      installed("bin/taliro-player") + ")"),
            std::string::npos)
      << info;

  // Declared before the player so that it is destroyed after it, the same order as in
  // PlayerProcess::TearDown.
  XvfbSession server;
  ChildProcess playing(demo);
  EXPECT_FALSE(waitForWindowTitled("Taliro 演示").empty());
}

TEST_F(InstalledTree, ManPagesRenderCleanlyAndNameEveryCommandAndOption) {
  const auto render = [](const std::string& page) {
    // The great width keeps phrases such as "taliro pack" from being broken across lines, where
    // the searches below would miss them. Standard error is merged in so that man's warnings can
    // be found; the pages themselves therefore must not contain the lower-case word "warning".
    return commandOutput("MANWIDTH=1000 LC_ALL=C.UTF-8 man --warnings -l " + shellQuoted(installed(page)) +
                         " 2>&1");
  };
  const std::string playerPage = render("share/man/man1/taliro-player.1.gz");
  EXPECT_NE(playerPage.find("EXIT STATUS"), std::string::npos);
  EXPECT_EQ(playerPage.find("warning"), std::string::npos) << playerPage;

  const std::string page = render("share/man/man1/taliro.1.gz");
  EXPECT_EQ(page.find("warning"), std::string::npos) << page;
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(commands().empty());
  for (const std::string& command : commands()) {
    EXPECT_NE(page.find("taliro " + command), std::string::npos) << command;
    for (const std::string& option : optionsOf(command)) {
      EXPECT_NE(page.find(option), std::string::npos) << command << " " << option;
    }
  }
}

TEST_F(InstalledTree, CompletionOffersCommandsOptionsAndPaths) {
  const std::string folder = makeTemporaryFolder();
  // The folder's only file, so "fr" has a single completion. The temporary stream closes at the
  // end of the statement, before bash runs.
  std::ofstream(folder + "/frames.png").put('x');
  // Each line: the words typed so far, the last one being completed, then " -> " and the offers.
  const std::string script = "PATH=" + shellQuoted(installed("bin")) + ":$PATH; cd " + shellQuoted(folder) +
                             "; source " +
                             shellQuoted(installed("share/bash-completion/completions/taliro")) +
                             R"(; offers() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _taliro;)"
                             R"( echo "$* -> ${COMPREPLY[*]}"; }
offers taliro ""
offers taliro pack --ti
offers taliro pack -o fr
offers taliro pack --output = fr
offers taliro pack --fps ""
offers taliro export --format = w
offers taliro pack fr)";
  // Bash splits --output=fr into three words at the equals sign, hence the separate = in the
  // script. Words are echoed with a space between them, so an empty last word leaves two spaces
  // before the arrow. The order of the offers counts too: commands as in the help, then --help and
  // --version.
  const std::vector<std::string> expected = {
      "taliro  -> " +
          [] {
            std::string all;
            for (const std::string& command : commands()) all += command + " ";
            return all + "--help --version";
          }(),
      "taliro pack --ti -> --title",
      "taliro pack -o fr -> frames.png",
      "taliro pack --output = fr -> frames.png",
      "taliro pack --fps  -> ",
      "taliro export --format = w -> webm",
      "taliro pack fr -> frames.png",
  };
  EXPECT_EQ(linesOf(commandOutput("bash -c " + shellQuoted(script) + " 2>&1")), expected);
  fs::remove_all(folder);
}

TEST_F(InstalledTree, DesktopEntryIsValidAndStartsACommandTaliroHas) {
  const std::string entry = installed("share/applications/taliro-view.desktop");
  ASSERT_TRUE(fs::exists(entry));
  // The validator is silent about a valid entry, so any output fails, including the shell's
  // message if the tool is absent.
  EXPECT_EQ(commandOutput("desktop-file-validate " + shellQuoted(entry) + " 2>&1"), "");
  std::smatch exec;
  const std::string text = readWholeFile(entry);
  // The match refers into text, which therefore has to be a named variable that lives as long as
  // exec.
  ASSERT_TRUE(std::regex_search(text, exec, std::regex("\nExec=taliro ([a-z]+) --desktop %f\n")));
  const std::vector<std::string> known = commands();
  EXPECT_NE(std::find(known.begin(), known.end(), exec[1].str()), known.end()) << exec[1];
}

// Every shared library either program links must come from a package the .deb depends on.
TEST_F(InstalledTree, DebianPackageDependsOnThePackagesOfEveryLinkedLibrary) {
  const std::string folder = makeTemporaryFolder();
  ASSERT_EQ(std::system((shellQuoted(TALIRO_CPACK) + " --config " +
                         shellQuoted(std::string(TALIRO_BUILD_DIR) + "/CPackConfig.cmake") + " -G DEB -B " +
                         shellQuoted(folder) + " >/dev/null 2>&1")
                            .c_str()),
            0);
  std::string package;
  // CPack leaves its working folder here as well, so the package is picked by its extension.
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() == ".deb") package = file.path().string();
  }
  ASSERT_FALSE(package.empty());
  const std::string depends = commandOutput("dpkg-deb -f " + shellQuoted(package) + " Depends");
  std::set<std::string> dependedOn;
  // "libc6 (>= 2.34), zlib1g" gives libc6 and zlib1g; versions are passed over because a name must
  // stand at the start or after a comma and a space.
  const std::regex name("(^|, )([a-z0-9.+-]+)");
  for (auto it = std::sregex_iterator(depends.begin(), depends.end(), name); it != std::sregex_iterator();
       ++it) {
    dependedOn.insert((*it)[2]);
  }
  std::map<std::string, std::string> linkedBy;  // library file -> program
  // A library both programs link is checked once, and the message then names the later program.
  for (const std::string program : {"bin/taliro", "bin/taliro-player"}) {
    const std::vector<std::string> libraries = linkedLibraries(installed(program));
    // linkedLibraries compares two counts, which also agree when both are 0, so an empty result
    // has to be caught here.
    EXPECT_FALSE(libraries.empty()) << program;
    for (const std::string& library : libraries) linkedBy[library] = program;
  }
  std::set<std::string> libraries;
  for (const auto& entry : linkedBy) libraries.insert(entry.first);
  const std::map<std::string, std::string> owners = packagesOf(libraries);
  for (const auto& [library, program] : linkedBy) {
    // Must stop the test, since owners.at below throws for a library without an entry.
    ASSERT_TRUE(owners.contains(library)) << library << " belongs to no package";
    EXPECT_TRUE(dependedOn.contains(owners.at(library)))
        << program << " links " << library << " of " << owners.at(library) << "; Depends: " << depends;
  }
  const std::string contents = commandOutput("dpkg-deb -c " + shellQuoted(package));
  for (const char* path :
       {"./usr/bin/taliro", "./usr/bin/taliro-player", "./usr/share/man/man1/taliro.1.gz",
        "./usr/share/man/man1/taliro-player.1.gz", "./usr/share/bash-completion/completions/taliro",
        "./usr/share/applications/taliro-view.desktop"}) {
    // The newline anchors the end of the path; without it, the line for taliro-player would also
    // satisfy the search for taliro.
    EXPECT_NE(contents.find(std::string(path) + "\n"), std::string::npos) << path;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace taliro::test
